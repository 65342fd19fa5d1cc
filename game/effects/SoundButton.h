// The sound switch: turns all game sounds off and on and shows which.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/sprite.h"

namespace quintet {

class SoundButton : public eng::ComponentOf<SoundButton> {
 public:
  static constexpr int on = 0;
  static constexpr int off = 1;

  std::array<eng::Image, 2> img;

  void Start() override;  // shows the switch as it was left
  void SetAction();

 private:
  void Show(bool soundOn);
};

}  // namespace quintet
