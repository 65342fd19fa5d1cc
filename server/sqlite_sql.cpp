/*
 * Runs the store's statements on one SQLite database file. Opening sets the waiting time and the
 * journal; after that each Run prepares a statement, binds its values, steps through the rows and
 * finalizes it. Errors go through Fail, which sorts them into the exceptions that the store tells
 * apart: a conflict to retry, a store that is down, or anything else.
 */
#include "server/sql.h"

#include <sqlite3.h>

#include "server/store.h"

namespace quintet::server {
namespace {

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) {
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // once; the pool lends it to one caller at a time.
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // A failed open usually still leaves a handle, which holds the message and must be closed.
      // It is null only when SQLite could not allocate it.
      std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("the store " + path + " cannot be opened: " + why);
    }
    // Waits up to 10 seconds for another connection's lock before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 10'000);
    // Each acknowledged game is on disk before its answer leaves.
    Run("PRAGMA journal_mode = WAL", {});
    Run("PRAGMA synchronous = FULL", {});
  }
  ~SqliteConnection() override { sqlite3_close(db_); }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail();
    // Finalizes on return and on throw. Fail reads the error message before the unwinding gets
    // here.
    struct Finalize {
      sqlite3_stmt* st;
      ~Finalize() { sqlite3_finalize(st); }
    } finalize{st};
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers parameters from 1.
      int at = static_cast<int>(i + 1);
      const SqlValue& v = params[i];
      if (auto* n = std::get_if<int64_t>(&v))
        sqlite3_bind_int64(st, at, *n);
      else if (auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_blob(st, at, std::get<Bytes>(v).data.data(),
                          static_cast<int>(std::get<Bytes>(v).data.size()), SQLITE_TRANSIENT);
    }
    std::vector<SqlRow> rows;
    for (;;) {
      int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail();
      SqlRow row;
      for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL) {
          row.emplace_back();
          continue;
        }
        // The value is fetched before its size is asked, because reading a number as text converts
        // it and sets the byte count.
        const void* data = sqlite3_column_type(st, c) == SQLITE_BLOB ? sqlite3_column_blob(st, c)
                                                                     : sqlite3_column_text(st, c);
        row.emplace_back(std::string(static_cast<const char*>(data),
                                     static_cast<size_t>(sqlite3_column_bytes(st, c))));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  // Takes the write lock at once, so no other writer can come between a submission's checks and
  // its inserts.
  const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }
  const char* LockRow() const override { return ""; }
  // AUTOINCREMENT does not reuse numbers, so a later game has the higher one, which ties in rank
  // rely on.
  const char* SerialKey() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
  const char* BytesType() const override { return "BLOB"; }

 private:
  [[noreturn]] void Fail() {
    int code = sqlite3_extended_errcode(db_);
    std::string why = sqlite3_errmsg(db_);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
      throw SqlConflict(why);
    // The low byte of an extended code is its primary code: 517, SQLITE_BUSY_SNAPSHOT, gives 5,
    // SQLITE_BUSY.
    int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
        primary == SQLITE_FULL || primary == SQLITE_CANTOPEN)
      throw StoreDown("the SQLite store: " + why);
    throw std::runtime_error("the SQLite store: " + why);
  }
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> ConnectSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace quintet::server
