/*
 * Converts beatmap files to charts in temporary folders and checks tempo, lanes, note lengths, hit
 * sounds, output paths and errors. A converter reads its beatmap when built and reports a failed
 * read only through LoadError or a failed Convert. Convert then builds the chart, writes it and,
 * if voices are asked for, tries to mix them with an outside program. The chart begins with one
 * empty section, so section i holds the i-th object counted from 1.
 */
#include "game/chart/import/beatmap_chart_converter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/chart/import/chart_json_writer.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"

namespace tapline {
namespace {

using testing::BeatmapFixturePath;

// No mixer run: the program is one that is not there.
void NoMixer(BeatmapChartConverter& converter) {
  // Mixing then fails on any machine, whether or not a mixer is installed. This must be called
  // before Convert.
  converter.Mixer().program = "/nonexistent/mixer";
}

// The tempo is 60000 divided by the beat length in milliseconds, as a whole number: 500 gives 120,
// and 333.33 gives 180.002, which becomes 180. A beat of 0 has no tempo and is reported as an
// error.
TEST(BeatmapChartConverter, TempoInDecimals) {
  struct Case {
    float beat;
    int bpm;
  };
  for (Case c : {Case{500, 120}, Case{333.33f, 180}, Case{400, 150}, Case{480, 125}, Case{1000, 60}}) {
    EXPECT_EQ(BeatmapChartConverter::TempoOf(c.beat).Value(), c.bpm) << c.beat;
  }
  EXPECT_FALSE(BeatmapChartConverter::TempoOf(0).Ok());
  EXPECT_EQ(BeatmapChartConverter::Capitalize("song").Value(), "Song");
  // The first letter takes two bytes in UTF-8, so changing only the first byte would not work.
  EXPECT_EQ(BeatmapChartConverter::Capitalize("évening").Value(), "Évening");
  EXPECT_EQ(BeatmapChartConverter::Capitalize("").ErrorMessage(), "ARGH!");
}

// Follows one beatmap through the whole conversion. The mixer can't run, which shows that a failed
// mix does not fail the conversion: the chart is still written and the reason is left in mixError.
TEST(BeatmapChartConverter, OneLeadingSectionThenOnePerObjectWithLanesAndSamples) {
  engine::testing::TempFolder folder;
  const std::string beatmap = testing::StageE2eBeatmap(folder / "in");
  BeatmapChartConverter converter(beatmap, (folder / "out").string());
  NoMixer(converter);
  ASSERT_NE(converter.Beatmap(), nullptr) << converter.LoadError();
  auto converted = converter.Convert("Lantern Walk", "lantern", true, 100);
  ASSERT_TRUE(converted.Ok()) << converted.ErrorMessage();
  const AsyncChartLoader& chart = converted->chart;
  // Eight objects, plus the empty section in front.
  ASSERT_EQ(chart.sections.size(), 9u);
  EXPECT_TRUE(chart.sections[0].sectionNotes.notes.empty());
  for (size_t i = 1; i < chart.sections.size(); ++i) {
    EXPECT_EQ(chart.sections[i].sectionNotes.notes.size(), 1u);
    EXPECT_EQ(chart.sections[i].bpm, 120);
    EXPECT_TRUE(chart.sections[i].mustHitSection);
    EXPECT_DOUBLE_EQ(chart.sections[i].lengthInSteps, 16);
  }
  EXPECT_FLOAT_EQ(chart.speed, 2.0f) << "overall difficulty 6";
  // MaxX 500: cells of 31.25.
  auto entry = [&](size_t i) { return chart.sections[i].sectionNotes.notes[0]; };
  // The sum is left unreduced to show the wrap into four lanes: 6 % 4 gives lane 2.
  EXPECT_EQ(entry(1).noteId, (3 + 3) % 4);
  EXPECT_EQ(entry(3).noteId, (3 + 3) % 4);
  EXPECT_DOUBLE_EQ(entry(3).length, 500) << "the worked slider";
  EXPECT_DOUBLE_EQ(entry(4).length, 500) << "the hold note";
  EXPECT_EQ(entry(5).noteId, entry(6).noteId) << "one position, one lane";
  EXPECT_DOUBLE_EQ(entry(7).length, 800) << "the spinner";

  // Eight objects give eleven sounds, because an object can sound more than once. A time holds one
  // sample, so where two fall on 4000 the second is listed at 4001.
  const HitSoundList expected = {
      {1000, "soft-hitnormal.wav"}, {1500, "soft-hitclap.wav"},   {2000, "soft-hitnormal.wav"},
      {2500, "soft-hitnormal.wav"}, {3000, "soft-hitnormal.wav"}, {3500, "soft-hitnormal.wav"},
      {4000, "soft-hitnormal.wav"}, {4001, "soft-hitclap.wav"},   {5000, "soft-hitnormal.wav"},
      {5800, "soft-hitnormal.wav"}, {6000, "soft-hitwhistle.wav"}};
  EXPECT_EQ(converted->hitSounds, expected);
  // The chart goes on asking for voices even though no voice file was mixed.
  EXPECT_TRUE(chart.needsVoices);
  EXPECT_FALSE(converted->voicesMixed);
  EXPECT_FALSE(converted->mixError.empty());
  // The chart file keeps the name as given, while the voices file gets it with a capital letter.
  EXPECT_EQ(converted->chartPath, (folder / "out" / "lantern.json").string());
  EXPECT_EQ(converted->voicesPath, (folder / "out" / "music" / "Lantern_Voices.ogg").string());
  EXPECT_TRUE(engine::Files::Exists(converted->chartPath));
}

// The first object takes 100, the second finds it taken and moves to 101, and the third, due at
// 101, is pushed on to 102. The last object is alone at 300 but sounds twice, so its second sound
// lands on 301.
TEST(BeatmapChartConverter, CollisionsMoveToTheNextFreeMillisecond) {
  engine::testing::TempFolder folder;
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "soft-hitnormal.wav", testing::BlipWav(), folder).Ok());
  const auto path = folder / "c.beatmap";
  ASSERT_TRUE(engine::Files::WriteAllText(path,
                                          testing::WithHitObjects("1,1,100,1,0\n1,1,100,1,0\n1,1,101,1,0\n"
                                                                  "2,2,300,128,0\n"),
                                          path.parent_path())
                  .Ok());
  BeatmapChartConverter converter(path.string(), (folder / "out").string());
  auto converted = converter.Convert("C", "c", false, 100);
  ASSERT_TRUE(converted.Ok()) << converted.ErrorMessage();
  std::vector<int32_t> times;
  for (const auto& [time, sample] : converted->hitSounds) times.push_back(time);
  EXPECT_EQ(times, (std::vector<int32_t>{100, 101, 102, 300, 301}));
  EXPECT_FALSE(converted->chart.needsVoices) << "no voices asked";
}

TEST(BeatmapChartConverter, LanesOfTheDrumModeAndOfAZeroGrid) {
  engine::testing::TempFolder folder;
  BeatmapChartConverter drums(BeatmapFixturePath("drums.beatmap"), folder.Path().string());
  auto converted = drums.Convert("Drum Hall", "drums", false, 100);
  ASSERT_TRUE(converted.Ok()) << converted.ErrorMessage();
  // Index 1 is the first object, because section 0 is the empty one.
  auto lane = [&](size_t i) { return converted->chart.sections[i].sectionNotes.notes[0].noteId; };
  EXPECT_EQ(lane(1), 0) << "no draw yet";
  // The lane is drawn at random, so only its range can be checked. The object after it has the
  // same lane, which shows that a draw is kept and reused, not made again for each object.
  EXPECT_GE(lane(2), 3);
  EXPECT_LE(lane(2), 4);
  EXPECT_EQ(lane(3), lane(2));
  EXPECT_GE(lane(4), 1);
  EXPECT_EQ(lane(5), lane(4));

  // Both objects have x at 0, so the grid built from the largest x has cells of no width. The
  // lanes must come out as 0 without dividing by that width, although the y values differ.
  const auto path = folder / "zero.beatmap";
  ASSERT_TRUE(engine::Files::WriteAllText(path, testing::WithHitObjects("0,50,100,1,0\n0,300,200,1,0\n"),
                                          path.parent_path())
                  .Ok());
  BeatmapChartConverter zero(path.string(), folder.Path().string());
  auto z = zero.Convert("Zero", "zero", false, 100);
  ASSERT_TRUE(z.Ok());
  EXPECT_EQ(z->chart.sections[1].sectionNotes.notes[0].noteId, 0);
  EXPECT_EQ(z->chart.sections[2].sectionNotes.notes[0].noteId, 0);
}

// Converts twice with one converter. If the first run changed the stored output folder, the second
// song's folder would end up inside the first one's, and its parent would no longer match.
TEST(BeatmapChartConverter, OwnFoldersStayInsideTheOutputFolder) {
  engine::testing::TempFolder folder;
  BeatmapChartConverter converter(BeatmapFixturePath("grid.beatmap"), folder.Path().string());
  ChartSongOptions options;
  options.useOwnFolder = true;
  for (int i = 0; i < 2; ++i) {
    auto converted = converter.Convert("Grid Steps", "song", false, 100, options);
    ASSERT_TRUE(converted.Ok());
    EXPECT_EQ(std::filesystem::path(converted->folder).parent_path(), folder.Path());
    EXPECT_TRUE(std::filesystem::path(converted->folder).filename().string().starts_with("Song_"));
    EXPECT_EQ(std::filesystem::path(converted->instrumentalPath).filename(), "Inst.ogg");
    // With its own folder, the chart keeps the plain base name and only the folder gets the
    // capital letter and a suffix.
    EXPECT_EQ(std::filesystem::path(converted->chartPath).filename(), "song.json");
    EXPECT_FLOAT_EQ(converted->chart.speed, 1.0f);
    EXPECT_EQ(converted->chart.sections[1].bpm, 180);
  }
  EXPECT_EQ(converter.OutputFolder(), folder.Path().string());
}

// Building the converter on a missing file does not fail by itself. Convert reports the error,
// both in its result and in the log, before it creates the output folder.
TEST(BeatmapChartConverter, AMissingBeatmapWritesNothing) {
  engine::testing::TempFolder folder;
  engine::LogCapture log;
  BeatmapChartConverter converter((folder / "none.beatmap").string(), (folder / "out").string());
  auto converted = converter.Convert("X", "song", true, 100);
  EXPECT_FALSE(converted.Ok());
  EXPECT_TRUE(log.Contains("Error while converting Song : Beatmap is null", engine::LogLevel::kError));
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  // An empty base name is refused too, as it has no first letter to capitalize.
  EXPECT_FALSE(converter.Convert("X", "", true, 100).Ok());
  EXPECT_EQ(converter.ChartBaseName(), "");
}

// Each call adds its line at the end and closes it with a line break, so the next name starts on a
// line of its own. The first call also creates the file.
TEST(BeatmapChartConverter, TheSongListGetsOneLinePerCall) {
  engine::testing::TempFolder folder;
  ASSERT_TRUE(BeatmapChartConverter::AppendToSongList(folder.Path().string(), "Song_1").Ok());
  ASSERT_TRUE(BeatmapChartConverter::AppendToSongList(folder.Path().string(), "Song_2").Ok());
  EXPECT_EQ(engine::Files::ReadAllText(folder / "freeplaySonglist.txt").Value(), "Song_1\nSong_2\n");
}

}  // namespace
}  // namespace tapline
