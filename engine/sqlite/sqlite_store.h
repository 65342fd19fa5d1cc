// The durable store: one SQLite file, read once at open and served from memory.
// Commit() writes the frame's changes in one transaction, so that a killed
// process leaves the file as of its last whole commit and a commit that returned
// is never lost.
//
// Commits reach the operating system at once and the disk's stable storage at
// each DurablePoint (and whenever the journal has grown to ten pages), so a power
// cut loses at most what came after the last durable point.
//
// The store never stops the game. When the file cannot be used it says why in one
// error line through `onError` and carries on in memory: a file in use by another
// running copy is left alone; a file that cannot be written is read and left as it
// is; a file that cannot be read is moved aside, under a name the line gives (the
// newest few such copies are kept), and a new one is started. When commits fail (a full disk) it
// says so once, keeps every change, tries again on each frame that changes something and at least
// once a second, and says so once more when saving works again.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store.h"

namespace eng {

namespace sqlite {
class SaveFile;
}

class SqliteStore : public KeyValueStore {
 public:
  using ErrorLine = std::function<void(const std::string&)>;

  SqliteStore(std::string path, ErrorLine onError);
  // Closes the file. Writes since the last commit are dropped, as they would be
  // if the process were killed.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Set(const std::string& key, int value) override;
  int Get(const std::string& key, int fallback) const override;
  bool Has(const std::string& key) const override;
  void Clear() override;
  std::map<std::string, int> All() const override;
  // Costs nothing when nothing changed since the last commit. A commit that fails
  // keeps every change and is tried again by a later one.
  void Commit() override;
  void DurablePoint() override { settlePending_ = true; }
  // The file name (in the save's folder) of the unreadable file moved aside at open.
  std::string keptAside() const override { return keptAside_; }
  bool unsaved() const override { return saving_ && failing_; }

  // False when the store runs in memory only for the rest of this run.
  bool saving() const { return saving_; }
  // A short line for the game's window while progress is not being saved, or "".
  const std::string& notice() const { return notice_; }

  // A read-only look at a save file for tests and tools. The file is busy, and
  // `verdict` says so, while a store has it open.
  struct Check {
    bool ok = false;
    std::string verdict;                // "ok", or what is wrong
    std::map<std::string, int> values;  // every readable key
  };
  static Check CheckFile(const std::string& path);

 private:
  void OpenAtStart();
  // Writes what is pending, then settles when asked; "" or the failure's line.
  std::string Write();
  void Fail(const std::string& line);
  void Report(const std::string& line) const;

  std::string path_;
  ErrorLine onError_;
  std::unique_ptr<sqlite::SaveFile> file_;
  bool saving_ = false;
  std::map<std::string, int> values_;
  // What the next commit writes: every row removed first when `clearPending_`,
  // then `pending_`.
  std::map<std::string, int> pending_;
  bool clearPending_ = false;
  // A durable point was marked and has not been reached yet.
  bool settlePending_ = false;
  // Commits since the disk last confirmed.
  bool unsettled_ = false;
  // While commits fail: whether anything changed since the last try, and when that was.
  bool failing_ = false;
  bool changedSinceTry_ = false;
  std::chrono::steady_clock::time_point lastTry_;
  std::string notice_;
  std::string keptAside_;
};

}  // namespace eng
