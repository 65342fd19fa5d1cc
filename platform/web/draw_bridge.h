// Hands a frame's draw list to the page's canvas layer in one call: a float array
// of fixed-size items plus one block of texts, with sprite set names sent once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

namespace quintet::web {

class DrawBridge {
 public:
  // Floats per item: flags (text | align << 1 | bold << 3 | outline << 4), set id,
  // text offset or outline width, image index, x, y, width, height, rotation, r, g,
  // b, a.
  static constexpr int kStride = 12;

  void Send(const eng::DrawList& list);

 private:
  int SetId(const std::string& set);

  std::vector<float> items_;
  std::string texts_;
  std::unordered_map<std::string, int> sets_;
};

}  // namespace quintet::web
