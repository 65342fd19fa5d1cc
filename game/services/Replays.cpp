#include "game/services/Replays.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameState.h"
#include "game/services/RankedGames.h"
#include "game/services/Submissions.h"

namespace quintet {

namespace {

// The list in the store: "rank1Game", "rank1Score", "rank1Value", "rank1Date" for the
// best and on to "rank10...", the same with "last" for the last finished game, and
// "gamesFinished", the number of the last game.
const char* const kFields[] = {"Game", "Score", "Value", "Date"};
constexpr const char* kCount = "gamesFinished";

std::string Key(const std::string& slot, int field) {
  return slot + kFields[field];
}
std::string Rank(int i) {
  return "rank" + std::to_string(i + 1);
}

FinishedGame Read(eng::KeyValueStore& store, const std::string& slot) {
  FinishedGame g;
  g.game = store.Get(Key(slot, 0), 0);
  g.score = store.Get(Key(slot, 1), 0);
  g.value = store.Get(Key(slot, 2), 0);
  g.date = store.Get(Key(slot, 3), 0);
  return g;
}

void Write(eng::KeyValueStore& store, const std::string& slot, const FinishedGame& g) {
  store.Set(Key(slot, 0), g.game);
  store.Set(Key(slot, 1), g.score);
  store.Set(Key(slot, 2), g.value);
  store.Set(Key(slot, 3), g.date);
}

// An entry as the game writes it: a game's number, a score, a value of the board
// and a calendar date. Others came from outside and are left out.
bool InRange(const FinishedGame& g) {
  int month = g.date / 100 % 100, day = g.date % 100;
  return g.game > 0 && g.score >= 0 && g.value >= 1 && g.value <= kTopValue && g.date >= 10000101 &&
         g.date <= 99991231 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool Kept(const std::vector<FinishedGame>& best, const FinishedGame& last, int game) {
  if (game == last.game) return true;
  return std::any_of(best.begin(), best.end(), [game](const auto& g) { return g.game == game; });
}

// The number of the game after `count`, one that no kept game has. A count that
// cannot grow (a damaged store) starts again from 1: a number only has to be the
// game's own, and a list of eleven leaves one of the first twelve free.
int NextGame(int count, const std::vector<FinishedGame>& best, const FinishedGame& last) {
  int next = count >= 0 && count < INT_MAX ? count + 1 : 1;
  while (Kept(best, last, next)) next = next < INT_MAX ? next + 1 : 1;
  return next;
}

}  // namespace

bool Replays::IsOwnKey(const std::string& key) {
  return key == kCount || key.rfind("rank", 0) == 0 || key.rfind("last", 0) == 0;
}

void Replays::Awake() {
  RunningGame::Of(*this).replays = this;
  finishedTake_ = 0;
  overSeen_ = -1;
  engine().recorder().skipKey = [](const std::string& key) {
    return IsOwnKey(key) || Submissions::IsOwnKey(key);
  };
}

void Replays::NewGame() {
  // A fresh start with this store shows the home screen after the logo's second,
  // with the piece that the board's reset is about to make: the start deals it
  // from the same draws.
  // A game that counts deals from its ticket's seed, and its replay says so.
  std::optional<uint64_t> seed;
  if (RankedGames* ranked = GameOf(*this).rankedGames) seed = ranked->SeedForNewGame();
  if (seed) engine().random().Seed(*seed);
  engine().recorder().Retake({"run 1.5", "click PlayButton"}, {SaveData::kPieceKey}, seed);
}

void Replays::Update() {
  eng::Engine& engine = this->engine();
  if (GameState::GetState(GameOf(*this)) != EGameState::Home_GameOver ||
      finishedTake_ == engine.recorder().take()) {
    overSeen_ = -1;
    return;
  }
  // Kept from the frame after, once the recorder holds the frame that ended it.
  if (overSeen_ < 0) overSeen_ = engine.frameCount();
  if (engine.frameCount() > overSeen_) Finish();
}

void Replays::Start() {
  auto tell = [this](const std::string& slot, const FinishedGame& g) {
    engine().log().Error("The leaderboard's entry \"" + slot + "\" (game " +
                         std::to_string(g.game) + ", score " + std::to_string(g.score) +
                         ", highest value " + std::to_string(g.value) + ", date " +
                         std::to_string(g.date) + ") is out of range; it is left out");
  };
  for (int i = 0; i < kKept; ++i) {
    FinishedGame g = Read(engine().store(), Rank(i));
    if (g.game == 0) break;
    if (!InRange(g)) tell(Rank(i), g);
  }
  if (FinishedGame g = Read(engine().store(), "last"); g.game != 0 && !InRange(g)) tell("last", g);
}

std::vector<FinishedGame> Replays::Best() const {
  std::vector<FinishedGame> best;
  for (int i = 0; i < kKept; ++i) {
    FinishedGame g = Read(engine().store(), Rank(i));
    if (g.game == 0) break;
    if (InRange(g)) best.push_back(g);
  }
  return best;
}

FinishedGame Replays::Last() const {
  FinishedGame g = Read(engine().store(), "last");
  return InRange(g) ? g : FinishedGame{};
}

std::string Replays::Text(int game) const {
  std::string problem;
  std::optional<std::string> text = engine().texts().Get(TextName(game), &problem);
  // Kept texts are written whole or not at all: an empty one was put there.
  if (text && text->empty()) problem = "it is empty";
  if (!problem.empty())
    engine().log().Error("The replay of game " + std::to_string(game) +
                         " cannot be read: " + problem);
  return text.value_or("");
}

void Replays::Finish() {
  eng::Engine& engine = this->engine();
  finishedTake_ = engine.recorder().take();
  overSeen_ = -1;
  GameData* data = GameOf(*this).gameData;
  std::vector<FinishedGame> before = Best();
  FinishedGame lastBefore = Last();
  FinishedGame g;
  g.game = NextGame(engine.store().Get(kCount, 0), before, lastBefore);
  g.score = data ? data->GetScore() : 0;
  g.value = data ? data->GetMaxData() : 0;
  g.date = engine.today();

  std::string text = engine.recorder().Text();
  std::string about = "# Game " + std::to_string(g.game) + " of this device, " +
                      std::to_string(g.date) + ": score " + std::to_string(g.score) +
                      ", highest value " + std::to_string(g.value) + "\n";
  text.insert(text.find('\n') + 1, about);
  if (std::string problem = engine.texts().Put(TextName(g.game), text); !problem.empty())
    engine.log().Error("The replay of game " + std::to_string(g.game) +
                       " was not kept: " + problem);

  std::vector<FinishedGame> best = before;
  // Below every game of the same score: the older keeps its place.
  auto at =
      std::find_if(best.begin(), best.end(), [&g](const auto& b) { return b.score < g.score; });
  best.insert(at, g);
  if (best.size() > static_cast<size_t>(kKept)) best.resize(kKept);
  for (size_t i = 0; i < best.size(); ++i)
    Write(engine.store(), Rank(static_cast<int>(i)), best[i]);
  // Entries left out may have made the list shorter: its end is marked.
  if (best.size() < static_cast<size_t>(kKept)) {
    std::string end = quintet::Key(Rank(static_cast<int>(best.size())), 0);
    if (engine.store().Get(end, 0) != 0) engine.store().Set(end, 0);
  }
  Write(engine.store(), "last", g);
  if (RankedGames* ranked = GameOf(*this).rankedGames) ranked->Finished(g.score, text);
  engine.store().Set(kCount, g.game);

  before.push_back(lastBefore);
  for (const FinishedGame& old : before)
    if (old.game > 0 && !Kept(best, g, old.game)) engine.texts().Remove(TextName(old.game));
}

}  // namespace quintet
