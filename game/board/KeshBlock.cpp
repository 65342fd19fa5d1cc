/*
 * Finds the board's cell objects at start, loads their saved values into the cells and into
 * GameData's mirror, and empties both for a new game. Start fills blockList and the other methods
 * reach a cell through Cell, so a cell that is missing or not yet found reads as 0 or false, and
 * writes to it do nothing. SetData here changes the cell and its stored value, but not the mirror.
 */
#include "game/board/KeshBlock.h"

#include <string>

#include "engine/log.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/board/block.h"
#include "game/services/Replays.h"

namespace quintet {

KeshBlock* KeshBlock::inst = nullptr;

block* KeshBlock::Cell(int x, int y) const {
  // Column 5 of row 0 would otherwise give index 5, which is cell (0, 1).
  if (x < 0 || x > 4 || y < 0 || y > 4) return nullptr;
  eng::Object* o = blockList[static_cast<size_t>(x + 5 * y)];
  return o ? o->GetComponent<block>() : nullptr;
}

int KeshBlock::LoadedValue(int key, int stored) {
  if (stored >= 0 && stored <= 8) return stored;
  // A cell saved while its merge was animating: restore the value it stands for.
  if (stored >= 51 && stored <= 57) return stored - 50;
  eng::Log::Error("Saved cell \"" + std::to_string(key) + "\" holds " + std::to_string(stored) +
                  ", which is no cell value; the cell loads empty.");
  return 0;
}

void KeshBlock::Start() {
  SaveData* save = SaveData::GetInst();
  GameData* game = GameData::GetInst();
  for (int y = 0; y < 5; ++y) {
    eng::Object* row = object().Find(std::to_string(y));
    for (int x = 0; x < 5; ++x) {
      int i = x + 5 * y;
      eng::Object* cellObject = row ? row->Find(std::to_string(x)) : nullptr;
      blockList[static_cast<size_t>(i)] = cellObject;
      block* cell = Cell(x, y);
      if (!cell) {
        eng::Log::Error("The board has no cell \"" + std::to_string(y) + "/" + std::to_string(x) +
                        "\" with a block.");
        continue;
      }
      // Must come before SetData, which stores under the cell's own index; without it these writes
      // would all go to key 0.
      cell->SetIndex(x, y);
      if (!save || !save->isHasBlock(i)) continue;
      eng::Log::Info("load block");
      int value = LoadedValue(i, save->LoadBlock(i));
      // This also writes the store, so a saved 53 becomes 3 there too.
      cell->SetData(value);
      if (game) game->SetData(i, value);
    }
  }
}

int KeshBlock::GetData(int x, int y) const {
  block* cell = Cell(x, y);
  return cell ? cell->GetData() : 0;
}

void KeshBlock::SetData(int x, int y, int value) {
  if (block* cell = Cell(x, y)) cell->SetData(value);
}

void KeshBlock::SetTemp(int x, int y) {
  if (block* cell = Cell(x, y)) cell->SetTemp();
}

bool KeshBlock::IsTemp(int x, int y) const {
  block* cell = Cell(x, y);
  return cell && cell->IsTemp();
}

void KeshBlock::ResetTemp(int x, int y) {
  if (block* cell = Cell(x, y)) cell->ResetTemp();
}

void KeshBlock::Reset() {
  if (Replays* replays = Replays::GetInst()) replays->NewGame();
  for (int i = 0; i < 25; ++i) {
    if (block* cell = Cell(i % 5, i / 5)) {
      // The value goes first: ResetTemp does nothing while the cell holds one.
      cell->ResetData();
      cell->ResetTemp();
    }
  }
  GameData* game = GameData::GetInst();
  if (!game) return;
  game->ResetData();
  game->ResetMaxData();
  game->ResetPoint();
  game->SetScore(0);
  game->ResetDeletePrice();
  game->ResetBoompPrice();
}

}  // namespace quintet
