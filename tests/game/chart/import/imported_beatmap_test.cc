/*
 * Builds beatmaps from short texts and checks the playable form against the parsed one, which
 * stays reachable as SourceBeatmap. The texts vary the header, timing points and hit objects, and
 * the cases follow these into game mode, keys, hold durations and tempo. The source line decides
 * how keys are chosen: by position for tapline, at random without it. Texts that cannot be built
 * are checked by their error message.
 */
#include "game/chart/import/imported_beatmap.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/chart/import/beatmap_test_support.h"

namespace tapline {
namespace {

using engine::Decimal;
using testing::Built;
using testing::LoadError;
using testing::WithHitObjects;

// Adds the source line that switches keys to the position grid, so that tests can expect exact
// keys.
std::string Tapline(std::string_view objects, std::string_view head = "") {
  return WithHitObjects(objects, std::string("Source: tapline\n") + std::string(head));
}

TEST(ImportedBeatmap, ModesAndMetadata) {
  struct Case {
    int mode;
    BeatmapGameMode expected;
  };
  for (Case c : {Case{1, BeatmapGameMode::Taiko}, Case{2, BeatmapGameMode::CTB},
                 Case{3, BeatmapGameMode::Mania}, Case{0, BeatmapGameMode::Standard},
                 Case{4, BeatmapGameMode::Standard}, Case{-1, BeatmapGameMode::Standard}}) {
    auto m =
        Built(WithHitObjects("1,1,0,1,0\n", "Mode: " + std::to_string(c.mode) + "\nAudioFileName: a.wav"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GameMode, c.expected) << c.mode;
    // The raw mode number is kept even where GameMode falls back to Standard, as for 4 and -1.
    EXPECT_EQ(m->beatmapType, c.mode);
    EXPECT_EQ(m->SongPath, "/a.wav");
    EXPECT_EQ(m->Tags, m->SourceBeatmap->Tags);
    EXPECT_EQ(m->TimingPoints, m->SourceBeatmap->TimingPoints);
    EXPECT_EQ(m->SleepTime, 0);
  }
}

TEST(ImportedBeatmap, GridKeysUnderOurOwnSource) {
  auto m =
      Built(Tapline("100,100,0,1,0\n256,192,1000,1,0\n500,350,2000,1,0\n426,100,3000,1,0\n100,320,4000,1,0\n"
                    "256,192,5000,8,0,6000\n"));
  ASSERT_TRUE(m);
  // The keys fit 103 less one for each third of the field crossed rightward or downward: 256,192
  // gives 103 - 1 - 1 = 101. The corners 426,100 and 100,320 therefore share 101 too. The repeated
  // 101s stand because their notes are a second apart.
  const int expected[] = {103, 101, 99, 101, 101, 101};
  ASSERT_EQ(m->HitObjects.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m->HitObjects[i]->Key, expected[i]) << i;
  // The position is not the one in the text: 256,192 comes out shifted by 64 and 48.
  EXPECT_FLOAT_EQ(m->HitObjects[5]->x, 320);
  EXPECT_FLOAT_EQ(m->HitObjects[5]->y, 240);
}

TEST(ImportedBeatmap, AnEmptyHitObjectSectionKeepsTheDefaultCircle) {
  auto m = Built(Tapline(""));
  ASSERT_TRUE(m);
  // Even an empty section yields one object, in the source beatmap as well.
  ASSERT_EQ(m->HitObjects.size(), 1u);
  EXPECT_FALSE(m->HitObjects[0]->IsHold());
  EXPECT_EQ(m->HitObjects[0]->StartTime, Decimal(0));
  EXPECT_EQ(m->HitObjects[0]->Key, 103);
  EXPECT_EQ(m->SourceBeatmap->HitObjects.size(), 1u);
}

TEST(ImportedBeatmap, RandomKeysNeverRepeatTheirNeighbour) {
  std::string objects;
  // With all objects on one spot, differing keys cannot come from position. Over 200 draws from
  // nine keys, a missing neighbour check would almost surely show as a repeat.
  for (int i = 0; i < 200; ++i) objects += "1,1," + std::to_string(i * 10) + ",1,0\n";
  auto m = Built(WithHitObjects(objects));
  ASSERT_TRUE(m);
  for (size_t i = 0; i < m->HitObjects.size(); ++i) {
    EXPECT_GE(m->HitObjects[i]->Key, 97);
    EXPECT_LE(m->HitObjects[i]->Key, 105);
    if (i > 0) {
      EXPECT_NE(m->HitObjects[i]->Key, m->HitObjects[i - 1]->Key) << i;
    }
  }
}

TEST(ImportedBeatmap, AThirdCloseRepeatOfOneCellIsRedrawn) {
  struct Case {
    int gapMs;
    bool thirdKeepsTheCell;
  };
  // The limit is exclusive: a gap of 149 ms redraws the third key, 150 ms keeps it. The redraw
  // must also leave out the old key, or this check would fail now and then.
  for (Case c : {Case{100, false}, Case{149, false}, Case{150, true}, Case{400, true}}) {
    std::string objects;
    for (int i = 0; i < 3; ++i) objects += "100,100," + std::to_string(1000 + i * c.gapMs) + ",1,0\n";
    auto m = Built(Tapline(objects));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->HitObjects[0]->Key, 103);
    EXPECT_EQ(m->HitObjects[1]->Key, 103);
    EXPECT_EQ(m->HitObjects[2]->Key == 103, c.thirdKeepsTheCell) << c.gapMs;
  }
  // A single repeat is allowed even with no gap at all.
  auto sameTime = Built(Tapline("100,100,0,1,0\n100,100,0,1,0\n"));
  EXPECT_EQ(sameTime->HitObjects[1]->Key, 103);
}

TEST(ImportedBeatmap, SliderDurationsInDecimals) {
  // Multiplier 1.4, velocity 2 (inherited -50), 140 px twice over a 500 ms beat: one beat.
  auto m = Built(
      "[Difficulty]\nSliderMultiplier:1.4\n[TimingPoints]\n0,500,4,2,0,60,1,0\n1000,-50,4,2,0,60,0,0\n"
      "[HitObjects]\n100,100,2000,2,0,B|200:100|300:150,2,140\n"
      "100,100,3000,2,0,L|5:5,1,100\n");
  ASSERT_TRUE(m);
  const auto& slider = static_cast<const HoldHitObject&>(*m->HitObjects[0]);
  // The length is 140 * 2 = 280 px, and a beat covers 1.4 * 100 * 2 = 280 px, hence 500 ms.
  EXPECT_EQ(slider.Duration, Decimal(500));
  EXPECT_EQ(slider.EndTime(), Decimal(2500));
  EXPECT_EQ(slider.Slides, 2);
  // BeatLength keeps the 500 of the uninherited point, not the -50 in force at the slider.
  EXPECT_FLOAT_EQ(slider.BeatLength, 500);

  auto noMultiplier = Built(WithHitObjects("1,1,100,2,0,L|5:5,1,100\n"));
  ASSERT_TRUE(noMultiplier);
  // 100 px at the source's default multiplier of 1 last one beat. The built beatmap itself still
  // reports 0.
  EXPECT_EQ(static_cast<const HoldHitObject&>(*noMultiplier->HitObjects[0]).Duration, Decimal(500));
  EXPECT_FLOAT_EQ(noMultiplier->SliderMultiplier, 0.0f);
  EXPECT_FLOAT_EQ(noMultiplier->SourceBeatmap->SliderMultiplier, 1.0f);
}

TEST(ImportedBeatmap, HoldNotesAndSpinners) {
  auto m = Built(WithHitObjects("64,192,3000,128,0,3500:0:0:0:0:\n256,192,5000,12,0,4000\n"));
  ASSERT_TRUE(m);
  const auto& hold = static_cast<const HoldHitObject&>(*m->HitObjects[0]);
  EXPECT_EQ(hold.Duration, Decimal(500));
  EXPECT_EQ(hold.EndTime(), Decimal(3500));
  const auto& spinner = static_cast<const HoldHitObject&>(*m->HitObjects[1]);
  // An end before the start is not clamped: 4000 - 5000 stays -1000.
  EXPECT_EQ(spinner.Duration, Decimal(-1000));
  EXPECT_EQ(spinner.Slides, 0);
}

TEST(ImportedBeatmap, TheTempoComesFromTheLastCursorPoint) {
  auto m = Built(
      "[TimingPoints]\n1000,500,4,2,0,60,1,0\n2000,400,4,2,0,60,1,0\n"
      "[HitObjects]\n1,1,500,1,0\n1,1,3000,1,0\n");
  ASSERT_TRUE(m);
  // BPM carries a beat length in milliseconds, here that of the point reached by the object at
  // 3000.
  EXPECT_FLOAT_EQ(m->BPM, 400);
}

TEST(ImportedBeatmap, BuildFailures) {
  // Both version cases include a timing point, so only the version can fail; the second has digits
  // but exceeds 32 bits.
  EXPECT_EQ(LoadError("osu file format\n[TimingPoints]\n0,500\n"),
            "beatmap test.beatmap: the format version is no whole number");
  EXPECT_EQ(LoadError("osu file format v99999999999\n[TimingPoints]\n0,500\n"),
            "beatmap test.beatmap: the format version is no whole number");
  EXPECT_EQ(LoadError("[General]\nTitle:x\n"), "beatmap test.beatmap: no timing point");
  EXPECT_EQ(LoadError("[TimingPoints]\n0,500\n"), "") << "no version line builds";
  // A beat length past the decimal range overflows the duration arithmetic.
  EXPECT_NE(LoadError("[TimingPoints]\n0,3e38,4,2,0,60,1,0\n1,-0.0000001,4,2,0,60,0,0\n[HitObjects]\n"
                      "1,1,5,2,0,L|5:5,99999,99999\n"),
            "");
}

}  // namespace
}  // namespace tapline
