/*
 * Runs the real game binary with --import-beatmap and checks its exit code, its output and the
 * songs left in the data folder. One test also drives the menu's button inside the test process on
 * the same beatmap, then reads both data folders back through the game's own chart loader and
 * compares the notes. The last test covers input the option has to refuse: a malformed beatmap and
 * a missing file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/beatmap_import.h"
#include "game/gameplay/level_data.h"
#include "game/menus/browse/freeplay/beatmap_import_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"
#include "tests/game/scenes/beatmap_import_fixture.h"
#include "tests/support/game_binary.h"

namespace tapline {
namespace {

// The import is checked twice, by the line the run prints and by the files on disk. The expected
// text stops at the underscore, so whatever follows it in the song's name is left open; the
// folder's real name comes from ListImported.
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

// The option beside free play's Import beatmap button on the same beatmap: the same song, note for note as
// the game reads its chart.
class ImportBeatmapOptionAndButton : public testing::BeatmapImportMenuTest {
 protected:
  using Note = std::tuple<float, int, bool, float>;  // time, lane, the player's side, length

  // The one song imported into `data` and its chart's notes as the game loads them.
  std::tuple<SongPtr, std::vector<Note>> ImportedIn(const std::filesystem::path& data) {
    const std::vector<SongPtr> songs = BeatmapImport::ImportedSongs(data);
    EXPECT_EQ(songs.size(), 1u) << data;
    // EXPECT above goes on after a failure, and ASSERT cannot be used in a function that returns a
    // value. The empty song returned here is what the caller's ASSERT_TRUE(byButton && byOption)
    // stops at.
    if (songs.size() != 1) return {};
    const SongPtr& song = songs[0];
    const auto chart = BeatmapImport::ImportedFolder(data) / song->importedFolder / (song->fileId + ".json");
    auto text = engine::Files::ReadAllText(chart);
    EXPECT_TRUE(text) << text.ErrorMessage();
    const std::string& read = text.Value();
    const engine::TextAsset asset(song->fileId, std::vector<uint8_t>(read.begin(), read.end()));
    // Going through LevelData rather than reading the JSON directly compares what a player would
    // get, so a difference in the file that the loader evens out does not count.
    auto* level = engine::GameObject::Create("chart " + song->id)->AddComponent<LevelData>();
    const engine::Status loaded = level->Init(&asset);
    EXPECT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    std::vector<Note> notes;
    for (const BoxBaseData& box : level->boxesOriginal)
      notes.emplace_back(box.start_time, box.note_id, box.mustHitSection, box.length);
    return {song, notes};
  }
};

TEST_F(ImportBeatmapOptionAndButton, BothMakeTheSameSongOfOneBeatmap) {
  const std::string beatmap = testing::StageE2eBeatmap(input_ / "in");
  PickWith(beatmap);
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  auto* button = freePlay->GetGameObject()->GetComponent<BeatmapImportController>();
  ASSERT_NE(button, nullptr);
  // The button's voices mix as the option's: with the system's ffmpeg when there is one.
  button->mixer.scriptFolder = input_.Path().string();
  ASSERT_TRUE(Tap("BtnImportBeatmap"));
  Step(3);

  const auto optionData = input_ / "option-data";
  auto run = testing::RunGameBinary(
      {"--headless", "--frames", "5", "--data-dir", optionData.string(), "--import-beatmap", beatmap});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The button imported into the fixture's own data folder and the option into a separate one, so
  // neither import can meet the other's song.
  const auto [byButton, buttonNotes] = ImportedIn(data_.Path());
  const auto [byOption, optionNotes] = ImportedIn(optionData);
  ASSERT_TRUE(byButton && byOption);
  EXPECT_EQ(byOption->songName, byButton->songName);
  EXPECT_EQ(byOption->fileId, byButton->fileId);
  EXPECT_EQ(byOption->hasVocal, byButton->hasVocal) << "voices mixed by both or by neither";
  EXPECT_EQ(buttonNotes.size(), 8u) << "every hit object of the beatmap is a note";
  EXPECT_EQ(optionNotes, buttonNotes);
}

// The third line, "0,500,4", is a timing point with three values, and the message has to name both
// that line and that count. A beatmap that cannot be read exits with 1 and leaves no song list
// behind; an option without its file name exits with 2.
TEST(ImportBeatmapOption, AMalformedBeatmapStopsWithItsLine) {
  engine::testing::TempFolder folder;
  const auto path = folder / "bad.beatmap";
  ASSERT_TRUE(
      engine::Files::WriteAllText(path, "osu file format v14\n[TimingPoints]\n0,500,4\n", path.parent_path())
          .Ok());
  const auto data = folder / "data";
  auto run = testing::RunGameBinary(
      {"--headless", "--frames", "5", "--data-dir", data.string(), "--import-beatmap", path.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("beatmap bad.beatmap: line 3: a timing point of 3 values"), std::string::npos)
      << run.output;
  EXPECT_FALSE(engine::Files::Exists(BeatmapImport::SongListPath(data)));
  // The option comes last, so no argument is left to be its file.
  auto missing = testing::RunGameBinary({"--headless", "--import-beatmap"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("--import-beatmap needs a beatmap file"), std::string::npos);
}

}  // namespace
}  // namespace tapline
