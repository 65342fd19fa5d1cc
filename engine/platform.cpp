/*
 * Maps platform kinds to names and back through one table.
 */
#include "engine/platform.h"

namespace eng {
namespace {
struct Named {
  PlatformKind kind;
  const char* name;
};
constexpr Named kNames[] = {{PlatformKind::Android, "android"},
                            {PlatformKind::Desktop, "desktop"},
                            {PlatformKind::Web, "web"},
                            {PlatformKind::EditorWindows, "editor-windows"},
                            {PlatformKind::EditorMac, "editor-mac"}};
}  // namespace

// Names must match exactly, case included. `out` is written only on a match, so a failed parse
// leaves the caller's value as it was.
bool ParsePlatformKind(const std::string& text, PlatformKind* out) {
  for (auto& n : kNames)
    if (text == n.name) {
      *out = n.kind;
      return true;
    }
  return false;
}

const char* PlatformKindName(PlatformKind kind) {
  for (auto& n : kNames)
    if (n.kind == kind) return n.name;
  // Reached only for a value without a row in the table.
  return "desktop";
}

}  // namespace eng
