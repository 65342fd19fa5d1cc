/*
 * Keeps whole-number values by key in memory and carries changes to a SQLite save file. Reads are
 * answered from memory alone; changes are also queued, and a commit writes the queue in one
 * transaction, then checkpoints if that was asked for. A failed commit keeps its queue for a later
 * try, and a save that vanished during the run is replaced by a new one holding everything in
 * memory. Without a usable file at start, the values live only as long as the run.
 */
#include "engine/sqlite/sqlite_store.h"

#include <filesystem>
#include <utility>

#include "engine/sqlite/move_aside.h"
#include "engine/sqlite/save_file.h"

namespace eng {
namespace {

using sqlite::OpenResult;

constexpr const char* kNotSaved = "this run's progress will not be saved";
constexpr const char* kNotSavedNotice = "Progress is not being saved";

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

SqliteStore::SqliteStore(std::string path, ErrorLine onError)
    : path_(std::move(path)), onError_(std::move(onError)) {
  OpenAtStart();
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::OpenAtStart() {
  const std::string file = "Save file " + Quoted(path_);
  sqlite::Opened opened = sqlite::OpenSaveFile(path_, /*waitForLock=*/true);
  // Assumed until the file proves to be open, so each early return below leaves a notice standing.
  notice_ = kNotSavedNotice;
  if (opened.result == OpenResult::kUnreadable) {
    const std::string unreadable = file + " cannot be read (" + opened.reason + ")";
    std::string movedTo, why;
    bool moved = sqlite::MoveAside(path_, &movedTo, &why);
    if (!movedTo.empty()) keptAside_ = std::filesystem::path(movedTo).filename().string();
    if (!moved) {
      // `movedTo` is filled here when only a journal file stayed behind. No new save is started
      // then, since SQLite would take that journal for the new file's own.
      Report(movedTo.empty() ? unreadable + " nor moved aside (" + why +
                                   "); it is left as it is and " + kNotSaved
                             : unreadable + "; it was moved aside as " + Quoted(movedTo) +
                                   ", but " + why + "; " + kNotSaved);
      return;
    }
    const std::string movedAs = unreadable + "; it was moved aside as " + Quoted(movedTo);
    opened = sqlite::OpenSaveFile(path_);
    if (opened.result != OpenResult::kOpen) {
      Report(movedAs + ", but a new one cannot be made (" + opened.reason + "); " + kNotSaved);
      return;
    }
    Report(movedAs + " and a new one was started");
  }
  switch (opened.result) {
    case OpenResult::kInUse:
      Report(file + " is in use by another running copy of the game; " + kNotSaved);
      notice_ = "Open in another window: progress here is not saved";
      return;
    case OpenResult::kReadOnly:
      // The stored values are still shown, but `saving_` is not set, so changes to them stay in
      // memory.
      values_ = std::move(opened.values);
      Report(file + " is read-only (" + opened.reason + "); " + kNotSaved);
      notice_ = "The save file is read-only: progress is not saved";
      return;
    case OpenResult::kCannotOpen:
    case OpenResult::kUnreadable:
      Report(file + " cannot be opened (" + opened.reason + "); " + kNotSaved);
      return;
    case OpenResult::kOpen:
      break;
  }
  file_ = std::move(opened.file);
  saving_ = true;
  notice_.clear();
  values_ = std::move(opened.values);
  for (const std::string& problem : opened.skipped)
    Report(file + ": " + problem + "; it is ignored");
}

// The queue keeps only the last value per key: with 5 stored, setting 7 and then 8 leaves a single
// write of 8.
void SqliteStore::Set(const std::string& key, int value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (!added) {
    // Writing what the store already holds leaves nothing to commit.
    if (it->second == value) return;
    it->second = value;
  }
  if (saving_) pending_[key] = value;
  changedSinceTry_ = true;
}

int SqliteStore::Get(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SqliteStore::Has(const std::string& key) const {
  return values_.count(key) != 0;
}

void SqliteStore::Clear() {
  values_.clear();
  // Changes queued before the clear must go, because the transaction deletes the rows first and
  // would then write them back.
  pending_.clear();
  // Also removes rows that were ignored at open.
  clearPending_ = saving_;
  changedSinceTry_ = true;
}

std::map<std::string, int> SqliteStore::All() const {
  return values_;
}

void SqliteStore::Commit() {
  if (!saving_ || (pending_.empty() && !clearPending_ && !settlePending_)) return;
  // While saving fails, Commit may be called every frame without hammering the disk: unchanged
  // data is tried again after a second, but a new change is tried at once.
  if (failing_) {
    auto now = std::chrono::steady_clock::now();
    if (!changedSinceTry_ && now - lastTry_ < std::chrono::seconds(1)) return;
    lastTry_ = now;
  }
  // Reset before the attempt, so that after a failure only a later Set or Clear skips the wait.
  changedSinceTry_ = false;
  if (std::string line = Write(); !line.empty()) {
    Fail(line);
    return;
  }
  if (failing_) {
    failing_ = false;
    notice_.clear();
    Report("Progress is saved to " + Quoted(path_) + " again");
  }
}

std::string SqliteStore::Write() {
  // On a removed or renamed file, writes would still succeed through the open connection but never
  // appear at `path_`.
  if (file_ && file_->Moved()) {
    file_.reset();
    Report("Save file " + Quoted(path_) +
           " was removed or renamed while the game ran; the progress goes to a new one");
  }
  if (!file_) {
    sqlite::Opened opened = sqlite::OpenSaveFile(path_);
    if (opened.result != OpenResult::kOpen) {
      return "Progress cannot be saved: a new save file " + Quoted(path_) + " cannot be made (" +
             opened.reason + "); the game keeps it in memory and tries again";
    }
    // From here on a failure leaves `file_` open, and the next try goes straight to writing.
    file_ = std::move(opened.file);
    // The new file holds none of this run's progress: all of it is written.
    clearPending_ = true;
    // Together with the clear, this replaces whatever rows the file at `path_` already had with
    // the values in memory.
    pending_ = values_;
  }
  const std::string failed = "Progress cannot be saved to " + Quoted(path_) + " (";
  const std::string retried = "); the game keeps it in memory and tries again";
  if (!pending_.empty() || clearPending_) {
    if (std::string reason = file_->Write(clearPending_, pending_); !reason.empty())
      return failed + reason + retried;
    // Emptied only once the transaction is through, so a failed write is repeated whole.
    pending_.clear();
    clearPending_ = false;
    unsettled_ = true;
  }
  // A checkpoint is needed only if something was committed since the last one. If it fails, the
  // queue is already empty but `settlePending_` stays set, so the next try repeats the checkpoint
  // alone.
  if (settlePending_ && unsettled_) {
    if (std::string reason = file_->Checkpoint(); !reason.empty()) return failed + reason + retried;
    unsettled_ = false;
  }
  settlePending_ = false;
  return {};
}

SqliteStore::Check SqliteStore::CheckFile(const std::string& path) {
  sqlite::FileCheck checked = sqlite::CheckSaveFile(path);
  return {checked.ok, std::move(checked.verdict), std::move(checked.values)};
}

void SqliteStore::Fail(const std::string& line) {
  lastTry_ = std::chrono::steady_clock::now();
  // One failure, one report: later failed tries only move `lastTry_`, until Commit succeeds and
  // reports the recovery.
  if (failing_) return;
  failing_ = true;
  notice_ = kNotSavedNotice;
  Report(line);
}

void SqliteStore::Report(const std::string& line) const {
  if (!onError_) return;
  // SQLite's messages may quote bytes of a damaged file: the line stays one line.
  std::string one = line;
  // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from counting as negative
  // and being blanked.
  for (char& c : one)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  onError_(one);
}

}  // namespace eng
