#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/result.h"
#include "engine/io/async_file_operation.h"
#include "game/chart/level_song.h"

namespace tapline {

class ChartLoadTask;

// One chart in memory in the shape of a section-layout file: the song name, a few settings and the
// sections. The import fills it and the chart writer writes it; LoadAsync reads a chart file back.
class AsyncChartLoader {
 public:
  std::optional<std::string> songName;
  float speed = 0;
  bool needsVoices = false;
  std::optional<std::string> player2;
  std::optional<std::string> player1;
  std::vector<Note> sections;

  // Reads a chart file on a worker thread; the task carries the new record (song name and sections
  // only) or the error that stopped the load. Never throws; a missing file fails with "File not found".
  static std::shared_ptr<ChartLoadTask> LoadAsync(const std::string& path);
  // Steps 3 on: the text of a chart file into a record. Accepts the flat layout ("song" a name, "notes"
  // the sections) and the nested one the writer produces ("song" an object holding both).
  static engine::Result<AsyncChartLoader> FromText(std::string text);
};

// The pending load of one chart file.
class ChartLoadTask : public engine::AsyncOperation {
 public:
  explicit ChartLoadTask(engine::Result<AsyncChartLoader> done);
  explicit ChartLoadTask(std::shared_ptr<engine::AsyncFileOperation> read);

  bool IsDone() const override { return !read_ || read_->IsDone(); }
  // Waits for the read when it still runs, then parses once.
  const engine::Result<AsyncChartLoader>& GetResult();

 private:
  std::shared_ptr<engine::AsyncFileOperation> read_;
  std::optional<engine::Result<AsyncChartLoader>> result_;
};

}  // namespace tapline
