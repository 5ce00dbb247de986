// The table of song limits the reference server checks posts against: its figures for a small chart, the
// served ratios it is made at, and the committed table as the tool's output.
#include "game/devtools/song_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

BoxBaseData Note(float start, bool player, float length = 0) {
  BoxBaseData note;
  note.note_id = player ? 5 : 1;
  note.mustHitSection = player;
  note.start_time = start;
  note.length = length;
  return note;
}

// Runs the tool on `remoteConfig` into a scratch file and reads what it wrote.
std::string RunTool(const std::filesystem::path& remoteConfig, const engine::testing::TempFolder& scratch) {
  const std::filesystem::path out = scratch / "song_limits.json";
  const std::string command = std::string("'") + TAPLINE_MAKE_SONG_LIMITS_BINARY + "' '" +
                              remoteConfig.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFile(out);
}

TEST(SongLimitsTest, AChartsLimitsAreItsPerfectPlayUnderTheLargestBoostsAndItsMaxPP) {
  Song song;
  song.id = "night_glow";
  // Three short notes and a half-second hold on the player's side, two notes on the other; a skipped
  // note and a non-note count for no one.
  std::vector<BoxBaseData> notes = {Note(1, true), Note(1.5, false),    Note(2, true), Note(2.5, false),
                                    Note(3, true), Note(4, true, 0.5f), Note(5, true), Note(6, true)};
  notes[6].isSkip = true;
  notes[7].note_id = -1;
  // Hard: PERFECT at combo c gives c + 2; a short note (c + 2 + 2 + 1) × 3, the hold its units at
  // 6.25 × 3 world units a second (ceil(9.375 / 1.6) = 6) + c + 2 + 2. 18 + 21 + 24 + 14 = 77, × 2 = 154.
  // Max PP of 150 s, speed ratio 3.0, gap 0.25: ceil((2.5 + 3 + 3 + 4) × 10) = 125, × 2.0 = 250.
  const DifficultyLimits hard = LimitsOfChart(song, 2, notes, 0, 0.25f, 150);
  EXPECT_EQ(hard.playerNotes, 4);
  EXPECT_EQ(hard.scoreCeiling, 154);
  EXPECT_EQ(hard.maxPP, 250);

  song.maxPP = 40;
  EXPECT_EQ(LimitsOfChart(song, 3, notes, 0, 0.25f, 150).maxPP, 120)
      << "the catalogue's max PP, × 3.0 on hell";
  const DifficultyLimits none = LimitsOfChart(song, 0, {}, 0, 0, 0);
  EXPECT_EQ(none.playerNotes, 0);
  EXPECT_EQ(none.scoreCeiling, 0);
}

// The committed table is the tool's output over the built-in catalogue and the server's seeded values.
TEST(SongLimitsTest, TheToolReproducesTheCommittedTable) {
  engine::testing::TempFolder scratch;
  const std::filesystem::path seed = TAPLINE_SERVER_SEED_DIR;
  const std::string made = RunTool(seed / "remote_config.json", scratch);
  EXPECT_TRUE(made == ReadFile(seed / "song_limits.json")) << "rerun make_song_limits and commit its output";
  const nlohmann::json table = nlohmann::json::parse(made);
  ASSERT_GE(table["songs"].size(), 9u);
  for (const nlohmann::json& song : table["songs"]) {
    SCOPED_TRACE(song["id"].get<std::string>());
    for (const nlohmann::json& d : song["difficulties"]) {
      EXPECT_GT(d["playerNotes"].get<int>(), 0);
      EXPECT_GT(d["scoreCeiling"].get<int64_t>(), d["playerNotes"].get<int64_t>());
      EXPECT_GT(d["maxPP"].get<int>(), 0);
    }
  }
}

// Served ratios change the table. Hard and hell play one chart, so with hell served at 1 its max PP is
// the song's own, and hard's is 2.5 of it.
TEST(SongLimitsTest, TheTableIsMadeAtTheServedRatios) {
  engine::testing::TempFolder scratch;
  std::ofstream(scratch / "remote.json") << R"({"MAXPPRH": "2.5", "MAXPPRHE": "1"})";
  const nlohmann::json table = nlohmann::json::parse(RunTool(scratch / "remote.json", scratch));
  ASSERT_FALSE(table["songs"].empty());
  for (const nlohmann::json& song : table["songs"]) {
    SCOPED_TRACE(song["id"].get<std::string>());
    const int maxPP = song["difficulties"][3]["maxPP"];
    EXPECT_EQ(song["difficulties"][2]["maxPP"].get<int>(),
              static_cast<int>(std::floor(2.5f * static_cast<float>(maxPP))));
  }
}

}  // namespace
}  // namespace tapline::testing
