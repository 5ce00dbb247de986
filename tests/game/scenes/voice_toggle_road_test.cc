// A player picks Mira in the character list, leaves her voice on or taps it off there, and plays a free-play
// song: the voice is heard with it on, and never with it off. The stepped audio device captures what plays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/menus/home/character_voice_button.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

constexpr const char* kVoiceClip = "MiraVoice";

class VoiceToggleRoadTest : public MenuTapTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The loudest captured sample in the tenth of a second from `heardAt`, a time of the audio clock.
  float LoudestFrom(double heardAt) const {
    const std::vector<float>& captured = device_->Captured();
    const double sample = device_->HeardSample() -
                          (engine::Time::State().unscaledTime - heardAt) * device_->Format().sampleRate;
    const int64_t from = std::max<int64_t>(static_cast<int64_t>(sample) - device_->CaptureStart(), 0);
    float loudest = 0;
    for (int64_t f = from; f < from + 4800 && 2 * f + 1 < static_cast<int64_t>(captured.size()); ++f)
      loudest = std::max(loudest, std::abs(captured[static_cast<size_t>(2 * f)]));
    return loudest;
  }
  // When a source starts Mira's voice within `seconds` of play, the instant it is heard.
  std::optional<double> VoiceHeardWithin(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Step();
      for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        const engine::AudioClip* clip = source->Clip().Get();
        if (clip && clip->Name() == kVoiceClip)
          if (const std::optional<double> heardAt = source->HeardTimeOf(0)) return heardAt;
      }
    }
    return std::nullopt;
  }

  engine::VirtualAudioDevice* device_ = nullptr;
};

TEST_P(VoiceToggleRoadTest, MirasVoiceIsHeardOnlyWhileHerToggleIsOn) {
  const bool on = GetParam();
  UseRatio({"540x960", 540, 960});
  engine::AudioClip::RegisterResourceLoader();  // as the app does: the voice is a file
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
  // Dawn Run, which Mira sings, already opened.
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, "week1_dawn", 1);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnCustomise"));
  Step(5);
  CharacterResourceCollectionController* list =
      ModeSelectController::ins->selectCharacterViewUI->listDorvins.Get();
  ASSERT_NE(list, nullptr);
  CharacterSelectCell* mira = nullptr;
  StepUntil(
      [&] {
        for (CharacterSelectCell* cell :
             list->GetGameObject()->GetComponentsInChildren<CharacterSelectCell>(false))
          if (cell->characterModel == "mira") mira = cell;
        return mira != nullptr;
      },
      5);
  ASSERT_NE(mira, nullptr);
  ASSERT_TRUE(
      engine::testing::ScrollIntoView(*world_, *mira->GetGameObject(), *list->scroller->GetGameObject()));
  ASSERT_NO_FATAL_FAILURE(UseForThePlayer(*list, *mira, [this](engine::GameObject* w) { return Tap(w); }));
  StepUntil([] { return !engine::FindObjectOfType<AlphaLoading>(); }, 3);
  ASSERT_TRUE(Reachable(list->gButtonVoice.Get())) << "Mira sings, so her toggle shows";
  if (!on) {
    ASSERT_TRUE(Tap(list->gButtonVoice.Get()));
    Step(2);
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicemira", 1), on ? 1 : 0);
  EXPECT_EQ(list->gButtonVoice->GetComponent<CharacterVoiceButton>()->gEnable->ActiveSelf(), on);
  engine::Canvas::ForceUpdateCanvases();
  Step();
  engine::testing::CaptureFrame(*world_, "voice_toggle", on ? "on_540x960" : "off_540x960");
  ASSERT_TRUE(Tap("BtnBack"));
  Step(3);
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  GameController* game = PlayRow(*freePlay, 1);
  ASSERT_NE(game, nullptr);
  // Heard, not seen: the song plays undrawn.
  world_->Service<engine::Renderer>().SetEnabled(false);

  const std::optional<double> heardAt = VoiceHeardWithin(40);
  if (on) {
    ASSERT_TRUE(heardAt) << "no voice note within the song's first 40 s";
    Step(12);  // the tenth of a second after it has played
    EXPECT_GT(LoudestFrom(*heardAt), 0.01f) << "the voice is heard";
  } else {
    EXPECT_FALSE(heardAt) << "the voice sings while off";
  }
}

INSTANTIATE_TEST_SUITE_P(Toggle, VoiceToggleRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "On" : "Off";
                         });

}  // namespace
}  // namespace tapline::testing
