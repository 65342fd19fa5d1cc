/*
 * Copies a save and its journal into a fresh temporary folder, reads the copy through OpenOnce and
 * hands back the rows without an open file, so the caller can show them but has nothing to write
 * to. The result starts as kCannotOpen and changes only when the copy was read or its bytes proved
 * unreadable.
 */
#include "engine/sqlite/read_only_copy.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace eng::sqlite {

namespace fs = std::filesystem;

Opened ReadOnlyCopy(const std::string& path, const std::string& why) {
  Opened out;
  out.reason = why;
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  std::string folder = (error ? fs::path("/tmp") : base).string() + "/quintet-read-only-XXXXXX";
  if (!mkdtemp(folder.data())) return out;
  const std::string copy = folder + "/quintet.db";
  fs::copy_file(path, copy, error);
  // Commits not yet folded into the save exist only in its journal, so without it the copy would
  // show older values.
  if (!error && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal", error);
  // The copies keep the save's permissions, and SQLite writes the copy to read it.
  for (const std::string& name : {copy, copy + "-wal"}) {
    if (!error && fs::exists(name))
      fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write, error);
  }
  if (error) {
    out.reason = why + "; nor can it be read (" + error.message() + ")";
  } else {
    Opened read = OpenOnce(copy);
    // Closes the copy before its folder is removed.
    read.file.reset();
    if (read.result == OpenResult::kOpen) {
      out.result = OpenResult::kReadOnly;
      out.values = std::move(read.values);
      out.skipped = std::move(read.skipped);
    } else if (read.result == OpenResult::kUnreadable) {
      out.result = OpenResult::kUnreadable;
      out.reason = read.reason;
    } else {
      out.reason = why + "; nor can it be read (" + read.reason + ")";
    }
  }
  fs::remove_all(folder, error);
  return out;
}

}  // namespace eng::sqlite
