#include <string>

#include "engine/scene.h"
#include "game/board/BoardCells.h"
#include "game/board/block.h"
#include "scene/art.h"
#include "scene/parts.h"
#include "scene/sprites.h"

namespace quintet {

namespace {

constexpr float kCellDepth = kEffectDepth + 10;  // behind the piece and the merge effects
constexpr float kFrameDepth = 195;               // the frame behind the cells

// An empty cell in the block a bomb's preview shows carries the explosion's own
// mark, faint, inside its hollow: the blast reaches it, and the board shows through.
constexpr float kBlastMarkSize = 0.76f * kCellSize;
constexpr eng::Color kBlastMarkColor{1, 1, 1, 0.45f};

}  // namespace

void BuildBoard(eng::Scene& scene) {
  eng::Object* board = scene.Create("KeshBlock");
  board->AddComponent<BoardCells>();

  eng::Object* frame = scene.Create("frame", board);
  frame->SetLocalPosition({0, 0, kFrameDepth});
  AddSprite(frame, art::kBoard, 0, kSide * kCellSize + 4, kSide * kCellSize + 4);

  for (int y = 0; y < kSide; ++y) {
    eng::Object* row = scene.Create(std::to_string(y), board);
    row->SetLocalPosition({0, CellCoordinate(y), 0});
    for (int x = 0; x < kSide; ++x) {
      eng::Object* cell = scene.Create(std::to_string(x), row);
      cell->SetLocalPosition({CellCoordinate(x), 0, kCellDepth});
      AddSprite(cell, art::kCell, block::none, kCellSize, kCellSize);
      auto* b = cell->AddComponent<block>();
      for (size_t i = 0; i < b->img.size(); ++i) b->img[i] = {art::kCell, static_cast<int>(i)};
      eng::Object* mark = scene.Create("blast", cell);
      mark->SetLocalPosition({0, 0, -1});
      AddSprite(mark, art::kBlastMark, 0, kBlastMarkSize, kBlastMarkSize)->color = kBlastMarkColor;
      mark->SetActive(false);
      b->blastMark = mark;
    }
  }
}

}  // namespace quintet
