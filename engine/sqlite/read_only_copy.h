// Reading a save file that this run cannot write (a read-only disk or folder, a
// file without write permission): SQLite needs to write beside a file with a
// journal even to read it, so the file and its journal are read from a copy.
#pragma once

#include <string>

#include "engine/sqlite/save_file.h"

namespace eng::sqlite {

// What `path` holds, as kReadOnly with `why` as the reason; kUnreadable or
// kCannotOpen when even a copy cannot be read.
Opened ReadOnlyCopy(const std::string& path, const std::string& why);

}  // namespace eng::sqlite
