/*
 * Fills and runs the leaderboard dialog: a list of this device's best games or of a shared board
 * from the score server, and the replay of a chosen row. Fill settles which tab is possible, then
 * draws the rows from Replays or leaves them to FillShared, which draws the entries kept in
 * shared_. Fetch and PressShared ask the server and go on in callbacks, which compare their number
 * with asked_ to drop late answers. StartReplay hides the list while show_ plays, and Update or
 * StopReplay brings it back. Fill also clears the message, so messages are said after it.
 */
#include "game/services/LeaderboardDialog.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "game/services/Submissions.h"

namespace quintet {

namespace {

constexpr eng::Color kGold{1.0f, 0.80f, 0.30f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kHeading{0.80f, 0.76f, 0.86f, 1};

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
  // Images count from 0, so value 7 takes image 6; a value outside 1 to 7 falls back to image 0,
  // the same as value 1.
  int index = value >= 1 && value <= 7 ? value - 1 : 0;
  for (const char* part : {"Tile", "Numeral"})
    if (eng::Object* o = row->Find(part))
      if (auto* s = o->GetComponent<eng::Sprite>()) s->image.index = index;
}

}  // namespace

std::string LeaderboardDialog::DateText(int d) {
  // As printf's "%0Nd" writes them: the sign, then zeros up to the width.
  auto padded = [](int v, size_t width) {
    // Widened before the sign is changed, because the lowest int has no positive counterpart in
    // int.
    std::string text = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
    size_t sign = v < 0 ? 1 : 0;
    if (text.size() + sign < width) text.insert(0, width - text.size() - sign, '0');
    return (sign ? "-" : "") + text;
  };
  // The date is one number with the digits yyyymmdd: for 12340506 the parts are 12340506 / 10000 =
  // 1234, 123405 % 100 = 5 and 12340506 % 100 = 6, written as 1234-05-06.
  return padded(d / 10000 % 10000, 4) + "-" + padded(d / 100 % 100, 2) + "-" + padded(d % 100, 2);
}

std::string LeaderboardDialog::EntryName(int row) const {
  if (tab_ != Tab::Device) {
    if (row < 0 || static_cast<size_t>(row) >= shared_.entries.size()) return "";
    const SharedEntry& e = shared_.entries[static_cast<size_t>(row)];
    return "Rank " + Submissions::Grouped(e.rank) + ": " + e.nickname + ", score " +
           std::to_string(e.score) + (e.own ? ", yours. Play its replay" : ". Play its replay");
  }
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return "";
  const Row& r = rows_[static_cast<size_t>(row)];
  // A rank of 0 marks the last game when it is listed below the best ones without a place of its
  // own.
  std::string name = r.rank > 0 ? "Rank " + std::to_string(r.rank) : std::string("Last game");
  name += ": score " + std::to_string(r.game.score) + ", highest " + std::to_string(r.game.value) +
          ", " + DateText(r.game.date);
  return name + (r.newest ? ", newest. Play its replay" : ". Play its replay");
}

void LeaderboardDialog::Awake() {
  RunningGame::Of(*this).leaderboardDialog = this;
  rows_.clear();
  message_.clear();
  shownLine_ = eng::ObjectRef();
  tab_ = Tab::Device;
  shared_ = {};
  asked_ = 0;
}

void LeaderboardDialog::Say(const std::string& text) {
  eng::Engine& engine = this->engine();
  message_ = text;
  eng::Object* line = shownLine_.get();
  // Empty text takes the line away and returns before Announce, so clearing a message is silent.
  if (text.empty()) {
    if (line) engine.scene().Destroy(line);
    shownLine_ = eng::ObjectRef();
    return;
  }
  // The line is made from its template at the first message and reused for later ones; without a
  // template the text is still announced.
  if (!line && messageLine) shownLine_ = line = engine.scene().Instantiate(*messageLine, &object());
  SetText(line, text);
  engine.Announce(text);
}

void LeaderboardDialog::Open() {
  Fill();
  ShowList(true);
  object().SetActive(true);
  // Tested after Fill, which falls back to the Device tab when no server is set. Fetch comes last
  // because Fill would wipe its message.
  if (tab_ != Tab::Device) Fetch();
}

void LeaderboardDialog::Close() {
  StopReplay();
  object().SetActive(false);
  engine().FocusOn("buttons/RankButton");
}

void LeaderboardDialog::ShowTab(Tab tab) {
  // Ignored during a replay, because Fill would switch on rows that ShowList has hidden.
  if (show_.playing()) return;
  tab_ = tab;
  Fill();
  if (tab_ != Tab::Device) Fetch();
}

void LeaderboardDialog::Fill() {
  rows_.clear();
  Say("");
  // The shared boards' tabs, while a score server is set; the title otherwise.
  Submissions* sent = GameOf(*this).submissions;
  bool online = sent && sent->Online();
  if (!online) tab_ = Tab::Device;
  for (const char* name : {"DeviceTab", "EveryoneTab", "TodayTab"})
    if (eng::Object* t = object().Find(name)) t->SetActive(online);
  if (eng::Object* title = object().Find("Title")) title->SetActive(!online);
  if (online) {
    const Tab tabs[] = {Tab::Device, Tab::Everyone, Tab::Today};
    const char* names[] = {"DeviceTab", "EveryoneTab", "TodayTab"};
    for (int i = 0; i < 3; ++i)
      if (eng::Object* t = object().Find(names[i]))
        if (auto* s = t->GetComponent<eng::Sprite>())
          s->color = tabs[i] == tab_ ? eng::Color{0.95f, 0.72f, 0.29f, 1}
                                     : eng::Color{0.45f, 0.38f, 0.62f, 1};
  }
  // shared_ is drawn as it stands, so coming back from a replay shows the fetched entries without
  // asking the server again.
  if (tab_ != Tab::Device) {
    FillShared();
    return;
  }
  Replays* replays = GameOf(*this).replays;
  std::vector<FinishedGame> best = replays ? replays->Best() : std::vector<FinishedGame>{};
  FinishedGame last = replays ? replays->Last() : FinishedGame{};
  bool lastListed = false;
  for (size_t i = 0; i < best.size(); ++i) {
    // Games are matched by number. If the best are games 5, 8 and 2 and the last is 8, row 2 is
    // marked newest; if the last is 9, it is added below them with rank 0.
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
    // FillShared hides these two in the same row objects, so they have to be switched on again
    // here.
    for (const char* part : {"Tile", "Numeral"})
      if (eng::Object* o = row->Find(part)) o->SetActive(true);
    if (eng::Object* n = row->Find("New")) n->SetActive(r.newest);
    if (eng::Object* back = row->Find("Back"))
      if (auto* s = back->GetComponent<eng::Sprite>())
        s->color = r.newest ? eng::Color{1.0f, 0.80f, 0.30f, 0.16f} : eng::Color{1, 1, 1, 0.05f};
  }
  if (eng::Object* empty = object().Find("Empty")) empty->SetActive(rows_.empty());
  if (eng::Object* headings = object().Find("Headings")) {
    headings->SetActive(!rows_.empty());
    SetText(headings->Find("Date"), "Date", kHeading);
    if (eng::Object* top = headings->Find("Highest")) top->SetActive(true);
  }
}

void LeaderboardDialog::FillShared() {
  const std::vector<SharedEntry>& entries = shared_.entries;
  for (int i = 0; i < kRows; ++i) {
    eng::Object* row = object().Find("Entry" + std::to_string(i + 1));
    if (!row) continue;
    bool used = static_cast<size_t>(i) < entries.size();
    row->SetActive(used);
    if (!used) continue;
    const SharedEntry& e = entries[static_cast<size_t>(i)];
    eng::Color c = e.own ? kGold : kWhite;
    SetText(row->Find("Rank"), Submissions::Grouped(e.rank), c);
    SetText(row->Find("Score"), std::to_string(e.score), c);
    // The rows are shared with the device list: the Date column carries the nickname here, under
    // the heading Player.
    SetText(row->Find("Date"), e.nickname, c);
    for (const char* part : {"Tile", "Numeral"})
      if (eng::Object* o = row->Find(part)) o->SetActive(false);
    if (eng::Object* n = row->Find("New")) {
      n->SetActive(e.own);
      SetText(n, "you", c);
    }
    if (eng::Object* back = row->Find("Back"))
      if (auto* s = back->GetComponent<eng::Sprite>())
        s->color = e.own ? eng::Color{1.0f, 0.80f, 0.30f, 0.16f} : eng::Color{1, 1, 1, 0.05f};
  }
  // An empty shared board is told by Fetch in the message line instead.
  if (eng::Object* empty = object().Find("Empty")) empty->SetActive(false);
  if (eng::Object* headings = object().Find("Headings")) {
    headings->SetActive(!entries.empty());
    SetText(headings->Find("Date"), "Player", kHeading);
    if (eng::Object* top = headings->Find("Highest")) top->SetActive(false);
  }
}

void LeaderboardDialog::Fetch() {
  Submissions* sent = GameOf(*this).submissions;
  if (!sent || !sent->Online()) {
    Say(Submissions::kNoServer);
    return;
  }
  // Emptied and redrawn before asking, so entries of the previous tab cannot stand under the new
  // one while the answer is awaited.
  shared_ = {};
  shared_.name = tab_ == Tab::Today ? "today" : "all";
  FillShared();
  Say(kFetching);
  int asked = ++asked_;
  Tab tab = tab_;
  sent->Ask("GET", SharedBoard::Path(shared_.name, sent->PlayerId(), kSharedTop), "",
            [this, asked, tab](const eng::sdk::ServerAnswer& a, const eng::JsonValue& j) {
              // With request 4 under way, a second Fetch takes number 5 and the answer to 4 is
              // dropped. The tab is compared too, because going to the Device tab asks nothing and
              // leaves asked_ as it was.
              if (asked != asked_ || tab != tab_ || show_.playing()) return;
              if (a.status != 200 || !shared_.Read(j, kSharedTop)) {
                Say(a.status == 0 ? std::string(Submissions::kWaiting) : Submissions::Reason(a, j));
                return;
              }
              FillShared();
              Say(shared_.entries.empty() ? kNoEntries : "");
            });
}

void LeaderboardDialog::ShowList(bool list) {
  for (int i = 0; i < object().ChildCount(); ++i) {
    eng::Object* child = object().Child(i);
    child->SetActive(child->Name() == "Replay" ? !list : list);
  }
  // The loop switches on every child but Replay, so Fill must follow to hide the unused rows and
  // unavailable tabs again.
  if (list) Fill();
}

void LeaderboardDialog::PressShared(int row) {
  if (row < 0 || static_cast<size_t>(row) >= shared_.entries.size()) return;
  Submissions* sent = GameOf(*this).submissions;
  if (!sent) return;
  // A copy, since shared_ may be refilled before the callback uses the entry.
  const SharedEntry e = shared_.entries[static_cast<size_t>(row)];
  Say(kFetchingReplay);
  int asked = ++asked_;
  sent->Ask("GET", "/v1/games/" + std::to_string(e.game) + "/replay", "",
            [this, asked, e](const eng::sdk::ServerAnswer& a, const eng::JsonValue& j) {
              // An answer is also dropped if the dialog was closed meanwhile, so no replay starts
              // out of sight.
              if (asked != asked_ || show_.playing() || !object().ActiveSelf()) return;
              if (a.status != 200) {
                Say(a.status == 0 ? std::string(Submissions::kWaiting) : Submissions::Reason(a, j));
                return;
              }
              Say("");
              playingGame_ = e.game;
              StartReplay(a.body, e.nickname + ": " + std::to_string(e.score));
            });
}

void LeaderboardDialog::PressEntry(int row) {
  if (show_.playing()) return;
  if (tab_ != Tab::Device) {
    PressShared(row);
    return;
  }
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const Row& r = rows_[static_cast<size_t>(row)];
  std::string text = GameOf(*this).replays ? GameOf(*this).replays->Text(r.game.game) : "";
  if (text.empty()) {
    // Not a fault: the browser drops the oldest replays when its storage is
    // full, and a power cut may keep a game's score but not its replay file.
    engine().log().Info("The replay of game " + std::to_string(r.game.game) + " is not kept.");
    Say(kReplayGone);
    return;
  }
  // Kept for the error texts. r must not be used after StartReplay, whose failure path refills
  // rows_.
  playingGame_ = r.game.game;
  StartReplay(text, "game " + std::to_string(r.game.game));
}

bool LeaderboardDialog::StartReplay(const std::string& text, const std::string& caption) {
  eng::Object* replay = object().Find("Replay");
  eng::Object* screen = replay ? replay->Find("Screen") : nullptr;
  if (!screen) return false;
  ShowList(false);
  // The restricted reader checks every line before the game plays it: a replay
  // from the server is text from outside.
  if (std::string problem = show_.Start(text, buildScene, screen, replay); !problem.empty()) {
    engine().log().Error("The replay of game " + std::to_string(playingGame_) +
                         " cannot be played: " + problem);
    ShowList(true);
    // Said after ShowList, whose Fill clears the message line.
    Say(kReplayBroken);
    return false;
  }
  SetText(replay->Find("Caption"), "Replay: " + caption);
  ShowSpeed();
  return true;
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
  // With nothing playing this returns at once, so Close can call it every time.
  if (!show_.playing()) return;
  show_.Stop();
  ShowList(true);
}

void LeaderboardDialog::Update() {
  if (!show_.playing()) return;
  // True means the replay is still running. False ends it, and problem() then tells a normal end,
  // where it is empty, from a broken one.
  if (show_.Update(engine().delta())) return;
  ShowList(true);
  if (!show_.problem().empty()) {
    engine().log().Error("The replay of game " + std::to_string(playingGame_) +
                         " cannot be played: " + show_.problem());
    Say(kReplayBroken);
  }
}

}  // namespace quintet
