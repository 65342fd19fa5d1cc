// The button that asks for a rewarded video.
#pragma once

#include "engine/component.h"

namespace quintet {

class AdsButton : public eng::ComponentOf<AdsButton> {
 public:
  // Asks for the video of the current screen's placement, then locks play while
  // it runs, whether or not one could be shown.
  void SetAction();
};

}  // namespace quintet
