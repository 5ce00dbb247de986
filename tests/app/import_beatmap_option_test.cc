#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "game/catalogue/beatmap_import.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"
#include "tests/support/game_binary.h"

namespace tapline {
namespace {

TEST(ImportBeatmapOption, AHeadlessRunImportsTheSongBeforeItStarts) {
  engine::testing::TempFolder folder;
  const std::string beatmap = testing::StageE2eBeatmap(folder / "in");
  const auto data = folder / "data";
  auto run = testing::RunGameBinary(
      {"--headless", "--frames", "5", "--data-dir", data.string(), "--import-beatmap", beatmap});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Imported \"Lantern Walk\" as Lantern_walk_"), std::string::npos) << run.output;
  const auto songs = BeatmapImport::ListImported(data);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(data / "imported" / songs[0] / "lantern_walk.json"));
  EXPECT_TRUE(engine::Files::Exists(data / "imported" / songs[0] / "Inst.ogg"));
}

TEST(ImportBeatmapOption, AMalformedBeatmapStopsWithItsLine) {
  engine::testing::TempFolder folder;
  const auto path = folder / "bad.beatmap";
  ASSERT_TRUE(engine::Files::WriteAllText(path, "osu file format v14\n[TimingPoints]\n0,500,4\n").Ok());
  const auto data = folder / "data";
  auto run = testing::RunGameBinary(
      {"--headless", "--frames", "5", "--data-dir", data.string(), "--import-beatmap", path.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("beatmap bad.beatmap: line 3: a timing point of 3 values"), std::string::npos)
      << run.output;
  EXPECT_FALSE(engine::Files::Exists(BeatmapImport::SongListPath(data)));
  auto missing = testing::RunGameBinary({"--headless", "--import-beatmap"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("--import-beatmap needs a beatmap file"), std::string::npos);
}

}  // namespace
}  // namespace tapline
