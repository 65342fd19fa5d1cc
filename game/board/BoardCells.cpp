/*
 * Builds the grid of cell components from the scene's row and column objects, then passes calls by
 * coordinate on to the block at that place. Start fills the grid and copies saved values into both
 * the blocks and GameData's mirror. Every coordinate method goes through Cell, so a place off the
 * board or without a block is skipped, or reads as 0 or false. The single-cell setters touch only
 * the block; the mirror has to be written separately.
 */
#include "game/board/BoardCells.h"

#include <string>

#include "engine/log.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/board/block.h"
#include "game/board/board_geometry.h"
#include "game/services/Replays.h"

namespace quintet {

block* BoardCells::Cell(int x, int y) const {
  if (!OnBoard(x, y)) return nullptr;
  return cells_[static_cast<size_t>(Index(x, y))];
}

// Plain codes from kEmpty to kBomb pass unchanged, and a pending one loses its offset: kPending +
// 4 loads as 4.
int BoardCells::LoadedValue(int key, int stored) const {
  if (stored >= kEmpty && stored <= kBomb) return stored;
  // A cell saved while its merge was animating: restore the value it stands for.
  if (IsPendingCode(stored)) return stored - kPending;
  engine().log().Error("Saved cell \"" + std::to_string(key) + "\" holds " +
                       std::to_string(stored) + ", which is no cell value; the cell loads empty.");
  return 0;
}

void BoardCells::Start() {
  SaveData* save = GameOf(*this).saveData;
  GameData* game = GameOf(*this).gameData;
  for (int y = 0; y < kSide; ++y) {
    // Rows are named by y and their children by x, so the cell at x 3, y 2 is "3" under "2".
    eng::Object* row = object().Find(std::to_string(y));
    for (int x = 0; x < kSide; ++x) {
      int i = Index(x, y);
      eng::Object* cellObject = row ? row->Find(std::to_string(x)) : nullptr;
      blockList[static_cast<size_t>(i)] = cellObject;
      cells_[static_cast<size_t>(i)] = cellObject ? cellObject->GetComponent<block>() : nullptr;
      block* cell = Cell(x, y);
      if (!cell) {
        engine().log().Error("The board has no cell \"" + std::to_string(y) + "/" +
                             std::to_string(x) + "\" with a block.");
        continue;
      }
      cell->SetIndex(x, y);
      // The block counts its changes into the board's own counter; nothing in this class raises
      // it.
      cell->changes = &changes_;
      if (!save || !save->isHasBlock(i)) continue;
      engine().log().Info("load block");
      int value = LoadedValue(i, save->LoadBlock(i));
      cell->SetData(value);
      // The mirror gets the cleaned value too, so a pending code from the save reaches neither
      // copy.
      if (game) game->SetData(i, value);
    }
  }
}

void BoardCells::Update() {
  // Only the top level has frames to step.
  for (block* cell : cells_)
    if (cell && cell->GetData() == kTopValue && !cell->object().Destroyed() &&
        cell->object().ActiveInHierarchy())
      cell->AnimationMerged();
}

// A missing cell gives the same 0 as an empty one, so callers can't tell them apart here.
int BoardCells::GetData(int x, int y) const {
  block* cell = Cell(x, y);
  return cell ? cell->GetData() : 0;
}

void BoardCells::SetData(int x, int y, int value) {
  if (block* cell = Cell(x, y)) cell->SetData(value);
}

void BoardCells::SetTemp(int x, int y) {
  if (block* cell = Cell(x, y)) cell->SetTemp();
}

bool BoardCells::IsTemp(int x, int y) const {
  block* cell = Cell(x, y);
  return cell && cell->IsTemp();
}

void BoardCells::ResetTemp(int x, int y) {
  if (block* cell = Cell(x, y)) cell->ResetTemp();
}

void BoardCells::SetBlast(int x, int y, bool blast) {
  if (block* cell = Cell(x, y)) cell->SetBlast(blast);
}

void BoardCells::SetRefused(int x, int y, bool refused) {
  if (block* cell = Cell(x, y)) cell->SetRefused(refused);
}

// Clears the blocks one by one, then the mirror and the per-game numbers. Without GameData the
// blocks are still emptied.
void BoardCells::Reset() {
  if (Replays* replays = GameOf(*this).replays) replays->NewGame();
  for (int i = 0; i < kCellCount; ++i) {
    if (block* cell = Cell(Column(i), Row(i))) {
      cell->ResetData();
      cell->ResetTemp();
      cell->SetBlast(false);
      cell->SetRefused(false);
    }
  }
  GameData* game = GameOf(*this).gameData;
  if (!game) return;
  game->ResetData();
  game->ResetMaxData();
  game->ResetPoint();
  // Saves the zero as well; the best score stays unless it is itself zero or lower.
  game->SetScore(0);
  game->ResetDeletePrice();
  game->ResetBoompPrice();
}

}  // namespace quintet
