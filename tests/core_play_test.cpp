// The game as a value against the game itself: seeded games played through the
// real scene with the pointer, and for every move and booster the core's answer
// for the same drop on the same value is what the scene shows once its animation
// has played, the next piece included, dealt from the same draws. The scene
// resolves its moves with the same core, so this holds its reveal of them to the
// core: each step written to the board and the mirror, the score at the end, the
// board the next piece is dealt on, the dropped cell a later move looks at again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/store.h"
#include "game/board/GameData.h"
#include "game/core/game.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"
#include "scene/scene.h"
#include "tests/support/screen_map.h"
#include "tools/bot/strategy.h"

namespace quintet::test {
namespace {

constexpr float kDt = 0.1f;
constexpr long kMostFrames = 20000;

class CoreGame {
 public:
  CoreGame(long long seed, int diamonds) : pick_(static_cast<unsigned>(seed)) {
    if (diamonds > 0) store_.Set("diamond", diamonds);
    eng::Services services;
    services.store = &store_;
    engine_ = std::make_unique<eng::Engine>(1080, 1920, eng::PlatformKind::Desktop, services);
    engine_->random().Seed(static_cast<uint64_t>(seed));
    engine_->random().onDraw = [this](int v) { draws_.push_back(v); };
    engine_->Begin(BuildScene);
    while (GameState::GetState(RunningGame::Of(*engine_)) != EGameState::Home_First &&
           frames_ < 100)
      Frame();
    Click("PlayButton");
  }

  void Frame() {
    engine_->Frame(kDt);
    ++frames_;
  }
  void Click(const char* path) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Click;
    e.control = path;
    engine_->input().Push(e);
    Frame();
  }
  newblock& Piece() {
    return *RunningGame::Of(*engine_).gameObjectManager->GetNewBlock()->GetComponent<newblock>();
  }
  bool Over() const {
    return GameState::GetState(RunningGame::Of(*engine_)) == EGameState::Home_GameOver;
  }
  bool WaitForPiece() {
    for (; frames_ < kMostFrames; Frame()) {
      if (Over()) return false;
      newblock& p = Piece();
      if (GameState::GetState(RunningGame::Of(*engine_)) == EGameState::UserPlay && !p.fade_in &&
          !p.rotate && !p.goBack && !p.move)
        return true;
    }
    return false;
  }

  // The value the scene holds now.
  core::Game Value() {
    core::Game g = RunningGame::Of(*engine_).gameData->Value();
    newblock& p = Piece();
    for (int i = 0; i < p.GetBlockCount(); ++i)
      if (p.IsNumber(i)) g.piece.values[static_cast<size_t>(g.piece.count++)] = p.GetDataIndex(i);
    return g;
  }

  // The draws the scene made since the last call, to be made again by the core.
  core::Draw Redraw() {
    taken_ = std::move(draws_);
    draws_.clear();
    next_ = 0;
    return [this](int min, int) { return next_ < taken_.size() ? taken_[next_++] : min; };
  }
  bool AllRedrawn() const { return next_ == taken_.size(); }
  void ForgetDraws() { draws_.clear(); }

  // A place for the piece: mostly the balancing bot's, sometimes any.
  core::Drop Choose(const core::Game& g) {
    if (std::uniform_int_distribution<int>(0, 9)(pick_) > 0) return bot::Choose(g).drop;
    std::vector<core::Drop> places;
    for (int i = 0; i < kCellCount; ++i) {
      if (g.board[i] != kEmpty) continue;
      if (g.piece.count == 1) {
        places.push_back({{{{i, g.piece.values[0]}}}, 1});
        continue;
      }
      for (int j : {i + 1, i - 1, i + kSide, i - kSide}) {
        bool beside = j == i + 1 ? Column(i) < kSide - 1 : j == i - 1 ? Column(i) > 0 : true;
        if (!beside || j < 0 || j >= kCellCount || g.board[j] != kEmpty) continue;
        places.push_back({{{{i, g.piece.values[0]}, {j, g.piece.values[1]}}}, 2});
      }
    }
    if (places.empty()) return {};
    return places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(pick_)];
  }

  // Turns the piece and drags it over the drop's cells; returns the cells the
  // scene's piece stands over, in its order, just before it is let go.
  core::Drop Place(const core::Drop& want) {
    int a = want.cells[0].index, b = want.count > 1 ? want.cells[1].index : a;
    int taps = want.count == 1 || b == a + 1 ? 0 : b == a - kSide ? 1 : b == a - 1 ? 2 : 3;
    for (int t = 0; t < taps; ++t) {
      Pointer(eng::InputEvent::Kind::PointerDown, kPieceHome.x, kPieceHome.y);
      Pointer(eng::InputEvent::Kind::PointerUp, kPieceHome.x, kPieceHome.y);
      WaitForPiece();
    }
    eng::Vec3 ca = CellCentre(a), cb = CellCentre(b);
    float lift = taps % 2 == 1 ? 26.0f : kCellPitch;
    float x = (ca.x + cb.x) / 2, y = (ca.y + cb.y) / 2 - lift;
    Pointer(eng::InputEvent::Kind::PointerDown, kPieceHome.x, kPieceHome.y);
    Pointer(eng::InputEvent::Kind::PointerMove, kPieceHome.x, kPieceHome.y + 20);
    Pointer(eng::InputEvent::Kind::PointerMove, x, y);
    Frame();
    core::Drop got;
    newblock& p = Piece();
    for (int i = 0; i < p.GetBlockCount(); ++i)
      if (p.IsNumber(i))
        got.cells[static_cast<size_t>(got.count++)] = {Index(p.GetXIndex(i), p.GetYIndex(i)),
                                                       p.GetDataIndex(i)};
    ForgetDraws();
    Pointer(eng::InputEvent::Kind::PointerUp, x, y);
    return got;
  }

 private:
  void Pointer(eng::InputEvent::Kind kind, float wx, float wy) {
    auto [px, py] = Pixel(ViewOf(*engine_), wx, wy);
    eng::InputEvent e;
    e.kind = kind;
    e.x = static_cast<float>(px);
    e.y = static_cast<float>(py);
    engine_->input().Push(e);
    Frame();
  }

  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::mt19937 pick_;
  std::vector<int> draws_, taken_;
  size_t next_ = 0;
  long frames_ = 0;
};

TEST(CorePlay, EveryMoveAndBoosterOfSeededGamesEndsAsTheCoreResolvesIt) {
  int games = 0, moves = 0, blasts = 0, bombs = 0, deletes = 0, overs = 0;
  for (long long seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CoreGame play(seed, seed % 3 == 0 ? 1000 : 0);
    ++games;
    int leftSecond = -1;
    while (play.WaitForPiece() && !::testing::Test::HasFailure()) {
      core::Game before = play.Value();
      int free = bot::FreeCells(before.board);
      if (!before.piece.IsBomb() && free <= 3 && before.diamonds >= before.bombPrice) {
        play.ForgetDraws();
        play.Click("BoompButton");
        play.WaitForPiece();
        EXPECT_EQ(play.Value(), core::BuyBomb(before).game);
        ++bombs;
        continue;
      }
      if (!before.piece.IsBomb() && free % 7 == 0 && before.diamonds >= before.deletePrice) {
        play.ForgetDraws();
        play.Click("DeleteButton");
        play.WaitForPiece();
        core::Purchase bought = core::BuyDelete(before, play.Redraw());
        EXPECT_EQ(play.Value(), bought.game);
        EXPECT_TRUE(play.AllRedrawn());
        ++deletes;
        continue;
      }
      core::Drop want = play.Choose(before);
      ASSERT_GT(want.count, 0);
      core::Drop drop = play.Place(want);
      ASSERT_EQ(drop.cells, want.cells);
      drop.leftSecond = leftSecond;
      core::Move move = core::Resolve(before, drop);
      leftSecond = move.leftSecond;
      core::Dealt next = core::Deal(move.dealBoard, move.dealMaxData, play.Redraw());
      EXPECT_TRUE(play.AllRedrawn());
      bool more = play.WaitForPiece();
      core::Game after = move.after;
      after.piece = next.piece;
      EXPECT_EQ(play.Value(), after);
      EXPECT_EQ(play.Over(), move.over);
      ++moves;
      for (const core::Step& s : move) blasts += s.Merges() && s.Explodes();
      if (!more) break;
    }
    overs += play.Over();
  }
  // The games reached what the rules have to show.
  EXPECT_EQ(overs, games);
  EXPECT_GT(moves, 10000);
  EXPECT_GT(blasts, 40);
  EXPECT_GT(bombs, 50);
  EXPECT_GT(deletes, 100);
}

}  // namespace
}  // namespace quintet::test
