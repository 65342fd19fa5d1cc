// The placement preview: marks the empty board cells under the piece's numerals,
// and for a bomb the cells around them that it would clear.
#pragma once

#include <array>

#include "engine/component.h"
#include "game/board/board_geometry.h"

namespace quintet {

class ShadowBlockProcess : public eng::ComponentOf<ShadowBlockProcess> {
 public:
  void Update() override { Process(); }
  void Process();

 private:
  // Whether a pass was made, whether its piece could be dropped, the bomb's centre
  // it showed (-1 for none), the cells it marked, and the cells' count of changes
  // as it left them.
  bool settled_ = false;
  bool settledOk_ = false;
  int settledCentre_ = -1;
  std::array<bool, kCellCount> settledMarks_{};
  unsigned settledChanges_ = 0;
};

}  // namespace quintet
