// The key map's keys: the codes the front ends put into the input queue and the
// names the driver and the docs use for them.
#pragma once

#include <string>
#include <string_view>

#include "input.h"

namespace eng {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = kBackKey;  // a phone's back button sends it too
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyB = 'b', kKeyD = 'd', kKeyM = 'm', kKeyP = 'p', kKeyR = 'r';
// Keys without a character of their own.
inline constexpr int kKeyBackTab = 0x109;  // Shift+Tab
inline constexpr int kKeyLeft = 0x150, kKeyUp = 0x151, kKeyRight = 0x152, kKeyDown = 0x153;

// "enter", "shift+tab", "left", "r", ...; nullptr for a code outside the key map.
const char* KeyName(int code);
// The code of a key map name, or -1.
int KeyCode(std::string_view name);
// Every name, comma separated, for messages.
std::string KeyNames();

}  // namespace eng
