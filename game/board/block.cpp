#include "game/board/block.h"

#include "engine/object.h"
#include "engine/platform.h"
#include "game/board/SaveData.h"
#include "game/board/board_geometry.h"

namespace quintet {

void block::Show(int slot) {
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(slot)];
}

int block::ShownSlot() const {
  auto* sprite = object().GetComponent<eng::Sprite>();
  if (!sprite) return -1;
  for (size_t i = 0; i < img.size(); ++i)
    if (img[i] == sprite->image) return static_cast<int>(i);
  return -1;
}

void block::SetData(int value) {
  Changed();
  dataIndex = value;
  if (value == kEmpty || IsPendingCode(value)) {
    Show(none);
  } else if (IsNumber(value)) {
    Show(value + 1);
  } else if (value == kTopValue) {
    aniIndex = 0;
    startTime = engine().now();
    Show(merged_0);
  }
  if (isblast) ShowBlast();
  if (SaveData* save = GameOf(*this).saveData) save->SaveBlock(Index(xIndex, yIndex), value);
}

void block::SetTemp() {
  if (dataIndex != 0) return;
  Changed();
  istemp = true;
  Show(temp);
}

void block::ResetTemp() {
  if (dataIndex != 0) return;
  Changed();
  istemp = false;
  Show(none);
}

bool block::IsBlast() const {
  return isblast && IsValue(dataIndex);
}

void block::SetBlast(bool blast) {
  if (blast == isblast) return;
  Changed();
  isblast = blast;
  ShowBlast();
}

void block::SetRefused(bool refused) {
  if (refused == isrefused) return;
  Changed();
  isrefused = refused;
  ShowBlast();
}

void block::ShowBlast() {
  // Half bright: the cell reads as going away, and its numeral stays legible on it.
  constexpr float kBlastShade = 0.55f;
  // Red-shifted and darker: the cell in the way of the piece, told apart from the
  // blast's grey without relying on the hue alone.
  constexpr eng::Color kRefusedShade{1.0f, 0.35f, 0.35f, 1};
  if (auto* sprite = object().GetComponent<eng::Sprite>()) {
    float v = IsBlast() ? kBlastShade : 1.0f;
    sprite->color =
        isrefused ? eng::Color{kRefusedShade.r, kRefusedShade.g, kRefusedShade.b, sprite->color.a}
                  : eng::Color{v, v, v, sprite->color.a};
  }
  // An empty cell has nothing to dim: the mark shows that the blast reaches it.
  if (blastMark) blastMark->SetActive(isblast && (dataIndex == kEmpty || IsPendingCode(dataIndex)));
}

void block::AnimationMerged() {
  if (dataIndex != kTopValue || engine().reducedMotion()) return;
  float now = engine().now();
  if (now - startTime < kFrameTime) return;
  aniIndex = (aniIndex + 1) % 4;
  startTime = now;
  Show(merged_0 + aniIndex);
}

}  // namespace quintet
