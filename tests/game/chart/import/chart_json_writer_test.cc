/*
 * Checks the JSON text that the chart writer builds and how it treats the target file. The charts
 * are built in memory and given to the writer, whose BuildText returns the text or a failure,
 * while WriteChart puts it on disk and reports trouble through the log.
 */
#include "game/chart/import/chart_json_writer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

Note Section(int bpm, std::vector<SectionNoteEntry> notes = {}, double length = 16) {
  Note n;
  n.bpm = bpm;
  n.lengthInSteps = length;
  n.mustHitSection = true;
  n.sectionNotes.notes = std::move(notes);
  return n;
}

AsyncChartLoader Chart(std::vector<Note> sections, float speed = 1.0f) {
  AsyncChartLoader chart;
  chart.songName = "Lantern Walk";
  chart.player1 = "dv";
  chart.player2 = "sk";
  chart.speed = speed;
  chart.sections = std::move(sections);
  return chart;
}

TEST(ChartJsonWriter, TheGoldenLine) {
  // Fractions are cut, not rounded: time 1500.7 becomes 1500, hold length 0.4 becomes 0 and
  // section length 12.9 becomes 12.
  auto text = ChartJsonWriter(Chart({Section(120), Section(120, {{1500.7, 2, 0.4}}, 12.9)})).BuildText();
  ASSERT_TRUE(text.Ok());
  // The writer puts an empty section in front, so two chart sections give three entries here while
  // the "sections" count stays 2. The same list is written twice, inside the song object and
  // beside it.
  const std::string notes =
      R"([{"lengthInSteps":16,"bpm":120,"changeBPM":false,"mustHitSection":true,"typeOfSection":0,"sectionNotes":[]},)"
      R"({"lengthInSteps":16,"bpm":120,"changeBPM":false,"mustHitSection":true,"typeOfSection":0,"sectionNotes":[]},)"
      R"({"lengthInSteps":12,"bpm":120,"changeBPM":false,"mustHitSection":true,"typeOfSection":0,"sectionNotes":[[1500,2,0]]}])";
  EXPECT_EQ(text.Value(),
            R"({"song":{"song":"LanternWalk","player1":"dv","player2":"sk","needsVoices":false,)"
            R"("sectionLengths":[],"sections":2,"notes":)" +
                notes + R"(,"bpm":120,"speed":1.0},"notes":)" + notes + "}");
}

TEST(ChartJsonWriter, SpeedsAndTheLeadingSection) {
  struct Case {
    float speed;
    const char* text;
  };
  // Whole speeds keep their ".0", and 1.1f has to print as 1.1 and not with the extra digits it
  // gets when widened to a double.
  for (Case c : {Case{1.0f, "\"speed\":1.0}"}, Case{2.5f, "\"speed\":2.5}"}, Case{1.1f, "\"speed\":1.1}"},
                 Case{3.0f, "\"speed\":3.0}"}}) {
    auto text = ChartJsonWriter(Chart({Section(90, {}, 4)}, c.speed)).BuildText();
    ASSERT_TRUE(text.Ok());
    EXPECT_NE(text->find(c.text), std::string::npos) << text.Value();
    // The leading section takes its bpm of 90 from the chart but has a length of 16, although the
    // chart's own section is 4 long.
    EXPECT_NE(text->find(R"([{"lengthInSteps":16,"bpm":90,)"), std::string::npos);
    EXPECT_NE(text->find("\"sections\":1,"), std::string::npos);
  }
}

TEST(ChartJsonWriter, FailuresTouchNoFile) {
  engine::testing::TempFolder folder;
  const std::string path = (folder / "old.json").string();
  ASSERT_TRUE(engine::Files::WriteAllText(path, "kept", folder.Path()).Ok());
  // The capture is set up before the writes because their errors are looked up in it afterwards.
  engine::LogCapture log;
  ChartJsonWriter(Chart({})).WriteChart(path, folder.Path());
  // The largest 32-bit time is 2147483647, so 5e9 does not fit. The section length of 1e12 on the
  // next write is out of range too.
  ChartJsonWriter(Chart({Section(120, {{5e9, 0, 0}})})).WriteChart(path, folder.Path());
  ChartJsonWriter(Chart({Section(120, {}, 1e12)})).WriteChart(path, folder.Path());
  // The old content survives the three refused charts, so a chart is checked before its target is
  // touched.
  EXPECT_EQ(engine::Files::ReadAllText(path).Value(), "kept");
  EXPECT_TRUE(log.Contains("the chart has no section", engine::LogLevel::kError));
  EXPECT_TRUE(log.Contains("a note time beyond 32 bits", engine::LogLevel::kError));

  // A missing target folder is not created.
  ChartJsonWriter(Chart({Section(120)})).WriteChart((folder / "none" / "x.json").string(), folder.Path());
  EXPECT_FALSE(engine::Files::Exists(folder / "none" / "x.json"));
  ChartJsonWriter(Chart({Section(120)})).WriteChart(path, folder.Path());
  EXPECT_TRUE(engine::Files::ReadAllText(path)->starts_with("{\"song\":{\"song\":\"LanternWalk\""));
}

}  // namespace
}  // namespace tapline
