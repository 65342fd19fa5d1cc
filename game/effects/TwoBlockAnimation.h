// The two-cell cross-fade of a merge: five frames, then it removes itself.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "game/board/ENear.h"

namespace quintet {

class TwoBlockAnimation : public eng::ComponentOf<TwoBlockAnimation> {
 public:
  static constexpr int maxFrame = 5;

  // maxFrame frames per value, from maxFrame * (v - 1); one list that every copy
  // of the template shares, so that a merge's copies copy no images.
  std::shared_ptr<const std::vector<eng::Image>> img;
  int defaultIndex = 0;
  bool isPlay = false;
  int aniIndex = 0;
  float startTime = 0;
  bool fadein = false;

  void Update() override { PlayAnimation(); }
  void SetPosition(eng::Vec3 p1, eng::Vec3 p2);
  void SetRotation(ENear n);
  void SetColor(int data);
  void SetFadeIn(bool b) { fadein = b; }
  void SetAlpha(float a);
  void SetPlay();
  void PlayAnimation();

 private:
  void Show(int index);
};

}  // namespace quintet
