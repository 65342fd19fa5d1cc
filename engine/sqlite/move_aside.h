// Moving a save file that cannot be read out of the way, so that a new one can
// start while the old bytes stay on disk for whoever wants to look at them.
#pragma once

#include <cstddef>
#include <string>

namespace eng::sqlite {

// How many damaged copies are kept beside the save: the newest.
inline constexpr size_t kDamagedCopiesKept = 5;

// Renames `path`, with its journal files, to "<path>.damaged-YYYYMMDD-HHMMSS"
// (with "-2", "-3", ... added when that name is taken), and gives the new name in
// `movedTo`; of the copies moved aside so far, the oldest beyond
// kDamagedCopiesKept are then removed. On failure says why in `reason`; `movedTo`
// is then empty unless the file itself was moved and only a journal file could
// not follow it.
bool MoveAside(const std::string& path, std::string* movedTo, std::string* reason);

}  // namespace eng::sqlite
