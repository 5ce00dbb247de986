/*
 * Checks how hit-sound samples are found by file name in a folder and then looked up. Numeric sets
 * and flags stand for the parts of a name, LoadFromFolder registers the files that match, and
 * Lookup returns a file name or an empty string. The staged files hold one letter, so these cases
 * rest on names, not audio.
 */
#include "game/chart/import/hit_sound_sample_table.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

TEST(HitSoundSampleTable, NamesOfSetsAndFlags) {
  EXPECT_EQ(HitSoundSampleTable::SetName(0), "default");
  EXPECT_EQ(HitSoundSampleTable::SetName(2), "soft");
  EXPECT_EQ(HitSoundSampleTable::SetName(-3), "default");
  // Mixed flags get no sound of their own: 10 is 8 + 2, yet it gives hitnormal, neither clap nor
  // whistle.
  for (int flags : {0, 1, 3, 5, 6, 7, 10, -2})
    EXPECT_EQ(HitSoundSampleTable::SoundName(flags), "hitnormal") << flags;
  EXPECT_EQ(HitSoundSampleTable::SoundName(8), "hitclap");
}

TEST(HitSoundSampleTable, ClassifiesAndRegistersTheFolder) {
  engine::testing::TempFolder folder;
  for (const char* name :
       {"soft-hitclap2.wav", "soft-hitclap.wav", "drum-hitnormal.ogg", "normal-sliderslide.wav", "music.ogg",
        "normal-hitwhistle3.mp3", "Loud-hitclap.wav", "notes.txt"}) {
    ASSERT_TRUE(engine::Files::WriteAllText(folder / name, "x", folder).Ok());
  }
  engine::LogCapture log;
  auto table = HitSoundSampleTable::LoadFromFolder(folder.Path().string());
  ASSERT_TRUE(table.Ok()) << table.ErrorMessage();
  struct Case {
    int set, flags, index;
    const char* file;
  };
  // An index without a file falls back to the unnumbered sample, so 3, 6, 4 finds
  // drum-hitnormal.ogg. The reverse does not hold: index 0 does not find normal-hitwhistle3.mp3.
  const Case cases[] = {
      {2, 8, 2, "soft-hitclap2.wav"},
      {2, 8, 0, "soft-hitclap.wav"},
      {2, 8, 1, "soft-hitclap.wav"},
      {3, 0, 0, "drum-hitnormal.ogg"},
      {3, 6, 4, "drum-hitnormal.ogg"},
      {1, 2, 3, "normal-hitwhistle3.mp3"},
      {1, 2, 0, ""},
      {1, 0, 0, ""},
      {4, 8, 2, ""},
      {0, 8, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table->Lookup(c.set, c.flags, c.index), c.file) << c.set << " " << c.flags << " " << c.index;
  }
  EXPECT_TRUE(log.Contains("Error loading sample: Loud-hitclap.wav", engine::LogLevel::kWarning));
  EXPECT_FALSE(log.Contains("sliderslide"));
}

TEST(HitSoundSampleTable, EmptyAndMissingFolders) {
  engine::testing::TempFolder folder;
  auto table = HitSoundSampleTable::LoadFromFolder(folder.Path().string());
  ASSERT_TRUE(table.Ok());
  EXPECT_EQ(table->Lookup(2, 8, 0), "");
  EXPECT_EQ(HitSoundSampleTable().Lookup(2, 8, 0), "");
  // A folder without samples loads as an empty table, but a folder that does not exist is an
  // error.
  EXPECT_FALSE(HitSoundSampleTable::LoadFromFolder((folder / "none").string()).Ok());
}

}  // namespace
}  // namespace tapline
