// The character maker's built-in content: its catalogues as the scene builds them, the parts' templates,
// the music parts' clips, and the tools that make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/templates.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "tapline_test_paths.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/generated_assets.h"

namespace tapline::testing {
namespace {

// Opens the CharacterMaker scene and checks the live catalogues its controller holds, so the parts
// are judged as the game loads them. One test walks the catalogues of kinds 0 to 4 and another
// decodes the clips of the music list. The last test opens no scene: it hands part and loop names
// to the two asset tools along with the files they should match.
class MakerContentTest : public SceneSwitchTest {
 protected:
  MakerContentTest() { engine::AudioClip::RegisterResourceLoader(); }
  // The result can be null, and a gtest ASSERT cannot be used in a function that returns a value,
  // so each caller asserts on the pointer before using it.
  CharacterMakerGameController* OpenMaker() {
    Open("CharacterMaker");
    Step(2);
    return CharacterMakerGameController::instance.Get();
  }
};

TEST_F(MakerContentTest, EveryKindHasFourOrMorePartsWithIconsAndTheirTemplates) {
  CharacterMakerGameController* maker = OpenMaker();
  ASSERT_NE(maker, nullptr);
  int withoutTemplate = 0, fixed = 0;
  for (int kind = 0; kind <= 4; ++kind) {
    const ListCharacterPartData* list = maker->CatalogueOf(static_cast<CharacterPartType>(kind));
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->listCharacterPartData.size(), 4u);
    for (const CharacterPartData& part : list->listCharacterPartData) {
      SCOPED_TRACE(part.id);
      EXPECT_EQ(static_cast<int>(part.type), kind) << "in its kind's catalogue";
      EXPECT_NE(part.icon.Get(), nullptr);
      // A part counts as lacking a template only when both routes fail: the direct reference is
      // empty and nothing loads from the resource folder under its id.
      if (!part.partTemplate.Get() && !engine::Templates::Load(CharacterPartData::kResourceFolder + part.id))
        ++withoutTemplate;
      fixed += part.isStaticPosition ? 1 : 0;
    }
  }
  EXPECT_EQ(withoutTemplate, 1) << "the accessory that takes the hat off";
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(maker->characterPartItemRowTemplate->listCharacterPartItemUIs.size(), 3u);
}

TEST_F(MakerContentTest, TheMusicPartsAreStereoLoopsOfTheFiguresPeriod) {
  CharacterMakerGameController* maker = OpenMaker();
  ASSERT_NE(maker, nullptr);
  const auto& music = maker->listMusics->listCharacterPartData;
  ASSERT_EQ(music.size(), 3u);
  EXPECT_EQ(
      std::count_if(music.begin(), music.end(), [](const auto& p) { return p.musicLoopData.timeLoop == 0; }),
      1);
  EXPECT_EQ(std::count_if(music.begin(), music.end(), [](const auto& p) { return !p.animationDatas2; }), 1);
  for (const CharacterPartData& part : music) {
    SCOPED_TRACE(part.id);
    EXPECT_NE(part.icon.Get(), nullptr);
    // With an empty list the loop below would pass without checking a clip.
    ASSERT_FALSE(part.musicLoopData.musicLoops.empty());
    for (const auto& clip : part.musicLoopData.musicLoops) {
      ASSERT_NE(clip.Get(), nullptr);
      // Samples are counted per channel: 4.8 s x 44100 = 211680.
      EXPECT_EQ(clip->Samples(), 211680) << "one 4.8 s loop";
      EXPECT_EQ(clip->Channels(), 2);
      EXPECT_EQ(clip->Frequency(), 44100);
      // Both channels share the buffer, so it holds 211680 x 2 = 423360 floats.
      std::vector<float> samples(static_cast<size_t>(clip->Samples()) * 2);
      ASSERT_TRUE(clip->GetData(samples, 0));
      float peak = 0, tail = 0;
      for (float sample : samples) peak = std::max(peak, std::abs(sample));
      // Reads the last 440 values backwards, 220 per channel or about 5 ms.
      for (size_t i = 0; i < 2 * 220; ++i) tail = std::max(tail, std::abs(samples[samples.size() - 1 - i]));
      EXPECT_GT(peak, 0.05f);
      // The limit scales with the clip's loudness: a peak of 0.5 allows a tail below 0.05.
      EXPECT_LT(tail, 0.1f * peak) << "no click where the loop wraps";
    }
  }
}

TEST_F(MakerContentTest, TheToolsReproduceTheCommittedPartsAndLoops) {
  // One loop name can cover several numbered files, as MakerGroove does here, while each art name
  // below pairs with one picture.
  ExpectToolReproduces(
      TAPLINE_MAKE_LOOPS_BINARY, {"MakerGroove", "MakerHum"},
      {"Audio/Maker/MakerGroove1.ogg", "Audio/Maker/MakerGroove2.ogg", "Audio/Maker/MakerHum1.ogg"});
  ExpectToolReproduces(
      TAPLINE_MAKE_ART_BINARY, {"Maker/head spiky", "Maker/body robe icon", "Maker/cell mark"},
      {"Sprites/Maker/head spiky.png", "Sprites/Maker/body robe icon.png", "Sprites/Maker/cell mark.png"});
}

}  // namespace
}  // namespace tapline::testing
