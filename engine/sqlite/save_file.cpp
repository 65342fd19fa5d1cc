#include "engine/sqlite/save_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>
#include <thread>

#include "engine/quote.h"
#include "engine/sqlite/read_only_copy.h"

namespace eng::sqlite {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";
// The same table as SQLite keeps it in the file's schema.
constexpr const char* kTableInSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";

// Which failures mean "someone else has the file", which mean "the bytes are not
// a save file", and which mean neither (then the file must be left alone).
OpenResult Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenResult::kInUse;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // the table is not the one this game writes
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return OpenResult::kUnreadable;
    case SQLITE_IOERR:
      return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ ? OpenResult::kUnreadable
                                                                      : OpenResult::kCannotOpen;
    default:
      return OpenResult::kCannotOpen;
  }
}

// Why the file's table "prefs" is not the one this game writes, or "" when it is
// (or there is none yet). A damaged schema can still parse, as a table that takes
// none of the rows and refuses every write.
std::string ForeignTable(sqlite3* db) {
  sqlite3_stmt* find = nullptr;
  std::string why;
  if (sqlite3_prepare_v2(db,
                         "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                         -1, &find, nullptr) == SQLITE_OK &&
      sqlite3_step(find) == SQLITE_ROW) {
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
    if (!sql || std::strcmp(sql, kTableInSchema) != 0)
      why = "its table \"prefs\" is not the one this game writes";
  }
  sqlite3_finalize(find);
  return why;
}

std::string ErrorText(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  // The system's error is kept from the last failure that had one: only these have it.
  const int code = sqlite3_errcode(db) & 0xff;
  const int err = sqlite3_system_errno(db);
  if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && err != 0) {
    text += std::string(": ") + std::strerror(err);
  }
  return text;
}

// Adds the row to `values`, or says why it cannot be taken.
std::string TakeRow(sqlite3_stmt* row, std::map<std::string, int>& values) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) return "a row has no key";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  std::string holds = "key " + eng::Quote(key) + " holds ";
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(row, 1);
      if (value < INT_MIN || value > INT_MAX) {
        return holds + std::to_string(value) + ", outside the 32-bit range";
      }
      values[key] = static_cast<int>(value);
      return {};
    }
    case SQLITE_FLOAT:
      return holds + "a fraction, not a whole number";
    case SQLITE_TEXT:
      return holds + "text, not a number";
    case SQLITE_BLOB:
      return holds + "raw bytes, not a number";
    default:
      return holds + "no value";
  }
}

}  // namespace

SaveFile::~SaveFile() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, clear_, upsert_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

int SaveFile::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = ErrorText(db_);
  return rc;
}

int SaveFile::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    rc = SQLITE_OK;
  } else {
    error_ = ErrorText(db_);
  }
  sqlite3_reset(statement);
  return rc;
}

int SaveFile::Verify(const std::string& path, std::string* verdict) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(3)", -1, &check, nullptr);
  verdict->clear();
  while (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
    if (!verdict->empty()) *verdict += "; ";
    *verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  }
  if (rc == SQLITE_OK) rc = sqlite3_finalize(check);
  if (rc != SQLITE_OK) {
    error_ = ErrorText(db_);
    return rc;
  }
  if (*verdict != "ok") {
    const std::string noise = "*** in database main ***\n";
    if (verdict->rfind(noise, 0) == 0) verdict->erase(0, noise.size());
    for (char& c : *verdict) c = c == '\n' ? ' ' : c;
    *verdict = "the integrity check failed: " + *verdict;
    return SQLITE_OK;
  }

  // SQLite writes whole pages only. A file cut inside its last page still passes
  // the check, with the rows of the lost bytes silently gone or changed.
  sqlite3_stmt* pageSize = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &pageSize, nullptr);
  sqlite3_int64 page = 0;
  if (rc == SQLITE_OK && sqlite3_step(pageSize) == SQLITE_ROW)
    page = sqlite3_column_int64(pageSize, 0);
  if (rc == SQLITE_OK) rc = sqlite3_finalize(pageSize);
  if (rc != SQLITE_OK) {
    error_ = ErrorText(db_);
    return rc;
  }
  struct stat info;
  if (page > 0 && stat(path.c_str(), &info) == 0 && info.st_size % page != 0) {
    *verdict = "the file is cut short: " + std::to_string(info.st_size) +
               " bytes, not a whole number of " + std::to_string(page) + "-byte pages";
  }
  return SQLITE_OK;
}

int SaveFile::Load(std::map<std::string, int>* values, std::vector<std::string>* skipped) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (std::string problem = TakeRow(select, *values); !problem.empty()) {
      skipped->push_back(problem);
    }
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) error_ = ErrorText(db_);
  sqlite3_finalize(select);
  return rc;
}

int SaveFile::Prepare() {
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&clear_, "DELETE FROM prefs"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
  };
  for (auto& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
    if (rc != SQLITE_OK) {
      error_ = ErrorText(db_);
      return rc;
    }
  }
  return SQLITE_OK;
}

Opened OpenOnce(const std::string& path) {
  Opened out;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    out.reason = db ? ErrorText(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return out;
  }
  sqlite3_extended_result_codes(db, 1);
  std::unique_ptr<SaveFile> file(new SaveFile(db));

  // The exclusive lock is taken by the first read and held until the file is
  // closed, so a second copy of the game finds the file busy. With it the
  // journal's index lives in memory: no shared-memory file beside the save.
  rc = file->Exec("PRAGMA locking_mode = EXCLUSIVE");
  // The check runs before anything is written, so that a damaged file keeps
  // every byte it had.
  std::string verdict;
  if (rc == SQLITE_OK) rc = file->Verify(path, &verdict);
  if (rc == SQLITE_OK && verdict != "ok") {
    file->error_ = verdict;
    rc = SQLITE_CORRUPT;
  }
  // A header that asks for a newer writer (byte 18 above 2) makes SQLite open the
  // file for reading only, and then every commit fails: such bytes are no save file
  // this game can keep. A file the system will not let us write is not one of them.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1 && access(path.c_str(), W_OK) == 0) {
    file->error_ = "its header asks for a newer version of SQLite to write it";
    rc = SQLITE_CORRUPT;
  }
  if (rc == SQLITE_OK) {
    if (std::string why = ForeignTable(db); !why.empty()) {
      file->error_ = why;
      rc = SQLITE_CORRUPT;
    }
  }
  // In the write-ahead journal a commit has reached the operating system once it
  // returns: a killed process loses none, and the file always stands as of a whole
  // commit. The normal sync level waits for the disk only at checkpoints, which
  // keeps a frame's commit to some 25 us instead of a disk flush per frame; a power
  // cut may roll back the last commits, never corrupt the file.
  //
  // The journal is folded back into the file at every point the game marks as
  // durable (Checkpoint), and after ten pages at the latest, so that it stays
  // under 64 KB and a nearly full disk is not filled by it.
  if (rc == SQLITE_OK) rc = file->Exec("PRAGMA journal_mode = WAL");
  if (rc == SQLITE_OK) rc = file->Exec("PRAGMA synchronous = NORMAL");
  if (rc == SQLITE_OK) rc = file->Exec("PRAGMA wal_autocheckpoint = 10");
  if (rc == SQLITE_OK) rc = file->Exec("PRAGMA journal_size_limit = 65536");
  if (rc == SQLITE_OK) rc = file->Exec("BEGIN EXCLUSIVE");
  if (rc == SQLITE_OK) rc = file->Exec(kCreateTable);
  if (rc == SQLITE_OK) rc = file->Load(&out.values, &out.skipped);
  if (rc == SQLITE_OK) rc = file->Exec("COMMIT");
  if (rc == SQLITE_OK) rc = file->Prepare();
  if (rc != SQLITE_OK) {
    out.result = Classify(rc);
    out.reason = file->error_;
    out.values.clear();
    out.skipped.clear();
    // Closing must not fold a journal into bytes that could not be read.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return out;
  }
  out.result = OpenResult::kOpen;
  out.file = std::move(file);
  return out;
}

Opened OpenSaveFile(const std::string& path, bool waitForLock) {
  Opened out;
  struct stat info;
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    out.reason =
        S_ISDIR(info.st_mode) ? "it is a folder, not a regular file" : "it is not a regular file";
    return out;
  }
  // SQLite would open a file it may not write for reading only, and then fail at
  // the first lock with a misleading "Bad file descriptor".
  if (exists) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
      return ReadOnlyCopy(path, std::strerror(errno));
    if (fd >= 0) close(fd);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::minstd_rand jitter(static_cast<unsigned>(getpid()));
  for (;;) {
    out = OpenOnce(path);
    // Such as a folder where the journal cannot be made: the player still sees the save.
    if (out.result == OpenResult::kCannotOpen && exists) return ReadOnlyCopy(path, out.reason);
    if (out.result != OpenResult::kInUse || !waitForLock ||
        std::chrono::steady_clock::now() >= deadline)
      return out;
    // Both copies let go before trying again, at different moments.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 40));
  }
}

FileCheck CheckSaveFile(const std::string& path) {
  FileCheck out;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    out.verdict = db ? ErrorText(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return out;
  }
  std::unique_ptr<SaveFile> file(new SaveFile(db));
  rc = file->Verify(path, &out.verdict);
  if (rc == SQLITE_OK && out.verdict == "ok") rc = file->Load(&out.values, &out.skipped);
  if (rc != SQLITE_OK) out.verdict = file->error_;
  out.ok = rc == SQLITE_OK && out.verdict == "ok";
  return out;
}

std::string SaveFile::Write(bool clearFirst, const std::map<std::string, int>& changes) {
  int rc = Step(begin_);
  if (rc == SQLITE_OK && clearFirst) rc = Step(clear_);
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    // Keys are always bound, never written into the statement.
    sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, it->second);
    rc = Step(upsert_);
  }
  if (rc == SQLITE_OK) rc = Step(commit_);
  if (rc == SQLITE_OK) return {};
  std::string reason = error_;
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  return reason;
}

std::string SaveFile::Checkpoint() {
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK ? std::string() : ErrorText(db_);
}

bool SaveFile::Moved() const {
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

}  // namespace eng::sqlite
