// The reference game server: seeds its store, makes its certificate, writes the game's deployment
// settings and serves HTTPS until SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "server/board_store.h"
#include "server/certificate.h"
#include "server/deployment_settings_file.h"
#include "server/game_server.h"
#include "server/seeding.h"
#include "server/server_options.h"
#include "server/store.h"

namespace {

int Run(const tapline::server::ServerOptions& options) {
  using namespace tapline::server;
  // The parent's end sends SIGTERM: before the signals are blocked it ends the process at once, after that
  // the waiter below takes it like any other.
  if (options.exitWithParent && ::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return 1;
  std::filesystem::create_directories(options.dataFolder);
  // Every table on the chosen engine: with PostgreSQL the data folder holds only the certificate and the
  // settings file.
  const auto connect = [&options] {
    return options.postgres ? OpenPostgres(*options.postgres) : OpenSqlite(options.DatabaseFile());
  };
  Store store(connect());
  if (options.seedFolder) Seed(store, *options.seedFolder);
  EnsureSecrets(store);
  const CertificateFiles certificate = GenerateCertificate(options.dataFolder);

  // The signals wait for a thread of their own; every thread started after this inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  auto boards = std::make_shared<BoardStore>(connect());
  auto backups = std::make_shared<BackupStore>(connect());
  GameServer server(store, std::move(boards), std::move(backups), certificate);
  const int port = server.Bind(options.port);
  if (port < 0) {
    std::fprintf(stderr, "tapline_server: cannot listen on port %d\n", options.port);
    return 1;
  }
  WriteDeploymentSettings(options.SettingsFile(), store,
                          {port, certificate.certificate, options.baseSettings});
  std::atomic<bool> finished{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    // A stop that comes before the server runs is lost, so it is repeated until the server has ended.
    while (!finished) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::fprintf(stderr, "tapline_server: settings written to %s\n", options.SettingsFile().c_str());
  std::printf("Serving https://localhost:%d\n", port);
  std::fflush(stdout);
  const bool served = server.Serve();
  finished = true;
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const tapline::server::ParsedOptions parsed =
      tapline::server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "tapline_server: %s\n%s\n", parsed.error.c_str(), tapline::server::kServerUsage);
    return 2;
  }
  try {
    return Run(*parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tapline_server: %s\n", e.what());
    return 1;
  }
}
