/*
 * Translates between key codes and key names by searching one table in both directions, so a row
 * added there reaches both lookups and the list of names.
 */
#include "engine/keys.h"

namespace eng {
namespace {

struct NamedKey {
  int code;
  const char* name;
};

constexpr NamedKey kKeys[] = {
    {kKeyEnter, "enter"},
    {kKeySpace, "space"},
    {kKeyTab, "tab"},
    {kKeyBackTab, "shift+tab"},
    {kKeyLeft, "left"},
    {kKeyRight, "right"},
    {kKeyUp, "up"},
    {kKeyDown, "down"},
    {kKeyR, "r"},
    {kKeyD, "d"},
    {kKeyB, "b"},
    {kKeyP, "p"},
    {kKeyM, "m"},
    {kKeyEscape, "escape"},
    {kKeyBackspace, "backspace"},
};

}  // namespace

const char* KeyName(int code) {
  for (const NamedKey& k : kKeys)
    if (k.code == code) return k.name;
  return nullptr;
}

int KeyCode(std::string_view name) {
  for (const NamedKey& k : kKeys)
    if (name == k.name) return k.code;
  // No row has a negative code, so callers can test the result with `< 0`.
  return -1;
}

std::string KeyNames() {
  std::string all;
  for (const NamedKey& k : kKeys) all += (all.empty() ? "" : ", ") + std::string(k.name);
  return all;
}

}  // namespace eng
