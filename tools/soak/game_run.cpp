/*
 * Drives one long soak run of the game, a frame for each Step, and returns a text as soon as
 * something is wrong or an empty string while all is well. Step closes the engine when the game or
 * the simulated player asks for it, opens it again on the same store, plays one frame of the
 * player's input and checks the result. The figures are gathered by comparing each frame with the
 * values kept from the frame before, which Open sets anew.
 */
#include "tools/soak/game_run.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"
#include "game/effects/Explosion.h"
#include "game/flow/EGameState.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "scene/scene.h"
#include "tools/soak/invariants.h"

namespace quintet::soak {
namespace {

struct Screen {
  int w, h;
};
// Phones and tablets, upright and on their side.
constexpr std::array<Screen, 6> kScreens = {{{eng::kLogicalWidth, eng::kLogicalHeight},
                                             {720, 1280},
                                             {1080, 2400},
                                             {1536, 2048},
                                             {1920, 1080},
                                             {480, 800}}};
constexpr std::array<eng::PlatformKind, 3> kPlatforms = {
    eng::PlatformKind::Android, eng::PlatformKind::Desktop, eng::PlatformKind::Web};

// The states in which a move is still being resolved; closing in one of them is counted apart, as
// closedMidMove.
bool Moving(EGameState s) {
  return s == EGameState::ComPlay_CheckComplite || s == EGameState::ComPlay_AnimationMerge ||
         s == EGameState::ComPlay_Boomp;
}

// Cells of the board mirror that hold anything.
int Occupied() {
  GameData* data = RunningGame::Of(eng::Engine::Current()).gameData;
  int n = 0;
  for (int i = 0; data && i < kCellCount; ++i) n += data->GetData(i) != kEmpty;
  return n;
}

}  // namespace

// Picks one of four starts by seed % 4; seeds divisible by 4 leave the store as it is.
void FillStartingStore(eng::KeyValueStore& store, uint64_t seed) {
  auto cell = [&](int i, int v) { store.Set(std::to_string(i), v); };
  switch (seed % 4) {
    case 1:
      // The best score has no room to grow, and the diamonds have room for 30 more before the
      // limit of int.
      store.Set("bestScore", INT_MAX);
      store.Set("diamond", INT_MAX - 30);
      break;
    case 2: {
      // Negative and very large numbers stand among ordinary ones here, so the game has to open
      // from a store it could not simply take over.
      const int cells[] = {53, 53, 53, 2, 9, 1, 51, -3, 1000, 57, 4, 4, 0, 54, 6};
      for (int i = 0; i < 15; ++i) cell(i, cells[i]);
      store.Set("bestScore", -1);
      store.Set("diamond", -40);
      store.Set("maxData", 12);
      store.Set("deletePrice", -5);
      store.Set("piece", 99);
      break;
    }
    case 3:
      // Leaves just the last cell unset, so play starts almost without room. The remainder keeps
      // each value within 1 to kTopNumber.
      for (int i = 0; i + 1 < kCellCount; ++i) cell(i, 1 + (i * 7 + Row(i)) % kTopNumber);
      store.Set("diamond", 250);
      store.Set("maxData", kTopNumber);
      store.Set("boompPrice", 300);
      store.Set("piece", 12);
      break;
    default:
      break;
  }
}

// Adds another run's totals to these; the two "most" figures are peaks, so the larger one is kept
// instead of a sum.
void Figures::Add(const Figures& o) {
  frames += o.frames;
  restarts += o.restarts;
  games += o.games;
  merges += o.merges;
  explosions += o.explosions;
  boosters += o.boosters;
  mostDiamonds = std::max(mostDiamonds, o.mostDiamonds);
  closedMidMove += o.closedMidMove;
  moves += o.moves;
  errorLines += o.errorLines;
  mostObjects = std::max(mostObjects, o.mostObjects);
  gameSeconds += o.gameSeconds;
}

// The screen changes with each seed and the platform after every six, so 18 seeds in a row cover
// all pairs. Seed 8 gives screen 2, 1080 by 2400, and platform 1, Desktop. The engine itself is
// made by the first Step.
GameRun::GameRun(eng::KeyValueStore& store, uint64_t seed)
    : store_(store), seed_(seed), player_(seed) {
  const Screen& s = kScreens[seed % kScreens.size()];
  width_ = s.w;
  height_ = s.h;
  platform_ = kPlatforms[(seed / kScreens.size()) % kPlatforms.size()];
}

GameRun::~GameRun() {
  // The engine goes first because its services hold a plain pointer to the ads; Close keeps the
  // same order.
  engine_.reset();
  ads_.reset();
}

std::string GameRun::Open() {
  // Copied before the engine starts, as the game may write to the store while opening, and
  // CheckRestored needs what was there before.
  std::map<std::string, int> before = store_.All();
  ads_ = std::make_unique<eng::sdk::SimAds>();
  eng::Services services;
  services.store = &store_;
  services.ads = ads_.get();
  services.deliverSdkEvents = [ads = ads_.get()] { ads->Deliver(); };
  engine_ = std::make_unique<eng::Engine>(width_, height_, platform_, services);
  // Each restart draws other numbers, yet the same seed repeats the whole run: seed 2 after 3
  // restarts gives 2000009.
  engine_->random().Seed(seed_ * 1000003u + static_cast<uint64_t>(figures_.restarts));
  engine_->Begin(BuildScene);
  player_.Restarted();
  // Only the store a seed starts with may hold what the game has to tell about.
  for (const eng::LogLine& line : engine_->log().Drain()) {
    if (!line.error) continue;
    // Frames already played mean that the game itself wrote this store, so an error line is a
    // failure here and not just counted.
    if (figures_.frames > 0) return "an error line at a restart: " + line.text;
    ++figures_.errorLines;
  }
  // The bound starts from what the fresh scene holds, so objects that pile up during play show as
  // a breach.
  objectBound_ = engine_->scene().LiveObjectCount() + kObjectHeadroom;
  lastState_ = static_cast<int>(GameState::GetState(RunningGame::Of(eng::Engine::Current())));
  if (!before.empty()) {
    if (std::string lost = CheckRestored(before); !lost.empty()) return "after a restart: " + lost;
  }
  // The labels are written by the first frame's ticks: the frame checks come after it.
  lastDiamonds_ = -1;
  // Cells restored from the store are the starting point and do not count as a move.
  lastOccupied_ = Occupied();
  lastExploding_ = false;
  // A restart goes on with the prices the game had.
  GameData* data = RunningGame::Of(eng::Engine::Current()).gameData;
  lastDeletePrice_ = data ? data->deletePrice : GameData::defaultDeletePrice;
  lastBoompPrice_ = data ? data->boompPrice : GameData::defaultBoompPrice;
  return {};
}

void GameRun::Close() {
  engine_.reset();
  ads_.reset();
  // Runs only once the engine is gone, so nothing is using the store while it is reopened.
  if (reopenStore) reopenStore();
}

std::string GameRun::Step() {
  if (engine_) {
    // Read before Close, since the state cannot be asked for once the engine is gone.
    bool moving = Moving(GameState::GetState(RunningGame::Of(eng::Engine::Current())));
    if (engine_->unloadRequested() || player_.WantsToClose(moving)) {
      Close();
      ++figures_.restarts;
      figures_.closedMidMove += moving;
    }
  }
  if (!engine_) {
    if (std::string problem = Open(); !problem.empty()) return problem;
  }
  float dt = player_.Next(*engine_, *ads_);
  engine_->Frame(dt);
  ++figures_.frames;
  figures_.gameSeconds += dt;

  // Counted on entering a state, so a game over screen that stays for many frames is one game.
  int state = static_cast<int>(GameState::GetState(RunningGame::Of(eng::Engine::Current())));
  if (state != lastState_) {
    if (state == static_cast<int>(EGameState::Home_GameOver)) ++figures_.games;
    if (state == static_cast<int>(EGameState::ComPlay_AnimationMerge)) ++figures_.merges;
    lastState_ = state;
  }
  if (GameData* data = RunningGame::Of(eng::Engine::Current()).gameData) {
    // A price that rose since the last frame is taken as a purchase; one that falls back adds
    // nothing.
    figures_.boosters += data->deletePrice > lastDeletePrice_;
    figures_.boosters += data->boompPrice > lastBoompPrice_;
    lastDeletePrice_ = data->deletePrice;
    lastBoompPrice_ = data->boompPrice;
    figures_.mostDiamonds = std::max(figures_.mostDiamonds, data->diamond);
  }
  bool exploding = false;
  if (RunningGame* game = &RunningGame::Of(eng::Engine::Current()))
    for (Explosion* e : game->explosions) exploding = exploding || (e && e->action);
  // Counts the change from none to some, so explosions that overlap in time count as one.
  figures_.explosions += exploding && !lastExploding_;
  lastExploding_ = exploding;
  int occupied = Occupied();
  // A dropped piece raises the number of filled cells, and a two-cell piece still counts once;
  // merges lower it and are passed over.
  if (occupied > lastOccupied_) ++figures_.moves;
  lastOccupied_ = occupied;
  figures_.mostObjects = std::max(figures_.mostObjects, engine_->scene().LiveObjectCount());
  for (const eng::LogLine& line : engine_->log().Drain())
    if (line.error) return "an error line during play: " + line.text;
  // Needs the diamonds kept from the frame before, or -1 right after opening, so lastDiamonds_ is
  // renewed only after this call.
  std::string problem = CheckFrame(*engine_, objectBound_, lastDiamonds_);
  // The count follows the diamonds in the game data's tick, one frame late at
  // most; while a leaderboard replay plays in place of the hidden game that tick
  // stands still, and the count keeps what it last showed.
  if (GameData* data = RunningGame::Of(eng::Engine::Current()).gameData)
    lastDiamonds_ = data->object().ActiveInHierarchy() ? data->diamond : data->nowDiamond;
  return problem;
}

}  // namespace quintet::soak
