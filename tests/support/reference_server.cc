/*
 * Starts the server binary, or the serve script, as a child process, waits until it prints the
 * address it serves on, then opens database connections of its own beside the server's. The
 * child's output reaches a shared Output record through handlers run from the main thread's queue,
 * so the constructor's wait loop and LoggedLines drain that queue to see anything new. Stop and
 * Kill end the child and drop its handle, while the stores stay open. The stores exist only after
 * a successful start, so Data, Backups and whatever builds on them need Started() to be true
 * first.
 */
#include "tests/support/reference_server.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/main_thread_dispatcher.h"
#include "server/setting_names.h"
#include "tapline_test_paths.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {

// What the server printed, shared with the output handlers, which may outlive the fixture.
struct ReferenceServer::Output {
  // Empty until the serving line arrives, which is what the constructor waits on.
  std::string address;
  std::vector<std::string> errorLines;
  bool exited = false;
};

namespace {

constexpr auto kStartLimit = engine::testing::kAnswerLimit;
// The script first checks the packages and brings the build up to date.
constexpr auto kScriptStartLimit = std::chrono::minutes(5);
constexpr std::string_view kServingPrefix = "Serving ";
// A bounded log: the 201st line pushes out the first.
constexpr size_t kKeptErrorLines = 200;

}  // namespace

ReferenceServer::ReferenceServer(const std::filesystem::path& folder, Options options)
    : folder_(folder),
      settingsFile_(folder / "settings.json"),
      certificateFile_(folder / "certificate.pem"),
      output_(std::make_shared<Output>()) {
  std::vector<std::string> argv;
  if (options.byServeScript) {
    // The script's default build type and folder would be the project's, not this build's.
    argv = {"env",
            std::string("BUILD_DIR=") + TAPLINE_BUILD_DIR,
            std::string("BUILD_TYPE=") + TAPLINE_BUILD_TYPE,
            "bash",
            TAPLINE_SERVE_SCRIPT,
            "--data",
            folder.string(),
            "--port",
            std::to_string(options.port)};
  } else {
    argv = {TAPLINE_SERVER_BINARY,
            "--data",
            folder.string(),
            "--port",
            std::to_string(options.port),
            "--exit-with-parent",
            "--base-settings",
            TAPLINE_SHIPPED_SETTINGS};
    if (!options.seedFolder.empty()) argv.insert(argv.end(), {"--seed", options.seedFolder.string()});
  }
  // Appended after either command line, so the script and the binary get the option alike.
  if (options.postgres) argv.insert(argv.end(), {"--postgres", *options.postgres});
  std::shared_ptr<Output> output = output_;
  auto started = engine::ChildProcess::Start({
      .argv = argv,
      .onStderrLine =
          [output](const std::string& line) {
            output->errorLines.push_back(line);
            if (output->errorLines.size() > kKeptErrorLines)
              output->errorLines.erase(output->errorLines.begin());
          },
      .onStdoutLine =
          [output](const std::string& line) {
            if (line.starts_with(kServingPrefix)) output->address = line.substr(kServingPrefix.size());
          },
      .onExit = [output](int) { output->exited = true; },
  });
  if (!started) {
    error_ = started.ErrorMessage();
    return;
  }
  process_ = std::move(started).Value();
  // The lines arrive through the main thread's queue, drained here while no frame runs.
  const auto limit =
      std::chrono::steady_clock::now() + (options.byServeScript ? kScriptStartLimit : kStartLimit);
  // Watching `exited` as well ends the wait at once when the child dies early, rather than at the
  // time limit.
  while (output_->address.empty() && !output_->exited && std::chrono::steady_clock::now() < limit) {
    engine::MainThreadDispatcher::RunDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const size_t colon = output_->address.rfind(':');
  if (output_->address.empty() || colon == std::string::npos) {
    error_ = output_->exited ? "the server ended before serving" : "the server printed no address in time";
    const size_t last = output_->errorLines.size();
    // At most the last 20 lines: of 50 it starts at 30. The comparison keeps the unsigned
    // subtraction from wrapping when there are fewer.
    for (size_t i = last > 20 ? last - 20 : 0; i < last; ++i) error_ += "\n  " + output_->errorLines[i];
    // After a timeout the child may still be running. port_ keeps its -1, so Started() stays
    // false.
    Stop();
    return;
  }
  baseUrl_ = output_->address;
  // With port 0 asked for, the printed address is the only place the chosen port can be learnt
  // from.
  port_ = std::stoi(baseUrl_.substr(colon + 1));
  // Called once for each store, so the two never share a connection.
  const auto connect = [&] {
    return options.postgres ? server::OpenPostgres(*options.postgres)
                            : server::OpenSqlite(folder_ / "server.db");
  };
  store_ = std::make_unique<server::Store>(connect());
  backups_ = std::make_unique<server::BackupStore>(connect());
}

ReferenceServer::~ReferenceServer() {
  Stop();
}

void ReferenceServer::Stop() {
  // The handle is gone after the first Stop or Kill, so a later call, the destructor's included,
  // does nothing.
  if (!process_) return;
  process_->Terminate();
  process_->Wait();
  process_.reset();
}

void ReferenceServer::Kill() {
  if (!process_) return;
  ::kill(process_->Pid(), SIGKILL);
  process_->Wait();
  process_.reset();
}

std::string ReferenceServer::UrlAt(std::string_view host, std::string_view path) const {
  return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> ReferenceServer::LoggedLines() const {
  // Lines still waiting in the queue are delivered first, or the copy would miss them.
  engine::MainThreadDispatcher::RunDue();
  return output_->errorLines;
}

nlohmann::json ReferenceServer::Settings() const {
  std::ifstream in(settingsFile_);
  // Read afresh on each call. With exceptions turned off, a missing or malformed file gives a
  // discarded JSON value instead of a throw.
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

std::string ReferenceServer::Token(std::string_view service) const {
  // A service absent from the settings reads as null, and get<std::string>() throws on that rather
  // than giving an empty token.
  return Settings()["SERVICES"][std::string(service)]["token"].get<std::string>();
}

nlohmann::json ReferenceServer::Callback() const {
  return Settings()["CALLBACK"];
}

void ReferenceServer::SetCountry(std::string_view code) {
  Data().SetSetting(server::setting::kCountryCode, code);
}

void ReferenceServer::SaveBackup(std::string_view backupId, std::string_view deviceId,
                                 std::string_view entries) {
  std::vector<server::BackupRow> rows;
  // Malformed text throws here, unlike in Settings(). Absent members take the defaults:
  // {"key":"a"} becomes empty data, key "a" and type code 18.
  for (const nlohmann::json& entry : nlohmann::json::parse(entries))
    rows.push_back({entry.value("data", ""), entry.value("key", ""), entry.value("typeCode", int64_t{18})});
  backups_->Save(backupId, deviceId, rows);
}

std::optional<nlohmann::ordered_json> ReferenceServer::BackupEntries(std::string_view backupId) {
  const std::optional<std::vector<server::BackupRow>> rows = backups_->Load(backupId);
  if (!rows) return std::nullopt;
  return server::BackupRowsJson(*rows);
}

}  // namespace tapline::testing
