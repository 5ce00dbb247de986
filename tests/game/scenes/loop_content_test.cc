// The loop song's built-in content: the cast's clips as the game loads them, its pictures and its stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/loop_scene_content.h"
#include "tapline_test_paths.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/generated_assets.h"

namespace tapline::testing {
namespace {

constexpr int kNormalLoopFrames = 211680;  // 4.8 s at 44.1 kHz
constexpr int kHorrorLoopFrames = 299880;  // 6.8 s

std::vector<float> Samples(const engine::AudioClip& clip) {
  std::vector<float> samples(static_cast<size_t>(clip.Samples()) * static_cast<size_t>(clip.Channels()));
  EXPECT_TRUE(clip.GetData(samples, 0));
  return samples;
}

class LoopContentTest : public SceneSwitchTest {
 protected:
  LoopContentTest() { engine::AudioClip::RegisterResourceLoader(); }

  // The stage's cast as its icons and slots name it: every character a slot can hold.
  std::vector<LoopCharacter*> Cast() {
    std::vector<LoopCharacter*> cast;
    const engine::GameObject* stage = engine::Templates::Load("maps/" + std::string(kLoopSongId));
    if (!stage) return cast;
    for (const LoopCharacterIcon* icon : stage->GetComponentsInChildren<LoopCharacterIcon>(true)) {
      // The ad icons' second entries name characters of the list again.
      if (icon->GetTransform()->Parent()->GetGameObject()->Name() == "IconsAds") continue;
      LoopCharacter* character = icon->character.Get();
      cast.push_back(character);
      if (character && character->swapCharacter.Get()) cast.push_back(character->swapCharacter.Get());
    }
    return cast;
  }
};

// Each clip is exactly one loop of its state, stereo, and ends as quietly as it starts, so a track tiles
// with itself and with the others without a click; seven tracks at their peaks stay under full scale.
TEST_F(LoopContentTest, EveryClipIsOneLoopThatTilesAndSevenTogetherDoNotClip) {
  const std::vector<LoopCharacter*> cast = Cast();
  ASSERT_EQ(cast.size(), 18u) << "fourteen icons, four of them with a horror partner";
  int withMusic = 0;
  for (const LoopCharacter* character : cast) {
    ASSERT_NE(character, nullptr);
    SCOPED_TRACE(character->GetGameObject()->Name());
    if (character->isTurnOnHorror || character->isTurnOffHorror) {
      EXPECT_FALSE(character->HasMusic()) << "a switch changes the stage, it plays nothing";
      EXPECT_EQ(character->swapCharacter.Get(), nullptr) << "and no swap replaces it";
      continue;
    }
    ASSERT_TRUE(character->HasMusic());
    ++withMusic;
    const int frames = character->isGlitch ? kHorrorLoopFrames : kNormalLoopFrames;
    EXPECT_FLOAT_EQ(character->musicLoop->timeLoop, character->isGlitch ? 6.8f : 4.8f);
    ASSERT_EQ(character->musicLoop->musicLoops.size(), 2u);
    for (const auto& clip : character->musicLoop->musicLoops) {
      ASSERT_NE(clip.Get(), nullptr);
      EXPECT_EQ(clip->Samples(), frames) << "exactly one loop";
      EXPECT_EQ(clip->Channels(), 2);
      EXPECT_EQ(clip->Frequency(), 44100);
      const std::vector<float> samples = Samples(*clip);
      float peak = 0;
      for (float sample : samples) peak = std::max(peak, std::abs(sample));
      EXPECT_GT(peak, 0.05f) << "audible";
      EXPECT_LT(peak * 7, 1.0f) << "seven together do not clip";
      // The seam: every note has ended by the last 5 ms, and the first sample starts from silence.
      float tail = 0;
      for (size_t i = 0; i < 2 * 220; ++i) tail = std::max(tail, std::abs(samples[samples.size() - 1 - i]));
      EXPECT_LT(tail, 0.1f * peak) << "no click where the loop wraps";
      EXPECT_LT(std::max(std::abs(samples[0]), std::abs(samples[1])), 0.2f * peak);
    }
  }
  EXPECT_EQ(withMusic, 16);
}

// The stage the loop song opens: seven slots on pedestals, the first one selected, a clock with the two
// states' loop lengths; every icon's character and picture load.
TEST_F(LoopContentTest, TheStageHasSevenSlotsAndIconsWithTheirPictures) {
  const engine::GameObject* stage = engine::Templates::Load("maps/" + std::string(kLoopSongId));
  ASSERT_NE(stage, nullptr);
  const auto* controller = stage->GetComponentInChildren<MusicLoopGameController>(true);
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->loopCharacterSlots.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const LoopCharacterSlot* slot = controller->loopCharacterSlots[i].Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->defaultCharacter.Get(), nullptr);
    EXPECT_NE(slot->defaultCharacter->swapCharacter.Get(), nullptr) << "a pedestal for each state";
    EXPECT_EQ(slot->gSelected->ActiveSelf(), i == 0);
  }
  for (const LoopCharacterIcon* icon : stage->GetComponentsInChildren<LoopCharacterIcon>(true)) {
    SCOPED_TRACE(icon->GetGameObject()->Name());
    ASSERT_NE(icon->character.Get(), nullptr);
    EXPECT_NE(icon->character->icon.Get(), nullptr);
    EXPECT_NE(icon->character->iconDie.Get(), nullptr);
    ASSERT_NE(icon->icon.Get(), nullptr);
    EXPECT_NE(icon->icon->GetSprite(), nullptr);
  }
  EXPECT_NE(engine::Templates::Load(MusicLoopGameController::kTopBarResource), nullptr);
  EXPECT_NE(engine::Templates::Load(MusicLoopGameController::kLandscapeCanvasResource), nullptr);
  EXPECT_NE(engine::Templates::Load(LoopCharacterSlot::kTimeBarResource), nullptr);
}

// The committed clips and pictures are the tools' output.
TEST_F(LoopContentTest, TheToolsReproduceTheCommittedClipsAndPictures) {
  ExpectToolReproduces(TAPLINE_MAKE_LOOPS_BINARY, {"Pip", "Wail", "preview"},
                       {"Audio/Loops/Pip1.ogg", "Audio/Loops/Pip2.ogg", "Audio/Loops/Wail1.ogg",
                        "Audio/Loops/Wail2.ogg", "MusicData/loop_puddle_Preview.ogg"});
  ExpectToolReproduces(TAPLINE_MAKE_ART_BINARY,
                       {"Loop/Moth", "Loop/Skrit icon off", "Loop/stage wide horror", "Ui/loop record"},
                       {"Sprites/Loop/Moth.png", "Sprites/Loop/Skrit icon off.png",
                        "Sprites/Loop/stage wide horror.png", "Sprites/Ui/loop record.png"});
}

}  // namespace
}  // namespace tapline::testing
