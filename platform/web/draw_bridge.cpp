/*
 * Flattens a draw list into one float array and one block of texts, then passes both to the page
 * in a single call. The two buffers are refilled for each frame, while the set names stay, since a
 * name's position in their list is the id the page was told. A new name goes to the page before
 * the draw call that first uses its id.
 */
#include "platform/web/draw_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <iterator>

namespace {

EM_JS(void, qt_set_name, (int id, const char* name), { Quintet.setName(id, UTF8ToString(name)); });
// The texts go as a bare address because UTF8ToString would stop at the first nul; the items' byte
// address becomes a float index, 4096 giving 1024.
EM_JS(void, qt_draw,
      (const float* items, int count, const char* texts, float r, float g, float b, int light),
      { Quintet.draw(items >> 2, count, texts, r, g, b, light); });

}  // namespace

namespace quintet::web {

int DrawBridge::SetId(const std::string& set) {
  // A handful of image sets: a list is smaller in the download than a hash table.
  auto it = std::find(sets_.begin(), sets_.end(), set);
  int id = static_cast<int>(it - sets_.begin());
  if (it == sets_.end()) {
    sets_.push_back(set);
    qt_set_name(id, set.c_str());
  }
  return id;
}

void DrawBridge::Send(const eng::DrawList& list) {
  items_.clear();
  texts_.clear();
  for (const eng::DrawItem& d : list.items) {
    bool text = d.kind == eng::DrawItem::Kind::Text;
    bool outline = d.kind == eng::DrawItem::Kind::Outline;
    bool ramp = d.kind == eng::DrawItem::Kind::Gradient;
    // The alignment has bits 1 and 2 to itself, so it must stay within 0 to 3: bold text with
    // alignment 2 gives 1 | 4 | 8 = 13.
    int flags = (text ? 1 : 0) | static_cast<int>(d.align) << 1 | (d.bold ? 1 : 0) << 3 |
                (outline ? 1 : 0) << 4 | (ramp ? 1 : 0) << 5;
    float ref = 0;
    if (outline) {
      ref = d.line;
    } else if (text) {
      // Counted in bytes with the closing nul: after "Hi" the next text starts at 3.
      ref = static_cast<float>(texts_.size());
      texts_ += d.text;
      texts_ += '\0';
    } else if (!ramp) {
      ref = static_cast<float>(SetId(d.image.set));
    }
    float item[kStride];
    item[kFlags] = static_cast<float>(flags);
    item[kRef] = ref;
    item[kImageIndex] = static_cast<float>(d.image.index);
    item[kX] = d.x;
    item[kY] = d.y;
    item[kWidth] = d.width;
    item[kHeight] = d.height;
    item[kRotation] = d.rotation;
    item[kR] = d.color.r;
    item[kG] = d.color.g;
    item[kB] = d.color.b;
    item[kA] = d.color.a;
    item[kBottomR] = d.bottom.r;
    item[kBottomG] = d.bottom.g;
    item[kBottomB] = d.bottom.b;
    item[kBottomA] = d.bottom.a;
    item[kSpin] = d.spin;
    items_.insert(items_.end(), std::begin(item), std::end(item));
  }
  qt_draw(items_.data(), static_cast<int>(list.items.size()), texts_.c_str(), list.background.r,
          list.background.g, list.background.b, list.light ? 1 : 0);
}

}  // namespace quintet::web
