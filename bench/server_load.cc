// The reference server under load: 50 clients, each on its own kept-alive HTTPS connection, posting
// game-mode scores and reading that board and the total board for a minute (or the seconds given as the
// first argument; "--postgres" keeps the boards on a throwaway PostgreSQL cluster). Prints requests per
// second, the 50th and 99th percentile of the answer times, the errors and the process's peak RSS (the
// server and its clients together). Not part of the test command: it runs for a minute.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/seeding.h"
#include "server/setting_names.h"
#include "tests/support/postgres_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 50;

// Finds the VmHWM line of Linux's process status and parses the number after its six-character
// label; stol skips the blanks and stops at the unit, so "VmHWM:  20480 kB" gives 20480. Without
// such a line the result is -1, which the division by 1024 in the report turns into 0.
long PeakRssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tapline;
  int seconds = 60;
  bool postgres = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--postgres") == 0) {
      postgres = true;
    } else {
      // Anything but "--postgres" is taken as the seconds. atoi gives 0 for text that is no
      // number, and the lower bound makes that 1.
      seconds = std::max(1, std::atoi(argv[i]));
    }
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tapline-server-load";
  // The folder's name is the same on every run, so what an earlier run left is cleared before the
  // database and certificate are made.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Declared ahead of the stores, so the cluster is destroyed after those that use it.
  std::unique_ptr<testing::PostgresCluster> cluster;
  std::string connection;
  if (postgres) {
    cluster = std::make_unique<testing::PostgresCluster>();
    if (!cluster->Available()) {
      std::fprintf(stderr, "no PostgreSQL cluster: %s\n", cluster->Reason().c_str());
      return 1;
    }
    connection = cluster->NewDatabase();
  }
  // Called once for each of the three stores, so each gets its own handle on the same database.
  const auto open = [&] {
    return postgres ? server::OpenPostgres(connection) : server::OpenSqlite(folder / "server.db");
  };
  server::Store store(open());
  server::Seed(store, TAPLINE_SERVER_SEED_DIR);
  // Has to come before the tokens are read below, since those settings are dereferenced without a
  // check.
  server::EnsureSecrets(store);
  const server::CertificateFiles certificate = server::GenerateCertificate(folder);
  server::GameServer server(store, std::make_shared<server::BoardStore>(open()),
                            std::make_shared<server::BackupStore>(open()), certificate);
  // Port 0 asks the system for a free one. Binding happens before the serving thread starts, so
  // the clients can be given the real number.
  const int port = server.Bind(0);
  std::thread serving([&] { server.Serve(); });
  const std::string clientToken = *store.Setting(server::setting::kClientToken);
  const std::string boardToken = *store.Setting(server::setting::kSongLeaderboardToken);

  std::atomic<bool> done{false};
  std::atomic<long> errors{0};
  std::mutex mutex;
  std::vector<double> millis;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    // The client number is captured by value because the loop variable changes while the threads
    // run; the rest is shared by reference and outlives the join.
    clients.emplace_back([&, c] {
      httplib::SSLClient client("localhost", port);
      // The server's own certificate serves as the trusted root, so verification stays on without
      // a system authority.
      client.set_ca_cert_path(certificate.certificate.c_str());
      client.enable_server_certificate_verification(true);
      client.set_keep_alive(true);
      // Times are kept per thread and merged under the mutex at the end, so clients do not wait on
      // one another while measuring.
      std::vector<double> own;
      for (long n = 0; !done; ++n) {
        const auto start = Clock::now();
        const auto send = [&]() -> httplib::Result {
          // Each client cycles through a post and two reads. The score is n itself, so one client
          // posts 0, 3, 6 and so on, always rising.
          switch (n % 3) {
            case 0: {
              const nlohmann::json post = {{"gameModeName", "StoryMode"},
                                           {"gameMode", 1},
                                           {"player",
                                            {{"name", "Load Client"},
                                             {"playerId", "load-" + std::to_string(c)},
                                             {"gamePackageId", "app"},
                                             {"avatarId", ""}}},
                                           {"score", n}};
              return client.Post("/leaderboard/player", {{"cloudToken", clientToken}}, post.dump(),
                                 "application/json");
            }
            case 1:
              return client.Get("/leaderboard/?gameModeName=StoryMode", {{"cloudToken", clientToken}});
            default:
              return client.Get("/songLeaderboard/leaderboard?leaderboardKey=mode_StoryMode&deviceId=load-" +
                                    std::to_string(c) + "&top=100&before=2",
                                {{"cloudToken", boardToken}});
          }
        };
        const httplib::Result answer = send();
        // A failed connection gives an empty result, which must be tested before the status.
        // Failed requests still add their time to the percentiles and the request count.
        if (!answer || answer->status != 200) ++errors;
        own.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      std::lock_guard lock(mutex);
      millis.insert(millis.end(), own.begin(), own.end());
    });
  }
  const auto begun = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  done = true;
  for (std::thread& client : clients) client.join();
  // Taken after the join, so requests still in flight when the time ran out count in both the
  // total and the elapsed time.
  const double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();
  // The clients have finished by now; Stop lets Serve return, without which the join would wait
  // forever.
  server.Stop();
  serving.join();
  std::sort(millis.begin(), millis.end());
  // Needs the sorted list and rounds the index down: with 1,000 times, a share of 0.99 gives
  // 989.01 and picks index 989. An empty list gives 0.
  const auto at = [&](double share) {
    return millis.empty() ? 0 : millis[static_cast<size_t>(share * (millis.size() - 1))];
  };
  std::printf(
      "%s, %d clients, %.0f s: %zu requests, %.0f req/s, p50 %.2f ms, p99 %.2f ms, %ld errors, peak RSS %ld "
      "MiB\n",
      postgres ? "PostgreSQL" : "SQLite", kClients, elapsed, millis.size(), millis.size() / elapsed, at(0.5),
      at(0.99), errors.load(), PeakRssKiB() / 1024);
  std::filesystem::remove_all(folder);
  return 0;
}
