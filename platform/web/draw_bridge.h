// Hands a frame's draw list to the page's canvas layer in one call: a float array
// of fixed-size items plus one block of texts, with sprite set names sent once.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"

namespace quintet::web {

class DrawBridge {
 public:
  // The floats of one item, by offset; web_layer.js reads them with the same
  // names (ITEM). kFlags holds text | align << 1 | bold << 3 | outline << 4 |
  // gradient << 5; kRef the sprite set id, the text's offset in the text block or
  // the outline width; a gradient's bottom colour follows its top one (kR..kA);
  // kSpin a sprite's own turn in degrees a second.
  enum Field : int {
    kFlags,
    kRef,
    kImageIndex,
    kX,
    kY,
    kWidth,
    kHeight,
    kRotation,
    kR,
    kG,
    kB,
    kA,
    kBottomR,
    kBottomG,
    kBottomB,
    kBottomA,
    kSpin,
    kStride
  };

  void Send(const eng::DrawList& list);

 private:
  int SetId(const std::string& set);

  std::vector<float> items_;
  std::string texts_;
  std::vector<std::string> sets_;  // by id
};

}  // namespace quintet::web
