// A control that the screens switch off: `disable` set by SetDisable, cleared by
// SetEnable. Its action tests the flag.
#pragma once

namespace quintet {

struct Switchable {
  bool disable = false;
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
};

}  // namespace quintet
