/*
 * Holds one connection for its lifetime; an open that failed is remembered, and Run then returns
 * that message without running anything.
 */
#include "engine/sqlite/sql_session.h"

#include <sqlite3.h>

namespace eng::sqlite {

SqlSession::SqlSession(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) openError_ = sqlite3_errmsg(db_);
}

SqlSession::~SqlSession() {
  sqlite3_close(db_);
}

std::string SqlSession::Run(const std::string& sql) {
  if (!openError_.empty()) return openError_;
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return {};
  std::string text = error ? error : sqlite3_errmsg(db_);
  // SQLite allocated this message, so it is freed once `text` holds it.
  sqlite3_free(error);
  return text;
}

}  // namespace eng::sqlite
