#pragma once

#include <filesystem>
#include <string>

#include "engine/core/result.h"
#include "game/chart/async_chart_loader.h"

namespace tapline {

// Writes a chart record as a section-layout file: {"song": {...}, "notes": [a copy of the sections]}, one
// line, spaces removed everywhere (inside strings too), a leading empty section before the record's own.
class ChartJsonWriter {
 public:
  explicit ChartJsonWriter(const AsyncChartLoader& chart) : chart_(chart) {}
  const AsyncChartLoader& Chart() const { return chart_; }

  // The whole text, built before any file is touched; a record without sections or a value past 32 bits
  // is an error.
  engine::Result<std::string> BuildText() const;
  // Writes the file at the path inside `root`; a failure is logged and goes no further, and leaves any file
  // there as it was.
  void WriteChart(const std::string& path, const std::filesystem::path& root) const;

 private:
  const AsyncChartLoader& chart_;
};

}  // namespace tapline
