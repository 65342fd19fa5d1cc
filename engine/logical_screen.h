// The logical screen the game is laid out in, in pixels (origin bottom-left, y up).
// Front ends draw it scaled to their window; the canvas is placed in it.
#pragma once

namespace eng {

inline constexpr int kLogicalWidth = 1080;
inline constexpr int kLogicalHeight = 1920;

}  // namespace eng
