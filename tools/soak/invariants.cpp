/*
 * Compares three views of one running game, which are what its blocks and labels show, what its
 * game data holds and what the key-value store holds, and describes the first difference in words.
 * The helpers return an empty string for a match, so the checks can be chained and the first text
 * that is not empty becomes the result. Two of the checks read the components of the current
 * engine, one at the end of a frame and one after a restart. The third needs no running game: it
 * rebuilds a board from stored values and searches it with the game's own rules. Nothing here
 * writes to the store or the game.
 */
#include "tools/soak/invariants.h"

#include <algorithm>
#include <climits>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/board/BoardCells.h"
#include "game/board/GameData.h"
#include "game/board/block.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"
#include "game/flow/EGameState.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"

namespace quintet::soak {
namespace {

// The store keeps a cell under its bare index, so the first cell is under "0". The same index goes
// through Column and Row to find the block.
std::string CellKey(int i) {
  return std::to_string(i);
}

// What a stored cell code shows after a restart: a pending cell as the value it
// stands for, anything that is no cell code as empty.
int Restored(int stored) {
  if (IsPendingCode(stored)) return stored - kPending;
  return IsCellCode(stored) ? stored : 0;
}

std::string Cell(int i) {
  return "cell " + std::to_string(i) + " (" + std::to_string(Column(i)) + "," +
         std::to_string(Row(i)) + ")";
}

// "" or what is wrong with the number a label shows.
std::string CheckLabel(eng::Object* o, const char* name, int value) {
  // A null object and an object without a Label give the same answer, so callers can pass a
  // registry lookup straight in.
  const eng::Label* label = o ? o->GetComponent<eng::Label>() : nullptr;
  if (!label) return std::string("the label ") + name + " is missing";
  if (label->text != std::to_string(value))
    return std::string("the label ") + name + " shows \"" + label->text + "\" for " +
           std::to_string(value);
  return {};
}

std::string CheckStored(const eng::KeyValueStore& store, const std::string& key, int shown,
                        const char* what) {
  // A missing key is a failure here even when the shown number is 0. Cells are treated differently
  // in CheckFrame, where a missing key stands for an empty cell.
  if (!store.Has(key)) return std::string("the store has no \"") + key + "\" for the " + what;
  int stored = store.Get(key, 0);
  if (stored != shown)
    return std::string("the store holds ") + std::to_string(stored) + " under \"" + key +
           "\" while the " + what + " is " + std::to_string(shown);
  return {};
}

std::string CheckPiece(const eng::KeyValueStore& store, GameObjectManager* registry) {
  eng::Object* o = registry->GetNewBlock();
  newblock* piece = o ? o->GetComponent<newblock>() : nullptr;
  if (!piece) return "the piece is missing";
  return CheckStored(store, "piece", piece->PieceCode(), "waiting piece");
}

}  // namespace

// The plain codes are taken as one range without gaps from kEmpty to kBomb, both included. A new
// code outside that range has to be added here, or CheckFrame reports it and Restored turns it
// into 0.
bool IsCellCode(int value) {
  return (value >= kEmpty && value <= kBomb) || IsPendingCode(value);
}

// The order matters: the components are tested first because everything below dereferences them,
// and the cells come before the totals, so a broken board is reported ahead of a wrong score. The
// components belong to the current engine while the store and scene come from `engine`, so the
// caller has to pass the engine that is current.
std::string CheckFrame(eng::Engine& engine, int objectBound, int shownDiamonds) {
  GameData* data = RunningGame::Of(eng::Engine::Current()).gameData;
  BoardCells* board = RunningGame::Of(eng::Engine::Current()).boardCells;
  GameObjectManager* registry = RunningGame::Of(eng::Engine::Current()).gameObjectManager;
  if (!data || !board || !registry) return "the game's components are missing";

  int state = static_cast<int>(GameState::GetState(RunningGame::Of(eng::Engine::Current())));
  // An empty name marks a number outside the enum.
  if (EGameStateName(GameState::GetState(RunningGame::Of(eng::Engine::Current())))[0] == '\0')
    return "the state " + std::to_string(state) + " is no EGameState";

  const eng::KeyValueStore& store = engine.store();
  for (int i = 0; i < kCellCount; ++i) {
    block* cell = board->Cell(Column(i), Row(i));
    if (!cell) return Cell(i) + " has no block";
    int shown = cell->GetData(), mirrored = data->GetData(i);
    if (!IsCellCode(shown)) return Cell(i) + " shows " + std::to_string(shown) + ", no cell code";
    if (!IsCellCode(mirrored))
      return Cell(i) + " is " + std::to_string(mirrored) + " in the mirror, no cell code";
    if (shown != mirrored)
      return Cell(i) + " shows " + std::to_string(shown) + " but the mirror holds " +
             std::to_string(mirrored);
    const std::string key = CellKey(i);
    // A cell without a key passes only while it shows 0. If it shows 5, the message says that the
    // store holds "nothing".
    if (store.Has(key) ? store.Get(key, 0) != shown : shown != 0)
      return Cell(i) + " shows " + std::to_string(shown) + " but the store holds " +
             (store.Has(key) ? std::to_string(store.Get(key, 0)) : std::string("nothing"));
  }

  int objects = engine.scene().LiveObjectCount();
  // Reaching the bound exactly still passes.
  if (objects > objectBound)
    return std::to_string(objects) + " live objects, more than the bound of " +
           std::to_string(objectBound);

  if (data->score < 0) return "the score is " + std::to_string(data->score);
  if (data->maxScore < 0) return "the best score is " + std::to_string(data->maxScore);
  if (data->diamond < 0) return "the diamonds are " + std::to_string(data->diamond);
  if (data->maxScore < data->score)
    return "the best score " + std::to_string(data->maxScore) + " is below the score " +
           std::to_string(data->score);

  // All the checks in this list run before the loop starts, and the loop then returns the first
  // problem in the listed order.
  for (std::string problem :
       {CheckStored(store, "bestScore", data->maxScore, "best score"),
        CheckStored(store, "diamond", data->diamond, "diamond count"),
        CheckStored(store, "score", data->score, "score"),
        CheckStored(store, "soundOn", data->soundOn ? 1 : 0, "sound switch"),
        CheckStored(store, "maxData", data->maxData, "highest value"),
        CheckStored(store, "deletePrice", data->deletePrice, "delete price"),
        CheckStored(store, "boompPrice", data->boompPrice, "bomb price"),
        CheckPiece(store, registry), CheckLabel(registry->GetScore(), "Score", data->score),
        CheckLabel(registry->GetBestScore(), "BestScore", data->maxScore),
        CheckLabel(registry->GetBestScore2(), "BestScore2", data->maxScore)}) {
    if (!problem.empty()) return problem;
  }
  // Either count passes. With 12 diamonds now and 10 a frame ago, a label of "12" or "10" is
  // accepted, while "11" fails with a message that names 10.
  if (CheckLabel(registry->GetDiamondCount(), "DiamondCount", data->diamond).empty()) return {};
  return CheckLabel(registry->GetDiamondCount(), "DiamondCount", shownDiamonds);
}

// Works out from `before` what each value should have become, then compares that with the running
// game. It takes a map rather than the store, so the values to compare with stay those from before
// the start.
std::string CheckRestored(const std::map<std::string, int>& before) {
  GameData* data = RunningGame::Of(eng::Engine::Current()).gameData;
  BoardCells* board = RunningGame::Of(eng::Engine::Current()).boardCells;
  if (!data || !board) return "the game's components are missing";
  auto stored = [&](const std::string& key) {
    auto it = before.find(key);
    // An absent key reads as 0, which for a cell means empty. Values with another default test for
    // the key themselves.
    return it == before.end() ? 0 : it->second;
  };
  // Counts below 0 are none the game writes: they come back as 0. A game's score
  // above the best one raises the best.
  int score = std::max(0, stored("score"));
  // A stored score of 70 with a best of 50 must come back as 70 and 70; a score of -4 with a best
  // of -9 as 0 and 0.
  int best = std::max(score, stored("bestScore")), diamonds = std::max(0, stored("diamond"));
  if (data->score != score)
    return "the score " + std::to_string(stored("score")) + " came back as " +
           std::to_string(data->score);
  // Sound is on when nothing was stored, and any stored number other than 0, negative ones
  // included, counts as on.
  bool soundOn = !before.count("soundOn") || stored("soundOn") != 0;
  if (data->soundOn != soundOn)
    return "the sound switch " + std::to_string(stored("soundOn")) + " came back " +
           (data->soundOn ? "on" : "off");
  if (data->maxScore != best)
    return "the best score " + std::to_string(stored("bestScore")) + " came back as " +
           std::to_string(data->maxScore);
  if (data->diamond != diamonds)
    return std::to_string(stored("diamond")) + " diamonds came back as " +
           std::to_string(data->diamond);
  // The prices and the highest value come back when they are ones a game has.
  struct Kept {
    // A stored value from `least` to `most`, ends included, must survive the restart. Anything
    // else must come back as `first`, and `now` is what the running game has.
    const char* key;
    int least, most, first, now;
  };
  for (const Kept& k :
       {Kept{"maxData", GameData::kFirstMaxData, kTopValue, GameData::kFirstMaxData, data->maxData},
        Kept{"deletePrice", GameData::defaultDeletePrice, INT_MAX, GameData::defaultDeletePrice,
             data->deletePrice},
        Kept{"boompPrice", GameData::defaultBoompPrice, INT_MAX, GameData::defaultBoompPrice,
             data->boompPrice}}) {
    int v = before.count(k.key) ? stored(k.key) : k.first;
    // A delete price one below the default comes back as the default, while INT_MAX is inside the
    // range and is kept.
    int expected = v >= k.least && v <= k.most ? v : k.first;
    if (k.now != expected)
      return std::string("the stored \"") + k.key + "\" " + std::to_string(v) + " came back as " +
             std::to_string(k.now);
  }
  for (int i = 0; i < kCellCount; ++i) {
    block* cell = board->Cell(Column(i), Row(i));
    int expected = Restored(stored(CellKey(i)));
    // A missing block is passed over here; CheckFrame is the check that reports it.
    if (cell && cell->GetData() != expected)
      return Cell(i) + " was stored as " + std::to_string(stored(CellKey(i))) +
             " and came back as " + std::to_string(cell->GetData());
  }
  return {};
}

// Pending cells count as the value they stand for, as they would after a restart, so a board saved
// halfway through a merge can show up as a group.
std::string UnmergedGroup(const std::map<std::string, int>& values) {
  rules::Board board;
  for (int i = 0; i < kCellCount; ++i) {
    auto it = values.find(CellKey(i));
    board[i] = it == values.end() ? kEmpty : Restored(it->second);
  }
  for (int i = 0; i < kCellCount; ++i) {
    // Cells that hold no value cannot start a group. The search runs from each remaining cell in
    // index order, and the first group that merges ends it.
    if (!IsValue(board[i])) continue;
    rules::Search s = rules::SearchGroup(board, i, board[i]);
    if (!s.Merges()) continue;
    std::string cells;
    for (int j = 0; j < kCellCount; ++j)
      if (s.group[static_cast<size_t>(j)]) cells += (cells.empty() ? "" : ", ") + Cell(j);
    return "a group of " + std::to_string(s.size) + " cells of " + std::to_string(board[i]) +
           " left unmerged: " + cells;
  }
  return {};
}

}  // namespace quintet::soak
