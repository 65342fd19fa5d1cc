// One connection to a SQL database, as the store uses it: statements with bound
// parameters written $1, $2 ... (both SQLite and PostgreSQL read them so, when each
// first appears in order), and their rows as text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quintet::server {

// A value bound to a parameter: a number, a text, or bytes.
struct Bytes {
  std::string data;
};
using SqlValue = std::variant<int64_t, std::string, Bytes>;
using SqlRow = std::vector<std::optional<std::string>>;  // bytes come back as they are

// A unique constraint refused a row: another transaction kept the same thing.
struct SqlConflict : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs a statement and returns its rows. Throws StoreDown when the database
  // cannot be reached, SqlConflict for a unique constraint, runtime_error else.
  virtual std::vector<SqlRow> Run(const std::string& sql,
                                  const std::vector<SqlValue>& params = {}) = 0;
  // The statement that begins a transaction that writes.
  virtual const char* BeginWrite() const = 0;
  // What locks the rows a query reads until the transaction ends ("" where a
  // transaction that writes locks the whole database).
  virtual const char* LockRow() const = 0;
  // The type of a key that numbers itself, and of bytes.
  virtual const char* SerialKey() const = 0;
  virtual const char* BytesType() const = 0;
};

std::unique_ptr<SqlConnection> ConnectSqlite(const std::string& path);
std::unique_ptr<SqlConnection> ConnectPostgres(const std::string& conninfo);

}  // namespace quintet::server
