#pragma once

#include <filesystem>
#include <string>

namespace tapline::testing {

// A throwaway PostgreSQL cluster for the board store's tests and benchmarks: initdb into a fresh folder
// under the temporary directory, the server started on a Unix socket in that folder (no TCP port), and
// stopped and removed when this goes. initdb refuses root, so under root the cluster runs as "nobody".
// A cluster an earlier run left behind (its owner gone) is stopped and removed when the next one starts.
// Where initdb and pg_ctl are missing or cannot run, the cluster is not available and says why.
class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool Available() const { return running_; }
  const std::string& Reason() const { return reason_; }
  // The connection text of a new, empty database of the cluster.
  std::string NewDatabase();

 private:
  std::string Connection(const std::string& database) const;

  std::filesystem::path bin_;
  std::filesystem::path folder_;
  bool asNobody_ = false;
  bool running_ = false;
  int databases_ = 0;
  std::string reason_;
};

}  // namespace tapline::testing
