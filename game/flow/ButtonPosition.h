// Places a button that shares screen space between screens, from the screen size
// at the moment of the call (pixels, origin bottom-left, y up).
#pragma once

#include "engine/component.h"

namespace quintet {

class ButtonPosition : public eng::ComponentOf<ButtonPosition> {
 public:
  float x = 0;
  float y = 0;

  void SetPositionByIndex4(int index);  // a cell of the two-by-two grid
  void SetPositionByIndex2(int index);  // one of two places side by side
  void SetPositionByIndex5();
  void SetPositionRank1();
  void SetPositionRank2();
  void SetPositionAdButton(int index);  // the video button: 0 above the centre, 1 below
  // The video button on game over: beside the card under the board, off its cells.
  void SetPositionGameOver();

 private:
  // The screen's width and height, and (W * k) / 800: a distance in units of the
  // 800-pixel reference width.
  float W() const;
  float H() const;
  float U(float k) const;
  void Apply();
};

}  // namespace quintet
