#include "game/piece/ShadowBlockProcess.h"

#include <array>
#include <cstdlib>

#include "engine/object.h"
#include "game/board/BoardCells.h"
#include "game/board/block.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"
#include "game/flow/GameObjectManager.h"
#include "game/piece/nblock.h"
#include "game/piece/newblock.h"

namespace quintet {

void ShadowBlockProcess::Process() {
  // One pass over the board after the piece is placed: each cell only changes when
  // its mark or its part in a bomb's block does.
  BoardCells* board = GameOf(*this).boardCells;
  eng::Object* pieceObject = GameOf(*this).gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  std::array<bool, kCellCount> marked{};
  bool ok = piece != nullptr, bomb = false;
  int numerals = 0, x0 = 0, y0 = 0, index1 = -1, index2 = -1;
  for (int i = 0; piece && i < piece->GetBlockCount(); ++i) {
    if (!piece->IsNumber(i)) continue;
    nblock* cell = pieceObject->Child(i)->GetComponent<nblock>();
    eng::Vec3 at = cell ? cell->object().Position() : eng::Vec3{};
    int x = cell ? nblock::IndexOf(at.x) : -1, y = cell ? nblock::IndexOf(at.y) : -1;
    if (x == -1 || y == -1) {
      ok = false;
    } else {
      ok = ok && board->GetData(x, y) == 0;
      marked[static_cast<size_t>(Index(x, y))] = true;
      bomb = bomb || cell->GetDataIndex() == kBomb;
      (index1 == -1 ? index1 : index2) = Index(x, y);
    }
    // Two numerals take two cells side by side, never one cell or two diagonal ones.
    if (numerals == 1) ok = ok && std::abs(x - x0) + std::abs(y - y0) == 1;
    if (numerals++ == 0) {
      x0 = x;
      y0 = y;
    }
  }
  if (piece && !ok) piece->SetImpossible();
  if (ok) piece->SetPossible(index1, index2);
  // A bomb also shows the block it would blow up around the cell it lands on.
  int centre = ok && bomb && index2 == -1 ? index1 : -1;
  const std::array<block*, kCellCount>& cells = board->Cells();
  // A piece that cannot be dropped marks only the cells in its way, and takes back
  // every other mark: when the last pass did that for the same cells and no cell
  // has changed since, this one would change nothing.
  if (!ok && settled_ && marked == settledMarks_ && board->changes() == settledChanges_) return;
  for (int i = 0; i < kCellCount; ++i) {
    block* cell = cells[static_cast<size_t>(i)];
    if (!cell) continue;
    bool mark = marked[static_cast<size_t>(i)];
    // Most cells of most frames are neither under the piece nor marked: nothing
    // to set or take back.
    if (!mark && centre == -1 && !cell->IsTemp() && !cell->InBlast() && !cell->IsRefused())
      continue;
    if (ok && mark)
      cell->SetTemp();
    else if (cell->IsTemp())
      cell->ResetTemp();
    bool blast = centre != -1 && rules::InBlock(centre, i);
    if (cell->InBlast() != blast) cell->SetBlast(blast);
    // The cells in the way of a refused piece are marked, so that it shows why.
    bool refused = !ok && mark && cell->GetData() != kEmpty;
    if (cell->IsRefused() != refused) cell->SetRefused(refused);
  }
  settled_ = !ok;
  settledMarks_ = marked;
  settledChanges_ = board->changes();
}

}  // namespace quintet
