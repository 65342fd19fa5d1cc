#include <string>

#include "engine/scene.h"
#include "game/board/KeshBlock.h"
#include "game/board/block.h"
#include "scene/art.h"
#include "scene/parts.h"
#include "scene/sprites.h"

namespace quintet {

namespace {

constexpr float kCellDepth = 190;   // behind the piece (180) and the merge effects
constexpr float kFrameDepth = 195;  // the frame behind the cells

float CellCentre(int k) {
  return -35.0f + kCellSize * static_cast<float>(k);
}

}  // namespace

void BuildBoard(eng::Scene& scene) {
  eng::Object* board = scene.Create("KeshBlock");
  board->AddComponent<KeshBlock>();

  eng::Object* frame = scene.Create("frame", board);
  frame->SetLocalPosition({0, 0, kFrameDepth});
  AddSprite(frame, art::kBoard, 0, 5 * kCellSize + 4, 5 * kCellSize + 4);

  for (int y = 0; y < 5; ++y) {
    eng::Object* row = scene.Create(std::to_string(y), board);
    row->SetLocalPosition({0, CellCentre(y), 0});
    for (int x = 0; x < 5; ++x) {
      eng::Object* cell = scene.Create(std::to_string(x), row);
      cell->SetLocalPosition({CellCentre(x), 0, kCellDepth});
      AddSprite(cell, art::kCell, block::none, kCellSize, kCellSize);
      auto* b = cell->AddComponent<block>();
      for (int i = 0; i < 12; ++i) b->img[static_cast<size_t>(i)] = {art::kCell, i};
    }
  }
}

}  // namespace quintet
