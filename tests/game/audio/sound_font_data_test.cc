#include "game/audio/sound_font_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/chart/level_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

SoundFontData Read(const std::string& regions) {
  engine::Result<SoundFontData> data = SoundFontData::Read(nullptr, regions);
  EXPECT_TRUE(data) << data.ErrorMessage();
  return data ? data.Value() : SoundFontData{};
}

TEST(SoundFontDataTest, RangesWithoutKeysAverageTheirCentresAndFindByRange) {
  SoundFontData data = Read(R"([{"lokey": 40, "hikey": 49, "pitch_keycenter": 45},
                               {"lokey": 50, "hikey": 59, "pitch_keycenter": 55, "offset": "4800"},
                               {"lokey": 50, "hikey": 52, "pitch_keycenter": 51}])");
  ASSERT_EQ(data.Items.size(), 3u);
  EXPECT_EQ(data.averageKey, (45 + 55 + 51) / 3);
  EXPECT_EQ(data.FindRegion(47).pitch_keycenter, 45);
  EXPECT_EQ(data.FindRegion(51).offset, 4800) << "the first range holding the key";
  EXPECT_EQ(data.FindRegion(80).pitch_keycenter, data.Items.back().pitch_keycenter) << "outside: the last";
}

TEST(SoundFontDataTest, KeyedRegionsWinAndTheLookupFallsToTheNextKeyOrAnEnd) {
  SoundFontData data = Read(R"([{"key": 60}, {"pitch_keycenter": 70}, {"key": 40}, {"key": 50}, {}])");
  ASSERT_EQ(data.Items.size(), 3u) << "only the keyed regions stay";
  EXPECT_EQ(data.averageKey, 50);
  const std::pair<int, int> rows[] = {{45, 50}, {30, 40}, {70, 60}, {50, 50}};
  for (const auto& [asked, found] : rows) EXPECT_EQ(data.FindRegion(asked).key, found) << asked;

  EXPECT_EQ(Read(R"([{"key": 0}, {"key": 0}])").averageKey, 0) << "the first region's root, itself 0";
}

TEST(SoundFontDataTest, BadRegionTextIsAnError) {
  for (const char* text : {"{\"key\": 60}", "[{\"key\": \"high\"}]", "[{}]", "[]", "[1, 2]", "not json"})
    EXPECT_FALSE(SoundFontData::Read(nullptr, text)) << text;
}

class SoundFontAlignTest : public engine::testing::WorldTest {};

TEST_F(SoundFontAlignTest, TheVoiceMovesByWholeOctavesTowardTheMelody) {
  auto* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  const struct {
    int average, melody, offset;
  } rows[] = {{62, 40, 12}, {40, 62, -12}, {51, 40, 0}, {76, 40, 36}, {40, 51, 0}};
  for (const auto& row : rows) {
    SoundFontData data = Read("[{\"key\": " + std::to_string(row.average) + "}]");
    chart->averageDvMidi = row.melody;
    data.AlignOctaveToLevel(*chart);
    EXPECT_EQ(data.offsetKey, row.offset) << row.average << " over " << row.melody;
  }
}

}  // namespace
}  // namespace tapline
