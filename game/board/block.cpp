#include "game/board/block.h"

#include "engine/object.h"
#include "engine/platform.h"
#include "game/board/SaveData.h"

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
  dataIndex = value;
  if (value == 0 || (value >= 51 && value <= 57)) {
    Show(none);
  } else if (value >= 1 && value <= 6) {
    Show(value + 1);
  } else if (value == 7) {
    aniIndex = 0;
    startTime = eng::Time::Now();
    Show(merged_0);
  }
  if (SaveData* save = SaveData::GetInst()) save->SaveBlock(xIndex + 5 * yIndex, value);
}

void block::SetTemp() {
  if (dataIndex != 0) return;
  istemp = true;
  Show(temp);
}

void block::ResetTemp() {
  if (dataIndex != 0) return;
  istemp = false;
  Show(none);
}

void block::AnimationMerged() {
  if (dataIndex != 7) return;
  float now = eng::Time::Now();
  if (now - startTime < kFrameTime) return;
  aniIndex = (aniIndex + 1) % 4;
  startTime = now;
  Show(merged_0 + aniIndex);
}

}  // namespace quintet
