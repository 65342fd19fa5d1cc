#include "game/services/LeaderboardDialog.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sprite.h"

namespace quintet {

namespace {

constexpr eng::Color kGold{1.0f, 0.80f, 0.30f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

void SetText(eng::Object* o, const std::string& text, eng::Color color = kWhite) {
  if (!o) return;
  if (auto* l = o->GetComponent<eng::Label>()) {
    l->text = text;
    l->color = color;
  }
}

// The tile and numeral images of a cell value (1 to 7), in the sets the scene
// gave the row.
void SetValue(eng::Object* row, int value) {
  int index = value >= 1 && value <= 7 ? value - 1 : 0;
  for (const char* part : {"Tile", "Numeral"})
    if (eng::Object* o = row->Find(part))
      if (auto* s = o->GetComponent<eng::Sprite>()) s->image.index = index;
}

}  // namespace

std::string LeaderboardDialog::DateText(int d) {
  // As printf's "%0Nd" writes them: the sign, then zeros up to the width.
  auto padded = [](int v, size_t width) {
    std::string text = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
    size_t sign = v < 0 ? 1 : 0;
    if (text.size() + sign < width) text.insert(0, width - text.size() - sign, '0');
    return (sign ? "-" : "") + text;
  };
  return padded(d / 10000 % 10000, 4) + "-" + padded(d / 100 % 100, 2) + "-" + padded(d % 100, 2);
}

std::string LeaderboardDialog::EntryName(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return "";
  const Row& r = rows_[static_cast<size_t>(row)];
  std::string name = r.rank > 0 ? "Rank " + std::to_string(r.rank) : std::string("Last game");
  name += ": score " + std::to_string(r.game.score) + ", highest " + std::to_string(r.game.value) +
          ", " + DateText(r.game.date);
  return name + (r.newest ? ", newest. Play its replay" : ". Play its replay");
}

std::string LeaderboardDialog::ReplayTold(bool starts) const {
  return "The replay of game " + std::to_string(playingGame_) +
         (starts ? " plays, score " : " is over, score ") + std::to_string(playingScore_);
}

void LeaderboardDialog::Awake() {
  RunningGame::Of(*this).leaderboardDialog = this;
  rows_.clear();
  message_.clear();
  shownLine_ = eng::ObjectRef();
}

void LeaderboardDialog::Say(const std::string& text) {
  eng::Engine& engine = this->engine();
  message_ = text;
  eng::Object* line = shownLine_.get();
  if (text.empty()) {
    if (line) engine.scene().Destroy(line);
    shownLine_ = eng::ObjectRef();
    return;
  }
  if (!line && messageLine) shownLine_ = line = engine.scene().Instantiate(*messageLine, &object());
  SetText(line, text);
  engine.Announce(text);
}

void LeaderboardDialog::Open() {
  Fill();
  ShowList(true);
  object().SetActive(true);
}

void LeaderboardDialog::Close() {
  StopReplay();
  object().SetActive(false);
  engine().FocusOn("buttons/RankButton");
}

void LeaderboardDialog::Fill() {
  rows_.clear();
  Say("");
  Replays* replays = GameOf(*this).replays;
  std::vector<FinishedGame> best = replays ? replays->Best() : std::vector<FinishedGame>{};
  FinishedGame last = replays ? replays->Last() : FinishedGame{};
  bool lastListed = false;
  for (size_t i = 0; i < best.size(); ++i) {
    bool newest = best[i].game == last.game;
    lastListed = lastListed || newest;
    rows_.push_back({static_cast<int>(i) + 1, best[i], newest});
  }
  if (last.game > 0 && !lastListed) rows_.push_back({0, last, true});

  for (int i = 0; i < kRows; ++i) {
    eng::Object* row = object().Find("Entry" + std::to_string(i + 1));
    if (!row) continue;
    bool used = static_cast<size_t>(i) < rows_.size();
    row->SetActive(used);
    if (!used) continue;
    const Row& r = rows_[static_cast<size_t>(i)];
    eng::Color c = r.newest ? kGold : kWhite;
    SetText(row->Find("Rank"), r.rank > 0 ? std::to_string(r.rank) : "last", c);
    SetText(row->Find("Score"), std::to_string(r.game.score), c);
    SetText(row->Find("Date"), DateText(r.game.date), c);
    SetValue(row, r.game.value);
    if (eng::Object* n = row->Find("New")) n->SetActive(r.newest);
    if (eng::Object* back = row->Find("Back"))
      if (auto* s = back->GetComponent<eng::Sprite>())
        s->color = r.newest ? eng::Color{1.0f, 0.80f, 0.30f, 0.16f} : eng::Color{1, 1, 1, 0.05f};
  }
  if (eng::Object* empty = object().Find("Empty")) empty->SetActive(rows_.empty());
  if (eng::Object* headings = object().Find("Headings")) headings->SetActive(!rows_.empty());
}

void LeaderboardDialog::ShowList(bool list) {
  for (int i = 0; i < object().ChildCount(); ++i) {
    eng::Object* child = object().Child(i);
    child->SetActive(child->Name() == "Replay" ? !list : list);
  }
  if (list) Fill();
}

void LeaderboardDialog::PressEntry(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || show_.playing()) return;
  const Row& r = rows_[static_cast<size_t>(row)];
  std::string text = GameOf(*this).replays ? GameOf(*this).replays->Text(r.game.game) : "";
  if (text.empty()) {
    // Not a fault: the browser drops the oldest replays when its storage is
    // full, and a power cut may keep a game's score but not its replay file.
    engine().log().Info("The replay of game " + std::to_string(r.game.game) + " is not kept.");
    Say(kReplayGone);
    return;
  }
  eng::Object* replay = object().Find("Replay");
  eng::Object* screen = replay ? replay->Find("Screen") : nullptr;
  if (!screen) return;
  ShowList(false);
  if (std::string problem = show_.Start(text, buildScene, screen, replay); !problem.empty()) {
    engine().log().Error("The replay of game " + std::to_string(r.game.game) +
                         " cannot be played: " + problem);
    ShowList(true);
    Say(kReplayBroken);
    return;
  }
  playingGame_ = r.game.game;
  playingScore_ = r.game.score;
  SetText(replay->Find("Caption"), "Replay: game " + std::to_string(r.game.game));
  ShowSpeed();
}

void LeaderboardDialog::ToggleSpeed() {
  show_.speed = show_.speed == 1 ? kFast : 1;
  ShowSpeed();
}

void LeaderboardDialog::ShowSpeed() {
  if (eng::Object* fast = object().Find("Replay/FastButton/Label"))
    SetText(fast, show_.speed == 1 ? "1x" : std::to_string(kFast) + "x");
}

void LeaderboardDialog::StopReplay() {
  if (!show_.playing()) return;
  show_.Stop();
  ShowList(true);
}

void LeaderboardDialog::Update() {
  if (!show_.playing()) return;
  if (show_.Update(engine().delta())) return;
  ShowList(true);
  if (!show_.problem().empty()) {
    engine().log().Error("The replay of game " + std::to_string(playingGame_) +
                         " cannot be played: " + show_.problem());
    Say(kReplayBroken);
  }
}

}  // namespace quintet
