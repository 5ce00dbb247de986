/*
 * Runs a private PostgreSQL server in a temporary folder for as long as the object lives. The
 * constructor does the whole setup in order: find the programs, sweep leftovers, make the folder,
 * initialise, start. A step that fails sets `reason_` and returns with `running_` still unset. The
 * destructor relies on `folder_` and `running_` to undo just what was reached, and clients connect
 * through a socket in that same folder.
 */
#include "tests/support/postgres_cluster.h"

#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "server/sql_connection.h"

namespace tapline::testing {
namespace {

// "tapline-pg-<owner's pid>-XXXXXX": the folder names the process it belongs to from its first moment.
constexpr const char* kFolderPrefix = "tapline-pg-";

// The newest installed server's programs folder; empty when there is none.
std::filesystem::path FindBinFolder() {
  std::filesystem::path best;
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception, so `best`
  // stays empty.
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const std::filesystem::path bin = version.path() / "bin";
    if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
        (best.empty() || version.path().filename().string() > best.parent_path().filename().string()))
      best = bin;
  }
  return best;
}

// Runs the program with its arguments (no shell), its output into `log`; true when it exits with 0.
bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    std::FILE* out = std::fopen(log.c_str(), "a");
    if (out) {
      dup2(fileno(out), STDOUT_FILENO);
      dup2(fileno(out), STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and 127 makes Run return false.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait; without the retry, `status` would be read before the child
  // had ended.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The command line, run as "nobody" through runuser when asked.
std::vector<std::string> As(bool nobody, std::vector<std::string> command) {
  if (!nobody) return command;
  command.insert(command.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
  return command;
}

bool ProcessAlive(pid_t pid) {
  // Signal 0 only tests for existence, and EPERM means the process exists under another user. Zero
  // and negative ids are ruled out because kill would address process groups.
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// Clusters of runs that ended without stopping theirs (a crash, a kill).
void RemoveAbandoned(const std::filesystem::path& bin, bool nobody) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kFolderPrefix)) continue;
    // atol stops at the dash, so "tapline-pg-4242-abc123" gives 4242. A name without a number
    // gives 0, which counts as dead.
    const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + std::strlen(kFolderPrefix)));
    if (ProcessAlive(owner)) continue;
    const std::filesystem::path data = entry.path() / "data";
    // A server may still be running on these files, so it is stopped, and waited for, before they
    // are removed.
    if (std::filesystem::exists(data / "postmaster.pid"))
      Run(As(nobody, {(bin / "pg_ctl").string(), "-D", data.string(), "-m", "immediate", "-w", "stop"}),
          "/dev/null");
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace

PostgresCluster::PostgresCluster() {
  bin_ = FindBinFolder();
  if (bin_.empty()) {
    reason_ = "no PostgreSQL server is installed (initdb and pg_ctl under /usr/lib/postgresql)";
    return;
  }
  // initdb refuses to run as root, so under root the server programs run as "nobody".
  asNobody_ = geteuid() == 0;
  const passwd* nobody = asNobody_ ? getpwnam("nobody") : nullptr;
  if (asNobody_ && (!nobody || !std::filesystem::exists("/usr/sbin/runuser"))) {
    reason_ = "running as root, and there is no user \"nobody\" or no runuser to start initdb as";
    return;
  }
  RemoveAbandoned(bin_, asNobody_);
  std::string pattern =
      (std::filesystem::temp_directory_path() / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX"))
          .string();
  // mkdtemp writes the final name over the X's in `pattern`, which is why `folder_` is taken from
  // it only afterwards.
  if (!mkdtemp(pattern.data())) {
    reason_ = "cannot make a folder for the cluster";
    return;
  }
  folder_ = pattern;
  const std::filesystem::path data = folder_ / "data";
  const std::filesystem::path log = folder_ / "log";
  std::filesystem::create_directory(data);
  std::ofstream(log).close();
  // mkdtemp leaves the folder open to its owner alone, so "nobody" must own it to reach the data
  // and log and to create the socket there.
  if (asNobody_) {
    for (const std::filesystem::path& path : {folder_, data, log})
      if (chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        reason_ = "cannot hand the cluster's folder to \"nobody\"";
        return;
      }
  }
  if (!Run(As(asNobody_, {(bin_ / "initdb").string(), "-D", data.string(), "-A", "trust", "-U", "postgres",
                          "--no-locale", "-E", "UTF8", "--no-sync"}),
           log)) {
    reason_ = "initdb failed (see " + log.string() + ")";
    return;
  }
  // -k puts the server's socket in the folder that Connection names as host.
  const std::string settings = "-k " + folder_.string() + " -c listen_addresses='' -c fsync=off";
  if (!Run(As(asNobody_, {(bin_ / "pg_ctl").string(), "-D", data.string(), "-l", log.string(), "-o", settings,
                          "-w", "start"}),
           log)) {
    reason_ = "pg_ctl could not start the cluster (see " + log.string() + ")";
    return;
  }
  running_ = true;
}

PostgresCluster::~PostgresCluster() {
  if (folder_.empty()) return;
  if (running_)
    Run(As(asNobody_,
           {(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"}),
        "/dev/null");
  std::error_code error;
  // The error code overload reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(folder_, error);
}

std::string PostgresCluster::Connection(const std::string& database) const {
  // libpq takes a host that begins with a slash as a socket directory.
  return "host=" + folder_.string() + " user=postgres dbname=" + database;
}

std::string PostgresCluster::NewDatabase() {
  // Counting up first gives boards1, boards2 and so on, so no name repeats within one cluster.
  const std::string name = "boards" + std::to_string(++databases_);
  server::OpenPostgres(Connection("postgres"))->Script("CREATE DATABASE " + name);
  return Connection(name);
}

}  // namespace tapline::testing
