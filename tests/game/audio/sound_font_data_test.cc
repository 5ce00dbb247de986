/*
 * Parses sound font regions from JSON text, then checks which region a key finds and which octave
 * offset the voice gets. Parsing runs without a clip except in the clip fixture, which adds the
 * bounds check against real samples. The octave test feeds a parsed average key and a chart's
 * melody average into AlignOctaveToLevel.
 */
#include "game/audio/sound_font_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/level_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Parses without a clip. A failure is reported here and yields empty data, so the caller goes on
// with no regions instead of reading a missing value.
SoundFontData Read(const std::string& regions) {
  engine::Result<SoundFontData> data = SoundFontData::Read(nullptr, regions);
  EXPECT_TRUE(data) << data.ErrorMessage();
  return data ? data.Value() : SoundFontData{};
}

TEST(SoundFontDataTest, RangesWithoutKeysAverageTheirCentresAndFindByRange) {
  // The second region gives its offset as a string, which reads as the number 4800. Key 51 lies in
  // both the second and the third range.
  SoundFontData data = Read(R"([{"lokey": 40, "hikey": 49, "pitch_keycenter": 45, "end": 4800},
                               {"lokey": 50, "hikey": 59, "pitch_keycenter": 55, "offset": "4800", "end": 9600},
                               {"lokey": 50, "hikey": 52, "pitch_keycenter": 51, "end": 4800}])");
  ASSERT_EQ(data.Items.size(), 3u);
  EXPECT_EQ(data.averageKey, (45 + 55 + 51) / 3);
  EXPECT_EQ(data.FindRegion(47).pitch_keycenter, 45);
  EXPECT_EQ(data.FindRegion(51).offset, 4800) << "the first range holding the key";
  EXPECT_EQ(data.FindRegion(80).pitch_keycenter, data.Items.back().pitch_keycenter) << "outside: the last";
}

TEST(SoundFontDataTest, KeyedRegionsWinAndTheLookupFallsToTheNextKeyOrAnEnd) {
  SoundFontData data = Read(
      R"([{"key": 60, "end": 10}, {"pitch_keycenter": 70, "end": 10}, {"key": 40, "end": 10}, {"key": 50, "end": 10}, {}])");
  ASSERT_EQ(data.Items.size(), 3u) << "only the keyed regions stay";
  EXPECT_EQ(data.averageKey, 50);
  // The list order is 60, 40, 50, yet 45 finds 50, the nearest key above it, and 70 finds 60, the
  // highest key rather than the last one listed.
  const std::pair<int, int> rows[] = {{45, 50}, {30, 40}, {70, 60}, {50, 50}};
  for (const auto& [asked, found] : rows) EXPECT_EQ(data.FindRegion(asked).key, found) << asked;

  EXPECT_EQ(Read(R"([{"key": 0, "end": 10}, {"key": 0, "end": 10}])").averageKey, 0)
      << "the first region's root, itself 0";
}

TEST(SoundFontDataTest, BadRegionTextIsAnError) {
  // An entry without an end, or with its end equal to its offset, holds no samples; when no entry
  // is left the whole read fails.
  for (const char* text : {"{\"key\": 60}", "[{\"key\": \"high\"}]", "[{}]", "[]", "[1, 2]", "not json",
                           "[{\"key\": 60}]", "[{\"key\": 60, \"offset\": 50, \"end\": 50}]"})
    EXPECT_FALSE(SoundFontData::Read(nullptr, text)) << text;
}

// A region whose sample is empty or runs past the voice clip is left out with an error; the others stay.
class SoundFontClipTest : public engine::testing::WorldTest {};

TEST_F(SoundFontClipTest, RegionsOutsideTheClipAreLeftOut) {
  auto clip = engine::AudioClip::Create("voice", 1, 1000, std::vector<float>(1000, 0.1f));
  engine::LogCapture log;
  // The end is exclusive: 1000 fits a clip of 1000 samples and 1001 does not, while 700 to 600 is
  // empty.
  engine::Result<SoundFontData> data = SoundFontData::Read(
      clip.get(), R"([{"key": 60, "offset": 0, "end": 1000}, {"key": 62, "offset": 500, "end": 1001},
                      {"key": 64, "offset": 700, "end": 600}])");
  ASSERT_TRUE(data) << data.ErrorMessage();
  ASSERT_EQ(data->Items.size(), 1u);
  EXPECT_EQ(data->Items[0].key, 60);
  EXPECT_TRUE(log.Contains("sound font region 1", engine::LogLevel::kError));
  EXPECT_TRUE(log.Contains("sound font region 2", engine::LogLevel::kError));
  EXPECT_FALSE(SoundFontData::Read(clip.get(), R"([{"key": 60, "offset": 0, "end": 2000}])"))
      << "no usable region left: the voice stays silent";
  EXPECT_EQ(SoundFontData{}.FindRegion(60).key, -1) << "a lookup on no regions";
}

class SoundFontAlignTest : public engine::testing::WorldTest {};

TEST_F(SoundFontAlignTest, TheVoiceMovesByWholeOctavesTowardTheMelody) {
  auto* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  // The difference of the averages is cut toward zero to whole octaves: 62 - 40 = 22 gives 12, 40
  // - 62 = -22 gives -12, and a gap of 11 either way gives 0.
  const struct {
    int average, melody, offset;
  } rows[] = {{62, 40, 12}, {40, 62, -12}, {51, 40, 0}, {76, 40, 36}, {40, 51, 0}};
  for (const auto& row : rows) {
    SoundFontData data = Read("[{\"end\": 10, \"key\": " + std::to_string(row.average) + "}]");
    chart->averageDvMidi = row.melody;
    data.AlignOctaveToLevel(chart->averageDvMidi);
    EXPECT_EQ(data.offsetKey, row.offset) << row.average << " over " << row.melody;
  }
}

}  // namespace
}  // namespace tapline
