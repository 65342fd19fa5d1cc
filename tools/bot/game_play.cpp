/*
 * Plays one whole game by feeding pointer and click events to a real engine and stepping it frame
 * by frame. Each round waits until a piece can be played, copies the board and piece out of the
 * running game, lets Choose pick a place, and then buys a booster or drags the piece there. The
 * score the game then shows is compared with the score the model foresaw. Driver holds the input
 * and waiting, and counts each frame in the result, which also limits the length of the game.
 */
#include "tools/bot/game_play.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"
#include "scene/scene.h"
#include "tools/bot/strategy.h"

namespace quintet::bot {
namespace {

constexpr int kW = 1080, kH = 1920;
constexpr float kDt = 0.1f;           // the longest frame the desktop game runs
constexpr long kMostFrames = 200000;  // per game, so that a stuck game still ends
constexpr float kCell = 17.5f;

struct Pixel {
  float x, y;
};

// Screen pixel of a world point, through the game's camera (half height 100, at y -10).
Pixel ToPixel(float wx, float wy) {
  // 1920 / 200 gives 9.6 pixels to a world unit, so world (0, -76.5) lands on pixel (540, 321.6).
  float k = kH / 200.0f;
  return {wx * k + kW / 2.0f, (wy + 10) * k + kH / 2.0f};
}

// The result is in world units despite its type; DropAt turns it into pixels. Cell 7 is column 2,
// row 1, hence (0, -17.5).
Pixel CellCentre(int i) {
  return {-35 + kCell * (i % 5), -35 + kCell * (i / 5)};
}

class Driver {
 public:
  Driver(eng::Engine& engine, GameResult& result) : engine_(engine), result_(result) {}

  void Frame() {
    engine_.Frame(kDt);
    ++result_.frames;
  }
  // Only queues the event, so a caller has to run a Frame after it.
  void Push(eng::InputEvent::Kind kind, Pixel p) {
    eng::InputEvent e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    engine_.input().Push(e);
  }
  void Click(const char* path) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Click;
    e.control = path;
    engine_.input().Push(e);
    Frame();
  }
  // Looked up afresh at each call, as the piece changes during play; null when there is none.
  newblock* Piece() {
    eng::Object* o = RunningGame::Of(eng::Engine::Current()).gameObjectManager->GetNewBlock();
    return o ? o->GetComponent<newblock>() : nullptr;
  }
  bool Over() const {
    return GameState::GetState(RunningGame::Of(eng::Engine::Current())) ==
           EGameState::Home_GameOver;
  }
  // Until the next piece can be played or the game is over.
  bool WaitForPiece() {
    // The limit counts the frames of the whole game, not of this wait. False therefore means
    // either game over or out of frames, and Over() tells which. A piece that is ready already
    // costs no frame.
    for (; result_.frames < kMostFrames; Frame()) {
      if (Over()) return false;
      newblock* p = Piece();
      if (GameState::GetState(RunningGame::Of(eng::Engine::Current())) == EGameState::UserPlay &&
          p && !p->fade_in && !p->rotate && !p->goBack && !p->move)
        return true;
    }
    return false;
  }
  std::vector<int> PieceValues() {
    std::vector<int> values;
    newblock* p = Piece();
    for (int i = 0; p && i < p->GetBlockCount(); ++i)
      if (p->IsNumber(i)) values.push_back(p->GetDataIndex(i));
    return values;
  }
  void Tap() {
    Pixel home = ToPixel(0, -76.5f);
    Push(eng::InputEvent::Kind::PointerDown, home);
    Frame();
    Push(eng::InputEvent::Kind::PointerUp, home);
    Frame();
    WaitForPiece();
  }
  // Drags the piece so that its centre stands over world (cx, cy), and lets go.
  void DropAt(float cx, float cy, bool upright) {
    Pixel home = ToPixel(0, -76.5f);
    // The pointer is aimed below the wanted centre, further for an upright piece, because the
    // dragged piece stands above the pointer.
    Pixel to = ToPixel(cx, cy - (upright ? 26.0f : kCell));
    Push(eng::InputEvent::Kind::PointerDown, home);
    Frame();
    Push(eng::InputEvent::Kind::PointerMove, {home.x, home.y + 200});
    Frame();
    Push(eng::InputEvent::Kind::PointerMove, to);
    Frame();
    Frame();
    Push(eng::InputEvent::Kind::PointerUp, to);
    Frame();
  }

 private:
  eng::Engine& engine_;
  GameResult& result_;
};

// The cell whose 3 by 3 block holds the most numbered cells, for a bomb.
int BombTarget(const rules::Board& board) {
  int best = -1, most = -1;
  for (int i = 0; i < 25; ++i) {
    // Only a free cell can take the bomb, so a full board gives -1.
    if (board[static_cast<size_t>(i)] != 0) continue;
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int x = i % 5 + dx, y = i / 5 + dy;
        // Without the limits on x, the left neighbour of cell 5 would be read as cell 4, at the
        // far end of the row below.
        if (x >= 0 && x <= 4 && y >= 0 && y <= 4) n += board[static_cast<size_t>(x + 5 * y)] != 0;
      }
    if (n > most) {
      most = n;
      best = i;
    }
  }
  return best;
}

// Places the piece's first numeral at `a` and its second at `b` (-1: one cell).
void Place(Driver& d, int a, int b) {
  Pixel pa = CellCentre(a);
  if (b < 0) {
    d.DropAt(pa.x, pa.y, false);
    return;
  }
  // Each tap turns the piece a quarter clockwise: the second numeral goes from the
  // right of the first to below it, to its left, to above it.
  int taps = b == a + 1 ? 0 : b == a - 5 ? 1 : b == a - 1 ? 2 : 3;
  // With the first numeral on 12, a second on 13 needs no tap, on 7 one, on 11 two and on 17
  // three. Tap returns once the turn is over, so the next press meets a piece at rest.
  for (int i = 0; i < taps; ++i) d.Tap();
  Pixel pb = CellCentre(b);
  d.DropAt((pa.x + pb.x) / 2, (pa.y + pb.y) / 2, taps % 2 == 1);
}

// A group of 3 goes to slot 0, and one of 10 or more to slot 7.
void Count(GameResult& r, const core::Move& move) {
  for (const core::Step& step : move)
    if (step.Merges()) ++r.merges[std::min(step.size, 10) - 3];
}

}  // namespace

GameResult PlayGame(long long seed, const PlayOptions& options) {
  GameResult r;
  r.seed = seed;
  // The store and services are declared before the engine, so they are destroyed after it. The
  // diamonds and the seed are set before Begin, so the scene starts with both.
  eng::MemoryStore store;
  if (options.diamonds > 0) store.Set("diamond", options.diamonds);
  eng::Services services;
  services.store = &store;
  eng::Engine engine(kW, kH, eng::PlatformKind::Desktop, services);
  engine.random().Seed(static_cast<uint64_t>(seed));
  engine.Begin(quintet::BuildScene);
  Driver d(engine, r);
  while (GameState::GetState(RunningGame::Of(eng::Engine::Current())) != EGameState::Home_First &&
         r.frames < 100)
    d.Frame();
  d.Click("PlayButton");

  GameData& data = *RunningGame::Of(eng::Engine::Current()).gameData;
  while (d.WaitForPiece()) {
    // Rebuilt from the real game each round, so a wrong forecast does not carry over into later
    // moves.
    core::Game game;
    game.board = data.Mirror();
    std::vector<int> piece = d.PieceValues();
    game.piece.count = static_cast<int>(std::min<size_t>(piece.size(), 2));
    std::copy_n(piece.begin(), game.piece.count, game.piece.values.begin());
    game.maxData = data.GetMaxData();
    const rules::Board& board = game.board;
    Choice choice = Choose(game);
    int free = FreeCells(board);
    bool isBomb = game.piece.IsBomb();
    if (!isBomb && free <= 3 && data.GetDiamond() >= data.GetBoompPrice()) {
      d.Click("BoompButton");
      ++r.bombs;
      continue;
    }
    // Clearing the choice also drops the move foreseen for it, so Count adds no merges for a bomb.
    if (isBomb) {
      choice = {};
      choice.drop.cells[0] = {BombTarget(board), kBomb};
      choice.drop.count = 1;
    }
    // Swaps a piece that would score nothing on a crowded board, but only if the price of a bomb
    // is left over afterwards.
    if (!isBomb && choice.drop.count > 0 && choice.move.scored == 0 && free <= 8 &&
        data.GetDiamond() >= data.GetDeletePrice() + data.GetBoompPrice()) {
      d.Click("DeleteButton");
      ++r.deletes;
      continue;
    }
    if (choice.drop.count == 0) break;
    int before = data.GetScore();
    Place(d, choice.drop.cells[0].index, choice.drop.count > 1 ? choice.drop.cells[1].index : -1);
    // A move cut off by the frame limit is not counted, as its outcome is unknown.
    if (d.WaitForPiece() || d.Over()) {
      ++r.moves;
      Count(r, choice.move);
      // Bombs are left out because no score was foreseen for them.
      if (!isBomb && data.GetScore() - before != choice.move.scored) ++r.misjudged;
    }
  }
  r.finished = d.Over();
  r.score = data.GetScore();
  r.maxValue = data.GetMaxData();
  r.seconds = engine.preciseNow();
  if (options.replay) *options.replay = engine.recorder().Text();
  return r;
}

}  // namespace quintet::bot
