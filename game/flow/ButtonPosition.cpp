/*
 * Works out a button's place from the current screen size and moves its object there. Each
 * placement method fills x and y and then calls Apply, which is what moves the object. Nothing
 * follows a later resize; the placement has to be called again.
 */
#include "game/flow/ButtonPosition.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

float ButtonPosition::W() const {
  return static_cast<float>(engine().screenWidth());
}
float ButtonPosition::H() const {
  return static_cast<float>(engine().screenHeight());
}
// Vertical offsets use the width too, which keeps the spacing square: at 1600 pixels wide, U(100)
// is 200 on both axes.
float ButtonPosition::U(float k) const {
  return W() * k / 800.0f;
}

// Indices run left to right, top row first. On an 800 by 1280 screen the grid centres on (400,
// 740) and index 0 lands at (300, 840); any other index takes the centre.
void ButtonPosition::SetPositionByIndex4(int index) {
  float cx = W() * 0.5f;
  switch (index) {
    case 0:
      x = cx - U(100);
      y = H() + U(-540) + U(100);
      break;
    case 1:
      x = cx + U(100);
      y = H() + U(-540) + U(100);
      break;
    case 2:
      x = cx - U(100);
      y = H() + U(-540) - U(100);
      break;
    case 3:
      x = cx + U(100);
      y = H() + U(-540) - U(100);
      break;
    default:
      x = cx;
      y = H() + U(-540);
      break;
  }
  Apply();
}

void ButtonPosition::SetPositionByIndex2(int index) {
  float cx = W() * 0.5f;
  switch (index) {
    case 0:
      x = cx + U(-100);
      y = H() + U(-640) + U(100);
      break;
    case 1:
      x = cx + U(100);
      y = H() + U(-640) + U(100);
      break;
    default:
      x = cx;
      y = H() + U(-640);
      break;
  }
  Apply();
}

// Centred 200 reference units below the lower row of the grid of four.
void ButtonPosition::SetPositionByIndex5() {
  x = W() * 0.5f;
  y = H() + U(-540) + U(-300);
  Apply();
}

void ButtonPosition::SetPositionRank1() {
  x = W() * 0.5f;
  y = H() + U(-640) + U(-100);
  Apply();
}

void ButtonPosition::SetPositionRank2() {
  x = W() * 0.5f;
  y = H() + U(-540) + U(-500);
  Apply();
}

// An index other than 0 or 1 applies the x and y already stored.
void ButtonPosition::SetPositionAdButton(int index) {
  if (index == 0) {
    x = W() * 0.5f;
    y = H() * 0.5f + 130;
  } else if (index == 1) {
    x = W() * 0.5f;
    y = H() * 0.5f - 422;
  }
  Apply();
}

// The offsets are fractions measured from the centre: at 1080 by 1920, 540 + 290 = 830 and 960 -
// 458 = 502.
void ButtonPosition::SetPositionGameOver() {
  // The logical screen's (830, 502), at any screen size.
  x = W() * (0.5f + 290 / 1080.0f);
  y = H() * (0.5f - 458 / 1920.0f);
  Apply();
}

void ButtonPosition::Apply() {
  object().SetPosition({x, y, 0});
}

}  // namespace quintet
