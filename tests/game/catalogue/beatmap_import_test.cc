/*
 * Imports a beatmap into a temporary data folder and checks what reaches the disk: a folder of its
 * own under imported, holding chart and audio, and a line in the song list. Import() writes, while
 * ListImported() and ImportedSongs() read the result back from the same files, so the data folder
 * is the state that ties the calls of a test together. The voice mix may fail without failing the
 * import. One test runs the real mixer and is skipped where ffmpeg is not installed.
 */
#include "game/catalogue/beatmap_import.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/chart/async_chart_loader.h"
#include "game/chart/import/beatmap_chart_converter.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"

namespace tapline {
namespace {

// Names a program that does not exist, so the mix fails in the same way on every machine and the
// tests using it do not depend on ffmpeg.
HitSoundMixerSettings NoMixer() {
  HitSoundMixerSettings settings;
  settings.program = "/nonexistent/mixer";
  return settings;
}

// A list that cannot be read gives an empty text, not an error.
std::string ListText(const std::filesystem::path& data) {
  return engine::Files::ReadAllText(BeatmapImport::SongListPath(data)).ValueOr("");
}

TEST(BeatmapImport, ASongFolderWithItsChartAudioAndListLine) {
  engine::testing::TempFolder folder;
  const std::string beatmap = testing::StageE2eBeatmap(folder / "in");
  const auto data = folder / "data";
  engine::LogCapture log;
  auto song = BeatmapImport::Import(beatmap, data, NoMixer());
  ASSERT_TRUE(song.Ok()) << song.ErrorMessage();
  EXPECT_EQ(song->songName, "Lantern Walk");
  // Only the start of the folder name is fixed. What follows must differ between imports, as the
  // second import of the same beatmap below requires.
  EXPECT_TRUE(song->folderName.starts_with("Lantern_walk_")) << song->folderName;
  EXPECT_EQ(song->chartPath, data / "imported" / song->folderName / "lantern_walk.json");
  // The audio is copied byte for byte, not converted.
  EXPECT_EQ(engine::Files::ReadAllBytes(song->instrumentalPath).Value(),
            engine::Files::ReadAllBytes(folder / "in" / "lantern_walk.wav").Value());
  EXPECT_FALSE(song->voicesMixed);
  EXPECT_TRUE(log.Contains("not mixed", engine::LogLevel::kError));
  // The chart is read back with the game's own loader, which shows that it can be played from and
  // not merely that a file was written.
  auto chart = AsyncChartLoader::LoadAsync(song->chartPath.string())->GetResult();
  ASSERT_TRUE(chart.Ok()) << chart.ErrorMessage();
  EXPECT_EQ(chart->sections.size(), 10u);
  EXPECT_NE(engine::Files::ReadAllText(song->chartPath)->find("\"needsVoices\":false"), std::string::npos)
      << "a failed mix leaves the instrumental alone";
  // The line ends with a newline, so the next import's name starts on a line of its own.
  EXPECT_EQ(ListText(data), song->folderName + "\n");
  EXPECT_EQ(BeatmapImport::ListImported(data), (std::vector<std::string>{song->folderName}));

  // A second import keeps the first as it was.
  const std::string firstChart = engine::Files::ReadAllText(song->chartPath).Value();
  auto again = BeatmapImport::Import(beatmap, data, NoMixer());
  ASSERT_TRUE(again.Ok());
  EXPECT_NE(again->folderName, song->folderName);
  EXPECT_EQ(engine::Files::ReadAllText(song->chartPath).Value(), firstChart);
  EXPECT_EQ(BeatmapImport::ListImported(data).size(), 2u);
  // Beside the song folders, which ListFiles leaves out, the list is the one file in imported. A
  // temporary file left behind by either import would show here.
  EXPECT_EQ(engine::Files::ListFiles(data / "imported").Value(),
            (std::vector<std::string>{"freeplaySonglist.txt"}));
}

TEST(BeatmapImport, WithTheMixerTheSongHasVoices) {
  // The shell returns a nonzero status when it cannot find the program, and the test is then
  // skipped instead of failed.
  if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  engine::testing::TempFolder folder;
  const std::string beatmap = testing::StageE2eBeatmap(folder / "in");
  HitSoundMixerSettings settings;
  // Keeps the mixer's script inside the temporary folder, so it goes away with it.
  settings.scriptFolder = folder.Path().string();
  auto song = BeatmapImport::Import(beatmap, folder / "data", settings);
  ASSERT_TRUE(song.Ok()) << song.ErrorMessage();
  EXPECT_TRUE(song->voicesMixed) << song->mixError;
  EXPECT_TRUE(engine::Files::Exists(song->chartPath.parent_path() / "Voices.ogg"));
  EXPECT_NE(engine::Files::ReadAllText(song->chartPath)->find("\"needsVoices\":true"), std::string::npos);
}

TEST(BeatmapImport, BadInputIsRefusedAndStoresNothing) {
  engine::testing::TempFolder folder;
  const auto data = folder / "data";
  const std::string good = testing::StageE2eBeatmap(folder / "in");
  // One good import comes first, so there is a list and a folder that a refused import could
  // damage. The directory iterator below would also throw if imported did not exist.
  ASSERT_TRUE(BeatmapImport::Import(good, data, NoMixer()).Ok());
  const std::string listBefore = ListText(data);
  const auto entriesBefore = std::distance(std::filesystem::directory_iterator(data / "imported"), {});

  const std::string text = engine::Files::ReadAllText(good).Value();
  // Written beside the good beatmap, because the audio name inside a beatmap is looked up in the
  // beatmap's own folder.
  auto variant = [&](const char* name, const std::string& body) {
    const auto path = folder / "in" / name;
    EXPECT_TRUE(engine::Files::WriteAllText(path, body, path.parent_path()).Ok());
    return path.string();
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string body = text;
    // If the text to replace is no longer in the beatmap, find() gives npos and replace() throws,
    // so a case cannot quietly import the unchanged text.
    body.replace(body.find(from), from.size(), to);
    return body;
  };
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "in" / "notes.wav", "not a sound at all", folder).Ok());
  // A real sound one folder above the beatmap. The escape case is therefore refused for its file
  // name, not because the file is missing or unreadable.
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "outside.wav", testing::SilentWav(100), folder).Ok());
  struct Case {
    std::string path;
    std::string error;
  };
  // The broken case cuts a timing point from eight fields to three, the count its message reports.
  // The other cases cover an audio name with a path, a file that is not audio, a missing audio
  // file and a missing beatmap.
  const Case cases[] = {
      {variant("broken.beatmap", replaced("0,500,4,2,0,60,1,0", "0,500,4")),
       "beatmap broken.beatmap: line 29: a timing point of 3"},
      {variant("escape.beatmap", replaced("lantern_walk.wav", "../outside.wav")),
       "the audio file '../outside.wav' is not a plain file name"},
      {variant("noaudio.beatmap", replaced("lantern_walk.wav", "notes.wav")),
       "the audio file notes.wav is not audio"},
      {variant("missing.beatmap", replaced("lantern_walk.wav", "gone.wav")), "beatmap missing.beatmap: "},
      {(folder / "in" / "none.beatmap").string(), "beatmap none.beatmap: "},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto song = BeatmapImport::Import(c.path, data, NoMixer());
    ASSERT_FALSE(song.Ok()) << c.path;
    EXPECT_NE(song.ErrorMessage().find(c.error), std::string::npos) << song.ErrorMessage();
    EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::kError)) << c.path;
    EXPECT_EQ(ListText(data), listBefore);
    // Counts folders as well as files, so a song folder begun and then abandoned would be noticed
    // even with the list unchanged.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "imported"), {}), entriesBefore);
  }

  // A data folder that cannot hold the imported folder.
  const auto blocked = folder / "blocked";
  std::filesystem::create_directories(blocked);
  // A plain file takes the name the import needs for its folder, so the folder cannot be created.
  // The file must survive the attempt.
  ASSERT_TRUE(
      engine::Files::WriteAllText(blocked / "imported", "a file where the folder would go", blocked).Ok());
  auto song = BeatmapImport::Import(good, blocked, NoMixer());
  EXPECT_FALSE(song.Ok());
  EXPECT_EQ(engine::Files::ReadAllText(blocked / "imported").Value(), "a file where the folder would go");
}

TEST(BeatmapImport, NamesAndListLines) {
  // The space and both brackets each become an underscore. The space and the opening bracket stand
  // side by side, hence the two in a row.
  EXPECT_EQ(BeatmapImport::SafeStem("/a/My Song (v2).beatmap"), "My_Song__v2_");
  // For std::filesystem a name that starts with its only dot has no extension, so the whole name
  // is the stem and the dot becomes the underscore.
  EXPECT_EQ(BeatmapImport::SafeStem("/a/.beatmap"), "_beatmap");
  // Besides the empty name and the two dot names, separators of both kinds and a drive colon are
  // refused on every platform.
  for (const char* bad : {"", ".", "..", "a/b.wav", "..\\b.wav", "c:x.wav"}) {
    EXPECT_FALSE(BeatmapImport::IsPlainFileName(bad)) << bad;
  }
  EXPECT_TRUE(BeatmapImport::IsPlainFileName("song one.ogg"));
  engine::testing::TempFolder folder;
  std::filesystem::create_directories(folder / "imported" / "Kept_1");
  ASSERT_TRUE(engine::Files::WriteAllText(folder / "imported" / "Kept_1" / "kept.json", "{}", folder).Ok());
  // Of the four lines only Kept_1 names a folder that is there with a chart. The path out of the
  // folder, the missing folder and the blank line are dropped without failing the rest.
  ASSERT_TRUE(engine::Files::WriteAllText(BeatmapImport::SongListPath(folder.Path()),
                                          "Kept_1\n../escape\nGone_2\n\n", folder.Path())
                  .Ok());
  EXPECT_EQ(BeatmapImport::ListImported(folder.Path()), (std::vector<std::string>{"Kept_1"}));
}

TEST(BeatmapImport, ListedFoldersBecomeOpenFreePlaySongsOfTheirOwnFolder) {
  engine::testing::TempFolder folder;
  const auto data = folder / "data";
  auto first = BeatmapImport::Import(testing::StageE2eBeatmap(folder / "in"), data, NoMixer());
  ASSERT_TRUE(first.Ok()) << first.ErrorMessage();
  // A second one whose voices were mixed, and a listed folder that lost its chart.
  auto second = BeatmapImport::Import(testing::StageE2eBeatmap(folder / "in"), data, NoMixer());
  ASSERT_TRUE(second.Ok());
  // The voices file is put there by hand after a failed mix. The song is still expected to have
  // vocals, so hasVocal follows the file's presence.
  ASSERT_TRUE(engine::Files::WriteAllBytes(second->chartPath.parent_path() / "Voices.ogg",
                                           testing::SilentWav(100), data)
                  .Ok());
  // This folder exists and is listed but holds no chart, so the two songs expected below do not
  // include it.
  std::filesystem::create_directories(data / "imported" / "Empty_3");
  ASSERT_TRUE(BeatmapChartConverter::AppendToSongList((data / "imported").string(), "Empty_3").Ok());

  const std::vector<SongPtr> songs = BeatmapImport::ImportedSongs(data);
  ASSERT_EQ(songs.size(), 2u);
  struct Expected {
    const ImportedSong* imported;
    bool hasVocal;
  };
  // Points into the two import results above, in the order they were listed, which is also the
  // order the songs must come in.
  const Expected expected[] = {{&first.Value(), false}, {&second.Value(), true}};
  for (size_t i = 0; i < songs.size(); ++i) {
    const Song& song = *songs[i];
    const ImportedSong& imported = *expected[i].imported;
    SCOPED_TRACE(imported.folderName);
    EXPECT_EQ(song.id, BeatmapImport::SongIdOf(imported.folderName));
    EXPECT_TRUE(song.HasSafeFileIds());
    EXPECT_EQ(song.songName, "Lantern Walk");
    EXPECT_EQ(song.importedFolder, imported.folderName);
    EXPECT_EQ(song.hasVocal, expected[i].hasVocal);
    EXPECT_TRUE(song.isIncludeInBuild);
    EXPECT_EQ(song.gameType, SongGameType::VANTOR) << "the catalogue's own game scene";
    EXPECT_EQ(song.gameModesAvailable, (std::vector<GameMode>{GameMode::FreePlay}));
    // The chart loader finds the one chart under the data folder, whatever the difficulty.
    EXPECT_EQ(data / (song.ChartFileName("-hard") + ".json"), imported.chartPath);
  }
}

}  // namespace
}  // namespace tapline
