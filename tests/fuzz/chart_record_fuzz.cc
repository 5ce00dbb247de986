// Any bytes as a chart file through the desktop loader: the task completes with a record or an error,
// never throws or crashes, and a record holds only what its file held (no name beyond "song", no speed,
// voices or characters).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/chart/async_chart_loader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    std::string pattern = (std::filesystem::temp_directory_path() / "chart-record-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Scratch() / "chart.json";
  if (!engine::Files::WriteAllBytes(file, std::span<const uint8_t>(data, size), file.parent_path())) return 0;
  const auto task = tapline::AsyncChartLoader::LoadAsync(file.string());
  Check(task != nullptr);
  const engine::Result<tapline::AsyncChartLoader>& loaded = task->GetResult();
  Check(task->IsDone());
  if (!loaded) return 0;
  Check(loaded->speed == 0 && !loaded->needsVoices && !loaded->player1 && !loaded->player2);
  return 0;
}
