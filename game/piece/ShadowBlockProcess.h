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
  // Whether the last pass was of a piece that cannot be dropped, the cells it
  // marked then, and the cells' count of changes as it left them.
  bool settled_ = false;
  std::array<bool, kCellCount> settledMarks_{};
  unsigned settledChanges_ = 0;
};

}  // namespace quintet
