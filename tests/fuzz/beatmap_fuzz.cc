// Any text through the beatmap reader, the model builder and the chart converter (no mix, a scratch
// folder), and through the model's own JSON form: no crash, and every lane a plain integer 0 to 4.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/chart/import/beatmap_chart_converter.h"
#include "game/chart/import/beatmap_model.h"

namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    std::string pattern = (std::filesystem::temp_directory_path() / "beatmap-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto& folder = Scratch();
  (void)tapline::RhythmBeatMap::FromJsonText(text, "fuzz.json");

  const auto beatmap = folder / "in.beatmap";
  if (!engine::Files::WriteAllText(beatmap, text, beatmap.parent_path())) return 0;
  tapline::BeatmapChartConverter converter(beatmap.string(), (folder / "out").string());
  converter.Mixer().program = "/nonexistent/mixer";
  auto converted = converter.Convert("Fuzz", "fuzz", false, 100);
  if (converted.Ok()) {
    for (const tapline::Note& section : converted->chart.sections) {
      for (const tapline::SectionNoteEntry& entry : section.sectionNotes.notes) {
        if (entry.noteId < 0 || entry.noteId > 4) std::abort();
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder / "out", ec);
  return 0;
}
