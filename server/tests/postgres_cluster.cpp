/*
 * Drives initdb and pg_ctl through the shell to give a test its own PostgreSQL under /tmp. Start
 * creates the folder, runs initdb there and ends in Restart; the folder name it sets is what later
 * commands, the connection string and the destructor work from. Failures travel as text, with an
 * empty string for success.
 */
#include "server/tests/postgres_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quintet::server::test {
namespace fs = std::filesystem;

std::string PostgresCluster::Binaries() {
  for (const char* dir : {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin"})
    if (fs::exists(std::string(dir) + "/initdb") && fs::exists(std::string(dir) + "/pg_ctl"))
      return dir;
  return "";
}

std::string PostgresCluster::Run(const std::string& command) const {
  std::string line = asPostgres_ ? "runuser -u postgres -- " + command : command;
  line += " >>" + folder_ + "/commands.log 2>&1";
  return std::system(line.c_str()) == 0 ? "" : "failed: " + command;
}

std::string PostgresCluster::Start() {
  std::string bin = Binaries();
  if (bin.empty()) return "PostgreSQL's initdb and pg_ctl are not installed";
  // Named by process id, so test processes running side by side stay apart, but one process can
  // hold only one cluster at a time.
  folder_ = "/tmp/quintet-pg-" + std::to_string(getpid());
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  asPostgres_ = geteuid() == 0;
  if (asPostgres_) {
    passwd* pw = getpwnam("postgres");
    if (!pw) return "running as root, and there is no postgres user to run PostgreSQL as";
    if (chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) return "cannot give the folder over";
  }
  if (std::string e = Run(bin + "/initdb -D " + folder_ + "/data -U postgres -A trust --no-sync");
      !e.empty())
    return e + " (see " + folder_ + "/commands.log)";
  return Restart();
}

std::string PostgresCluster::Restart() {
  // The empty listen_addresses turns TCP off, leaving the socket that -k puts in the folder.
  std::string options = "-k " + folder_ + " -c listen_addresses= -c fsync=off";
  std::string e = Run(Binaries() + "/pg_ctl -D " + folder_ + "/data -w -l " + folder_ +
                      "/server.log -o \"" + options + "\" start");
  return e.empty() ? "" : e + " (see " + folder_ + "/server.log)";
}

void PostgresCluster::Stop() {
  Run(Binaries() + "/pg_ctl -D " + folder_ + "/data -w -m fast stop");
}

PostgresCluster::~PostgresCluster() {
  // A cluster never started has nothing to stop or remove.
  if (folder_.empty()) return;
  Stop();
  fs::remove_all(folder_);
}

std::string PostgresCluster::Url() const {
  return "postgresql:///postgres?host=" + folder_ + "&user=postgres&connect_timeout=5";
}

}  // namespace quintet::server::test
