#include "game/piece/ShadowBlockProcess.h"

#include <cstdlib>

#include "engine/object.h"
#include "game/board/BoardCells.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"
#include "game/flow/GameObjectManager.h"
#include "game/piece/newblock.h"

namespace quintet {

namespace {

// Shows the 3x3 block around `centre` that a bomb dropped there would blow up, or
// none for -1.
void ShowBlast(BoardCells& board, int centre) {
  for (int i = 0; i < kCellCount; ++i)
    board.SetBlast(Column(i), Row(i), centre != -1 && rules::InBlock(centre, i));
}

}  // namespace

void ShadowBlockProcess::Process() {
  BoardCells* board = GameOf(*this).boardCells;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (board->IsTemp(x, y)) board->ResetTemp(x, y);
      board->SetRefused(x, y, false);
    }

  eng::Object* pieceObject = GameOf(*this).gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (!piece) {
    ShowBlast(*board, -1);
    return;
  }
  int count = piece->GetBlockCount();
  bool ok = true;
  int numerals = 0, x0 = 0, y0 = 0;
  for (int i = 0; i < count; ++i) {
    if (!piece->IsNumber(i)) continue;
    int x = piece->GetXIndex(i), y = piece->GetYIndex(i);
    if (x == -1 || y == -1)
      ok = false;
    else
      ok = ok && board->GetData(x, y) == 0;
    // Two numerals take two cells side by side, never one cell or two diagonal ones.
    if (numerals == 1) ok = ok && std::abs(x - x0) + std::abs(y - y0) == 1;
    if (numerals++ == 0) {
      x0 = x;
      y0 = y;
    }
  }
  if (!ok) {
    // The cells in the way are marked, so that a piece that covers them shows why
    // it is refused.
    for (int i = 0; i < count; ++i)
      if (piece->IsNumber(i) && OnBoard(piece->GetXIndex(i), piece->GetYIndex(i)) &&
          board->GetData(piece->GetXIndex(i), piece->GetYIndex(i)) != kEmpty)
        board->SetRefused(piece->GetXIndex(i), piece->GetYIndex(i), true);
    piece->SetImpossible();
    ShowBlast(*board, -1);
    return;
  }
  int index1 = -1, index2 = -1;
  bool bomb = false;
  for (int i = 0; i < count; ++i) {
    if (!piece->IsNumber(i)) continue;
    int x = piece->GetXIndex(i), y = piece->GetYIndex(i);
    board->SetTemp(x, y);
    bomb = bomb || piece->GetDataIndex(i) == kBomb;
    if (index1 == -1)
      index1 = Index(x, y);
    else
      index2 = Index(x, y);
  }
  piece->SetPossible(index1, index2);
  // A bomb also shows the block it would blow up around the cell it lands on.
  ShowBlast(*board, bomb && index2 == -1 ? index1 : -1);
}

}  // namespace quintet
