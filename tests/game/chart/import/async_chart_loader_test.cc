/*
 * Writes chart texts to a temporary folder, loads them with AsyncChartLoader and checks the parsed
 * chart or the error. Failures arrive as a failed Result from the finished task, so a caller has
 * to test Ok() before using the chart. The loader forgives short note entries, NUL bytes and a
 * missing song name, but refuses a wrong type or a missing section field.
 */
#include "game/chart/async_chart_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

// Each call overwrites the same chart.json, so a test can load several texts in turn from one
// folder.
engine::Result<AsyncChartLoader> LoadFile(const engine::testing::TempFolder& folder, std::string_view text) {
  const auto path = folder / "chart.json";
  EXPECT_TRUE(engine::Files::WriteAllText(path, text, path.parent_path()).Ok());
  auto task = AsyncChartLoader::LoadAsync(path.string());
  return task->GetResult();
}

// Three entries of different shape: a full one, one with only two values, and one with extra
// values at the end. The first and third become notes. The second is dropped without an error.
constexpr const char* kSection =
    R"({"lengthInSteps": 16, "bpm": 150, "changeBPM": true, "mustHitSection": false, "typeOfSection": 2,
        "sectionNotes": [[1000.5, 3, 250], [1, 2], [2000, 1, 0, "tag", 9]]})";

TEST(AsyncChartLoader, ReadsTheFlatLayout) {
  engine::testing::TempFolder folder;
  auto chart = LoadFile(folder, std::string(R"({"song": "Reed Song", "speed": 3, "notes": [)") + kSection +
                                    R"(, {"lengthInSteps": 8, "bpm": 90, "changeBPM": false,
                                    "mustHitSection": true, "typeOfSection": 0, "sectionNotes": []}]})");
  ASSERT_TRUE(chart.Ok()) << chart.ErrorMessage();
  EXPECT_EQ(chart->songName.value_or(""), "Reed Song");
  // The text gives a speed of 3, but the loader does not take it over, so the field keeps 0.
  EXPECT_EQ(chart->speed, 0.0f);
  EXPECT_FALSE(chart->player1.has_value());
  ASSERT_EQ(chart->sections.size(), 2u);
  const Note& first = chart->sections[0];
  EXPECT_EQ(first.bpm, 150);
  EXPECT_TRUE(first.changeBPM);
  EXPECT_EQ(first.typeOfSection, 2);
  ASSERT_EQ(first.sectionNotes.notes.size(), 2u);
  EXPECT_DOUBLE_EQ(first.sectionNotes.notes[0].time, 1000.5);
  EXPECT_EQ(first.sectionNotes.notes[0].noteId, 3);
  // This is the third entry of the text, moved up to index 1 because the short one before it was
  // dropped.
  EXPECT_DOUBLE_EQ(first.sectionNotes.notes[1].time, 2000);
  EXPECT_TRUE(chart->sections[1].sectionNotes.notes.empty());
}

// NUL bytes may stand between tokens or after the end of the text, and the loader has to drop them
// before it parses, since JSON does not allow them there.
TEST(AsyncChartLoader, NulsNamesAndEmptyNotes) {
  engine::testing::TempFolder folder;
  // The NULs are added as characters and counted strings, because one inside a plain literal would
  // end the text early.
  std::string padded = std::string(R"({"song":)") + '\0' + R"("A", "notes": [])" + std::string(3, '\0') + "}";
  padded += std::string(5, '\0');
  auto chart = LoadFile(folder, padded);
  ASSERT_TRUE(chart.Ok()) << chart.ErrorMessage();
  EXPECT_EQ(chart->songName.value_or(""), "A");
  EXPECT_TRUE(chart->sections.empty());
  // A missing name is no error and stays distinct from an empty one, as the optional is left
  // unset.
  auto nameless = LoadFile(folder, R"({"notes": []})");
  ASSERT_TRUE(nameless.Ok());
  EXPECT_FALSE(nameless->songName.has_value());
}

// A chart file of more than any song needs is refused before it is read, naming the file and the cap.
TEST(AsyncChartLoader, AFilePastTheChartCapIsRefusedUnread) {
  engine::testing::TempFolder folder;
  const auto path = folder / "chart.json";
  ASSERT_TRUE(engine::Files::WriteAllText(path, R"({"notes": []})", folder).Ok());
  // The file grows to 8388609 bytes, one past the cap, and the added bytes read as zeros. Such
  // padding would not fail the parse, as the test above shows, so the size alone causes the
  // refusal.
  std::filesystem::resize_file(path, (uintmax_t{8} << 20) + 1);
  auto task = AsyncChartLoader::LoadAsync(path.string());
  ASSERT_FALSE(task->GetResult().Ok());
  EXPECT_EQ(task->GetResult().ErrorMessage(),
            "cannot read " + path.string() + ": larger than its cap of 8388608 bytes");
}

TEST(AsyncChartLoader, FailuresComeThroughTheTask) {
  engine::testing::TempFolder folder;
  auto missing = AsyncChartLoader::LoadAsync((folder / "none.json").string());
  // A missing file is settled by the time LoadAsync returns, with no wait needed.
  EXPECT_TRUE(missing->IsDone());
  ASSERT_FALSE(missing->GetResult().Ok());
  EXPECT_EQ(missing->GetResult().ErrorMessage(), "File not found");
  const std::string full = kSection;
  // The texts fail in turn for broken JSON, a root that is not an object, a song name, note list
  // or section of the wrong type or missing, a section without mustHitSection, a number for
  // changeBPM, a note that is no array and a time that is text. One bad part fails the whole load.
  for (
      const std::string& bad :
      {std::string("{"), std::string("[]"), std::string(R"({"song": [1], "notes": []})"),
       std::string(R"({"song": "a"})"), std::string(R"({"notes": {}})"), std::string(R"({"notes": [1]})"),
       std::string(
           R"({"notes": [{"lengthInSteps": 16, "bpm": 1, "changeBPM": false, "typeOfSection": 0, "sectionNotes": []}]})"),
       std::string(
           R"({"notes": [{"lengthInSteps": 16, "bpm": 1, "changeBPM": 1, "mustHitSection": true, "typeOfSection": 0, "sectionNotes": []}]})"),
       std::string(
           R"({"notes": [{"lengthInSteps": 16, "bpm": 1, "changeBPM": false, "mustHitSection": true, "typeOfSection": 0, "sectionNotes": [5]}]})"),
       std::string(
           R"({"notes": [{"lengthInSteps": 16, "bpm": 1, "changeBPM": false, "mustHitSection": true, "typeOfSection": 0, "sectionNotes": [["a", 1, 0]]}]})")}) {
    EXPECT_FALSE(LoadFile(folder, bad).Ok()) << bad;
  }
}

}  // namespace
}  // namespace tapline
