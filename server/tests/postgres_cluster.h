// A PostgreSQL cluster of a test's own: made with initdb in a temporary folder,
// listening only on a Unix socket there, stopped and removed at the end. initdb
// and postgres refuse to run as root, so as root they run as the `postgres` user.
#pragma once

#include <string>

namespace quintet::server::test {

class PostgresCluster {
 public:
  // Where the binaries are; "" when they are not installed.
  static std::string Binaries();
  // Makes and starts the cluster; "" or why it could not.
  std::string Start();
  // Stops the server (fast shutdown) and starts it again, keeping its data.
  void Stop();
  std::string Restart();
  ~PostgresCluster();
  // The connection string of its database.
  std::string Url() const;

 private:
  std::string Run(const std::string& command) const;
  std::string folder_;
  bool asPostgres_ = false;
};

}  // namespace quintet::server::test
