/*
 * Runs SQL statements on a PostgreSQL server through libpq, behind the SqlConnection interface.
 * ConnectPostgres only builds the object; Run opens the connection on first use, or resets it once
 * it has broken, sends the values apart from the statement and turns the result into rows.
 * Failures leave as SqlConflict, StoreDown or runtime_error. One PGconn is kept with no lock
 * around it, so callers must not run two statements at once.
 */
#include <libpq-fe.h>

#include <cstring>

#include "server/sql.h"
#include "server/store.h"

namespace quintet::server {
namespace {

constexpr Oid kByteaOid = 17;

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(std::string conninfo) : conninfo_(std::move(conninfo)) {}
  ~PostgresConnection() override { PQfinish(conn_); }

  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    Connect();
    // These strings own the bytes that `values` points into and must live until PQexecParams
    // returns. An empty text still has a non-null data(), so it goes as an empty value and not as
    // NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      if (auto* n = std::get_if<int64_t>(&params[i])) {
        texts[i] = std::to_string(*n);
      } else if (auto* s = std::get_if<std::string>(&params[i])) {
        texts[i] = *s;
      } else {
        texts[i] = std::get<Bytes>(params[i]).data;
        // Format 1 is binary: the bytes go by their length, zeros included. The other values keep
        // format 0, text, which ends at its terminating zero.
        formats[i] = 1;
      }
      values[i] = texts[i].data();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    PGresult* r = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr,
                               values.data(), lengths.data(), formats.data(), 0);
    // Frees the result on each way out, also when Fail throws.
    struct Clear {
      PGresult* r;
      ~Clear() { PQclear(r); }
    } clear{r};
    ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(r);
    std::vector<SqlRow> rows;
    for (int t = 0, n = PQntuples(r); t < n; ++t) {
      SqlRow row;
      for (int c = 0, m = PQnfields(r); c < m; ++c) {
        // PQgetvalue gives an empty string for a NULL, so the NULL has to be asked for first.
        if (PQgetisnull(r, t, c)) {
          row.emplace_back();
        } else if (PQftype(r, c) == kByteaOid) {
          // The results are asked for as text, so a BYTEA arrives escaped. The decoded bytes may
          // hold zeros, hence the explicit size.
          size_t size = 0;
          unsigned char* bytes =
              PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, t, c)), &size);
          if (!bytes) throw std::runtime_error("the PostgreSQL store: no memory for a replay");
          row.emplace_back(std::string(reinterpret_cast<char*>(bytes), size));
          PQfreemem(bytes);
        } else {
          row.emplace_back(std::string(PQgetvalue(r, t, c), PQgetlength(r, t, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  const char* BeginWrite() const override { return "BEGIN"; }
  const char* LockRow() const override { return " FOR UPDATE"; }
  const char* SerialKey() const override { return "BIGSERIAL PRIMARY KEY"; }
  const char* BytesType() const override { return "BYTEA"; }

 private:
  void Connect() {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
    if (conn_)
      PQreset(conn_);
    else
      conn_ = PQconnectdb(conninfo_.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      std::string why = conn_ ? PQerrorMessage(conn_) : "no memory";
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      for (char& c : why)
        if (c == '\n') c = ' ';
      throw StoreDown("the PostgreSQL store cannot be reached: " + why);
    }
  }
  [[noreturn]] void Fail(PGresult* r) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string why = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    if (state && std::strcmp(state, "23505") == 0) throw SqlConflict(why);
    // An error without an SQLSTATE did not come from the server, so it counts as down, as do the
    // classes 08 (connection) and 53 (resources) and the 57P codes. So 57P01, a shutdown, gives
    // StoreDown, while 42601, a syntax error, gives runtime_error.
    bool down = PQstatus(conn_) != CONNECTION_OK || !state || std::strncmp(state, "08", 2) == 0 ||
                std::strncmp(state, "57P", 3) == 0 || std::strncmp(state, "53", 2) == 0;
    if (down) throw StoreDown("the PostgreSQL store: " + why);
    throw std::runtime_error("the PostgreSQL store: " + why);
  }
  std::string conninfo_;
  PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> ConnectPostgres(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

}  // namespace quintet::server
