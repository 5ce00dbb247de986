#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/net/staged_download.h"

// A staged download against a loopback server whose answer the input makes: the first byte picks the
// status and whether something is already staged, then "Name: value" header lines, an empty line and the
// body. Whatever comes, the target is either as it was or replaced by a whole file that passed the check,
// and a success leaves nothing staged.
namespace {

struct Answer {
  std::mutex lock;
  int status = 200;
  httplib::Headers headers;
  std::string body;
};

constexpr int kStatuses[] = {200, 206, 200, 404, 416, 500, 204, 302};
constexpr size_t kCap = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Answer answer;
  static httplib::Server server;
  static int port = 0;
  static std::filesystem::path folder;
  static std::unique_ptr<engine::World> world;
  if (!world) {
    engine::Log::SetMinimumLevel(engine::LogLevel::kError);
    std::string pattern = (std::filesystem::temp_directory_path() / "tapline-staged-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
      std::lock_guard<std::mutex> hold(answer.lock);
      response.status = answer.status;
      for (const auto& [name, value] : answer.headers) response.set_header(name, value);
      response.set_content(answer.body, "application/octet-stream");
    });
    server.set_tcp_nodelay(true);  // headers and body go in two writes; no delayed-ack wait between
    port = server.bind_to_any_port("127.0.0.1");
    std::thread([] { server.listen_after_bind(); }).detach();
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world = std::make_unique<engine::World>();
    world->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  }
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  {
    std::lock_guard<std::mutex> hold(answer.lock);
    answer.status = kStatuses[data[0] % 8];
    answer.headers.clear();
    size_t at = 0;
    while (at < input.size()) {
      const size_t end = input.find('\n', at);
      const std::string_view line =
          input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
      at = end == std::string_view::npos ? input.size() : end + 1;
      if (line.empty()) break;
      const size_t colon = line.find(':');
      if (colon == std::string_view::npos || colon == 0) continue;
      answer.headers.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)));
    }
    answer.body = std::string(input.substr(at));
  }

  const std::filesystem::path target = folder / "bundles" / "song-hard";
  std::filesystem::create_directories(target.parent_path());
  if (!engine::Files::WriteAllText(target, "old", target.parent_path())) std::abort();
  if (data[0] & 8) {
    (void)engine::Files::WriteAllText(engine::DownloadHandlerStagedFile::StagingPath(target), "0123",
                                      target.parent_path());
    (void)engine::Files::WriteAllText(engine::DownloadHandlerStagedFile::EtagPath(target), "\"v1\"",
                                      target.parent_path());
  }
  engine::StagedDownloadOptions options;
  options.target = target;
  options.root = folder;
  options.maxBytes = kCap;
  // The check: a whole file begins with "T".
  options.verify = [](const std::filesystem::path& staged) -> engine::Status {
    const engine::Result<std::string> text = engine::Files::ReadAllText(staged);
    if (!text || !text.Value().starts_with("T")) return engine::Error{"not a T file"};
    return engine::OkStatus();
  };
  engine::WebRequest request = engine::DownloadHandlerStagedFile::Request(
      "http://127.0.0.1:" + std::to_string(port) + "/file", std::move(options));
  request.SetStallTimeout(2);
  request.SetRedirectLimit(0);  // a Location from the input must never lead off this machine
  request.Send();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The transfer and the server run on other threads: yield the core to them between steps.
  while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
    world->Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!request.IsDone()) std::abort();

  const std::string kept = engine::Files::ReadAllText(target).ValueOr("<none>");
  if (request.Succeeded()) {
    if (!kept.starts_with("T") || kept.size() > kCap) std::abort();
    if (std::filesystem::exists(engine::DownloadHandlerStagedFile::StagingPath(target))) std::abort();
  } else if (kept != "old") {
    std::abort();
  }
  std::filesystem::remove_all(target.parent_path());
  return 0;
}
