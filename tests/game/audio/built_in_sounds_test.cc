#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/sound_effect_components.h"
#include "game/ui/controls/button_controller.h"
#include "tapline_test_paths.h"
#include "tests/support/generated_assets.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Every clip the game plays by name: the button sounds, the default tap sound and the names the screens,
// the countdown and the dialogue use.
std::vector<std::string> NamedSounds() {
  std::vector<std::string> names = {"confirmMenu", "missnote1", "gameOverEnd", "cheeringppl", "winTune",
                                    "pixelText",   "intro1",    "intro2",      "intro3",      "intro4"};
  for (const auto& entry : engine::EnumNames<ButtonSoundType>::kNames) names.emplace_back(entry.name);
  return names;
}

// The built-in audio as the game loads it: from the assets folder, through the clip loader.
class BuiltInSounds : public engine::testing::WorldTest {
 protected:
  BuiltInSounds() { engine::AudioClip::RegisterResourceLoader(); }
};

TEST_F(BuiltInSounds, EveryNamedSoundResolvesToAShortAudibleClip) {
  std::vector<std::string> names = NamedSounds();
  names.push_back(engine::GameObject::Create("button")->AddComponent<ButtonController>()->soundName);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    for (AudioCategory category : {AudioCategory::SFX, AudioCategory::Voice}) {
      engine::AudioClip* clip = AudioManager2::LoadClip(category, name, "");
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->Length(), 0.03f);
      EXPECT_LT(clip->Length(), 3.0f);
      std::vector<float> samples(static_cast<size_t>(clip->Samples()) * clip->Channels());
      ASSERT_TRUE(clip->GetData(samples, 0));
      float peak = 0;
      for (float sample : samples) peak = std::max(peak, std::abs(sample));
      EXPECT_GT(peak, 0.3f) << "audible";
      EXPECT_LE(peak, 1.0f) << "not clipped";
    }
  }
}

// The committed sounds are the tool's output: a rerun of a few and of a character's voice into a scratch
// folder gives the same bytes.
TEST_F(BuiltInSounds, TheToolReproducesTheCommittedFiles) {
  testing::ExpectToolReproduces(
      TAPLINE_MAKE_SOUNDS_BINARY,
      {"intro3", "missnote2", "se_bt_ok", "winTune", "MiraVoice", "rivalTestVoices"},
      {"Audio/intro3.ogg", "Audio/missnote2.ogg", "Audio/se_bt_ok.ogg", "Audio/winTune.ogg",
       "Characters/MiraVoice.ogg", "Characters/MiraVoiceRegions.json", "Characters/TestVoices/rivalLane0.ogg",
       "Characters/TestVoices/rivalLane3.ogg"});
}

}  // namespace
}  // namespace tapline
