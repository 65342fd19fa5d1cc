// The placement preview: marks the empty board cells under the piece's numerals,
// and for a bomb the cells around them that it would clear.
#pragma once

#include "engine/component.h"

namespace quintet {

class ShadowBlockProcess : public eng::ComponentOf<ShadowBlockProcess> {
 public:
  void Update() override { Process(); }
  void Process();
};

}  // namespace quintet
