// One open connection to the save file: the lock that keeps a second running copy
// of the game out, the checks made at open, and the writes of one commit.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::sqlite {

class SaveFile;

enum class OpenResult {
  kOpen,        // the file is ours; `values` holds what it stores
  kReadOnly,    // the file cannot be written; `values` holds what it stores, `reason` why
  kInUse,       // another connection holds the file; nothing was touched
  kCannotOpen,  // the file cannot be opened or made (permissions, a folder, disk full)
  kUnreadable,  // the bytes are not a readable save file; they were left as they were
};

struct Opened {
  OpenResult result = OpenResult::kCannotOpen;
  std::string reason;  // why, when not kOpen
  std::unique_ptr<SaveFile> file;
  std::map<std::string, int> values;
  // One description per row that could not be taken, such as `key "x" holds text`.
  std::vector<std::string> skipped;
};

// Opens or creates the file at `path`, locks it for this connection alone, checks
// it and reads every row. With `waitForLock`, a file in use is tried again for up
// to a second, so that of two copies started together one gets it.
Opened OpenSaveFile(const std::string& path, bool waitForLock = false);

// One try of OpenSaveFile: no wait, and a file that cannot be written is kCannotOpen.
Opened OpenOnce(const std::string& path);

struct FileCheck {
  bool ok = false;
  std::string verdict;
  std::map<std::string, int> values;
  std::vector<std::string> skipped;
};

// Opens the file read-only, runs the integrity check and reads the rows.
FileCheck CheckSaveFile(const std::string& path);

class SaveFile {
 public:
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Writes in one transaction: every row removed first when `clearFirst`, then
  // each of `changes`. Returns an empty string, or why nothing was written.
  std::string Write(bool clearFirst, const std::map<std::string, int>& changes);

  // Copies the journal's commits into the file and waits for the disk, so that
  // everything written so far survives a power cut. Returns "" or why not.
  std::string Checkpoint();

  // True when the file was removed or renamed since it was opened.
  bool Moved() const;

 private:
  friend Opened OpenOnce(const std::string& path);
  friend FileCheck CheckSaveFile(const std::string& path);
  explicit SaveFile(sqlite3* db) : db_(db) {}

  int Exec(const char* sql);
  int Step(sqlite3_stmt* statement);
  // Runs the integrity check; `verdict` is "ok" or what is wrong, in one line.
  int Verify(const std::string& path, std::string* verdict);
  int Load(std::map<std::string, int>* values, std::vector<std::string>* skipped);
  int Prepare();

  sqlite3* db_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string error_;
};

}  // namespace eng::sqlite
