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
    }
  }
}

}  // namespace quintet
