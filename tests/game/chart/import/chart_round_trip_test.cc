/*
 * Converts beatmaps to chart files and reads each file back in two ways, as a level and through
 * the asynchronous chart loader. The notes of the converted chart in memory are the reference, cut
 * to whole milliseconds as the writer does. The level is compared as a sorted list of notes, the
 * loaded chart section by section.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/io/files.h"
#include "game/chart/import/beatmap_chart_converter.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/chart_test_support.h"
#include "tests/game/chart/import/import_fixtures.h"

namespace tapline {
namespace {

using testing::BeatmapFixturePath;

class ChartRoundTrip : public testing::ChartTest {};

using Entry = std::tuple<double, int, double>;

TEST_F(ChartRoundTrip, EveryConvertedFixtureReadsBackToTheSameNotes) {
  engine::testing::TempFolder folder;
  const std::vector<std::string> beatmaps = {testing::StageE2eBeatmap(folder / "in"),
                                             BeatmapFixturePath("grid.beatmap"),
                                             BeatmapFixturePath("drums.beatmap")};
  for (const std::string& beatmap : beatmaps) {
    BeatmapChartConverter converter(beatmap, (folder / "out").string());
    // No mixer exists at this path, and the conversion must still succeed, since the chart does
    // not depend on the hit-sound track.
    converter.Mixer().program = "/nonexistent/mixer";
    auto converted = converter.Convert("Round Trip", "trip", true, 100);
    ASSERT_TRUE(converted.Ok()) << beatmap << ": " << converted.ErrorMessage();
    std::vector<Entry> written;
    for (const Note& section : converted->chart.sections) {
      for (const SectionNoteEntry& e : section.sectionNotes.notes) {
        written.emplace_back(std::trunc(e.time), e.noteId, std::trunc(e.length));
      }
    }
    const std::string text = engine::Files::ReadAllText(converted->chartPath).Value();
    LevelData* level = Loaded(text);
    std::vector<Entry> read;
    for (const BoxBaseData& box : level->boxesOriginal) {
      EXPECT_TRUE(box.mustHitSection) << beatmap;
      // The level keeps seconds, so values are scaled back to milliseconds. They are rounded
      // because a time such as 1.001 may scale to just under 1001, which cutting would turn into
      // 1000.
      read.emplace_back(std::round(box.start_time * 1000), box.note_id, std::round(box.length * 1000));
    }
    // Both lists are sorted because the comparison is about which notes exist, not about their
    // order.
    std::sort(written.begin(), written.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, written) << beatmap;

    auto task = AsyncChartLoader::LoadAsync(converted->chartPath);
    // The result is a reference obtained from the task, so the task is kept in a variable while it
    // is used.
    const auto& back = task->GetResult();
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back->songName.value_or(""), "RoundTrip");
    // This check has to stop the test on a mismatch, because the loop below reads section i + 1.
    ASSERT_EQ(back->sections.size(), converted->chart.sections.size() + 1)
        << "the leading section comes first";
    for (size_t i = 0; i < converted->chart.sections.size(); ++i) {
      const Note& a = converted->chart.sections[i];
      const Note& b = back->sections[i + 1];
      EXPECT_EQ(a.bpm, b.bpm);
      EXPECT_EQ(a.mustHitSection, b.mustHitSection);
      ASSERT_EQ(a.sectionNotes.notes.size(), b.sectionNotes.notes.size());
      for (size_t j = 0; j < a.sectionNotes.notes.size(); ++j) {
        // The reference is cut here while the loaded value is taken as it is, so a fraction left
        // in the file would show up.
        EXPECT_EQ(std::trunc(a.sectionNotes.notes[j].time), b.sectionNotes.notes[j].time);
        EXPECT_EQ(a.sectionNotes.notes[j].noteId, b.sectionNotes.notes[j].noteId);
        EXPECT_EQ(std::trunc(a.sectionNotes.notes[j].length), b.sectionNotes.notes[j].length);
      }
    }
  }
}

}  // namespace
}  // namespace tapline
