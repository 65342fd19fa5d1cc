// A plain connection that runs SQL on a file, for tests and tools that need to
// make or hold a file the way another program would. The game never uses it.
#pragma once

#include <string>

struct sqlite3;

namespace eng::sqlite {

class SqlSession {
 public:
  explicit SqlSession(const std::string& path);
  ~SqlSession();
  SqlSession(const SqlSession&) = delete;
  SqlSession& operator=(const SqlSession&) = delete;

  // Runs every statement of `sql`; returns an empty string, or the error.
  std::string Run(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

}  // namespace eng::sqlite
