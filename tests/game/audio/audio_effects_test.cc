/*
 * Checks the components that make scene objects sound when they are enabled, disabled or clicked,
 * and the check for a Bluetooth output. The sound tests place a component on an inactive object,
 * fill its fields, wake it, step time by hand and then read which sources of the effects pool play
 * and what the music source holds. The output tests swap in a fake AudioOutput. That output, the
 * time scale and the latency switch are global, so the tests put them back when they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/audio/audio_output_checker.h"
#include "game/audio/sound_effect_components.h"
#include "game/core/game_config.h"
#include "tests/game/audio/audio_test_support.h"

namespace tapline {
namespace {

using engine::AudioClip;
using engine::GameObject;

class GameAudioEffects : public testing::AudioServiceTest {
 protected:
  // The time scale outlives a test. Resetting it here, not at the end of a test body, also covers
  // a test that stops early on a failed assertion.
  ~GameAudioEffects() override { engine::Time::SetTimeScale(1); }

  // A component set up as scene data sets it up: fields first, then the object wakes.
  template <class T>
  T* Placed(std::vector<AudioClip*> clips) {
    GameObject* holder = GameObject::Create("sounds");
    // The object is inactive before the component is added, so the component cannot react to being
    // enabled while its clip list is still empty.
    holder->SetActive(false);
    T* component = holder->AddComponent<T>();
    for (AudioClip* clip : clips) component->listAudioClip.emplace_back(clip);
    return component;
  }

  // Names come in pool order, so a test can compare the whole list. Sources that have finished
  // stay in the pool but are left out here.
  std::vector<std::string> PlayingEffects() {
    std::vector<std::string> names;
    for (const auto& source : Audio()->audioSourcesSFX)
      if (source->IsPlaying()) names.push_back(source->Clip()->Name());
    return names;
  }
};

// The split lies just above 10 s: the 12 s theme goes to the music source, while the clips of 2 s
// and exactly 10 s go to the effects pool.
TEST_F(GameAudioEffects, LongClipsBecomeMusicAndShortOnesEffects) {
  AudioClip* theme = Clip("theme", 12);
  AudioClip* whoosh = Clip("whoosh", 2);
  AudioClip* tenSeconds = Clip("ten", 10);
  auto* sounds = Placed<PlaySoundOnEnable>({theme, whoosh, tenSeconds});
  sounds->GetGameObject()->SetActive(true);
  EXPECT_EQ(Audio()->rememberedBGMClip.Get(), theme);
  EXPECT_EQ(PlayingEffects(), (std::vector<std::string>{"whoosh", "ten"})) << "10 s exactly is an effect";
  // The clip is remembered at once, but the music source gets half a second before its clip and
  // volume are read.
  StepSeconds(0.5);
  EXPECT_EQ(Audio()->GetBgmClip(), theme);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
}

TEST_F(GameAudioEffects, EveryEnablingPlaysAgainAfterTheDelayInGameTime) {
  auto* sounds = Placed<PlaySoundOnEnable>({Clip("whoosh", 3)});
  sounds->timeDelay = 0.5f;
  engine::Time::SetTimeScale(0);
  // With a delay of 0.5 s, the second spent at time scale 0 adds nothing. Then 0.45 s falls short
  // of the delay and a further 0.1 s passes it.
  sounds->GetGameObject()->SetActive(true);
  StepSeconds(1);
  EXPECT_TRUE(PlayingEffects().empty()) << "the delay counts game time";
  engine::Time::SetTimeScale(1);
  StepSeconds(0.45);
  EXPECT_TRUE(PlayingEffects().empty());
  StepSeconds(0.1);
  EXPECT_EQ(PlayingEffects().size(), 1u);

  sounds->GetGameObject()->SetActive(false);
  sounds->GetGameObject()->SetActive(true);
  StepSeconds(0.6);
  // The first whoosh lasts 3 s and is still sounding, so the replay shows up as a second playing
  // source.
  EXPECT_EQ(PlayingEffects().size(), 2u);
}

TEST_F(GameAudioEffects, DisablingPlaysEveryClipAsAnEffectAndSkipsEmptyEntries) {
  // Unlike PlaySoundOnEnable, this component does not sort by length: the 12 s clip lands in the
  // effects pool. The null entry logs "Not found" and the loop goes on to "pop".
  auto* sounds = Placed<PlaySoundOnDisable>({Clip("bye", 12), nullptr, Clip("pop", 1)});
  sounds->GetGameObject()->SetActive(true);
  EXPECT_TRUE(PlayingEffects().empty());
  engine::LogCapture log;
  sounds->GetGameObject()->SetActive(false);
  EXPECT_EQ(PlayingEffects(), (std::vector<std::string>{"bye", "pop"})) << "a long clip is an effect too";
  EXPECT_TRUE(log.Contains("Not found"));
  EXPECT_FALSE(Audio()->IsPlayingBGM());
}

TEST_F(GameAudioEffects, ADisablingThatComesWithTheSceneStillSounds) {
  auto* sounds = Placed<PlaySoundOnDisable>({Clip("bye", 1)});
  sounds->GetGameObject()->SetActive(true);
  // Fetching the service now makes sure it exists before the object is destroyed, so the disabling
  // has something to play on.
  Audio();
  // Nobody calls SetActive(false) here; destroying the object has to set off the same sound.
  engine::Destroy(sounds->GetGameObject());
  Step();
  EXPECT_EQ(PlayingEffects(), (std::vector<std::string>{"bye"}));
}

struct ButtonCase {
  ButtonSoundType type;
  const char* clip;
};

class GameAudioButtons : public GameAudioEffects, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GameAudioButtons, AClickPlaysTheClipNamedAfterTheType) {
  // All three clips exist in every case, so a wrong choice would play another clip and fail the
  // comparison by name.
  for (const char* name : {"se_bt", "se_bt_ok", "se_bt_cancel"}) Clip(name, 0.5f);
  GameObject* holder = GameObject::Create("button");
  auto* button = holder->AddComponent<engine::Button>();
  holder->AddComponent<ButtonSound>()->buttonType = GetParam().type;
  Step();
  button->onClick.Invoke();
  EXPECT_EQ(PlayingEffects(), (std::vector<std::string>{GetParam().clip}));
  // 0.5 is the effects volume that a first start stores.
  EXPECT_FLOAT_EQ(Audio()->audioSourcesSFX[0]->Volume(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Types, GameAudioButtons,
                         ::testing::Values(ButtonCase{ButtonSoundType::se_bt, "se_bt"},
                                           ButtonCase{ButtonSoundType::se_bt_ok, "se_bt_ok"},
                                           ButtonCase{ButtonSoundType::se_bt_cancel, "se_bt_cancel"}));

TEST_F(GameAudioEffects, WithEffectsOffOnlyTheMusicIsHeard) {
  Clip("se_bt", 0.5f);
  // Switching effects off sets their volume to 0 but does not stop new ones from starting, so
  // sources are still taken from the pool.
  Audio()->EffectOn(false);
  GameObject* holder = GameObject::Create("button");
  auto* button = holder->AddComponent<engine::Button>();
  holder->AddComponent<ButtonSound>();
  Step();
  button->onClick.Invoke();
  auto* leaving = Placed<PlaySoundOnDisable>({Clip("bye", 1)});
  leaving->GetGameObject()->SetActive(true);
  leaving->GetGameObject()->SetActive(false);
  Placed<PlaySoundOnEnable>({Clip("theme", 12)})->GetGameObject()->SetActive(true);
  StepSeconds(0.5);

  // The click and "bye" overlap, so each holds a source. The 12 s theme counts as music and takes
  // none.
  ASSERT_EQ(Audio()->audioSourcesSFX.size(), 2u);
  for (const auto& source : Audio()->audioSourcesSFX) EXPECT_FLOAT_EQ(source->Volume(), 0);
  EXPECT_TRUE(Audio()->IsPlayingBGM());
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
}

// The phone's output routing as the OS bridge reports it.
class FixedOutput : public engine::AudioOutput {
 public:
  explicit FixedOutput(engine::AudioOutputKind kind) : kind_(kind) {}
  engine::AudioOutputKind Kind() const override { return kind_; }
  // The output checks depend on Kind alone; the volume members just complete the interface.
  int MusicVolume() const override { return 0; }
  int MaxMusicVolume() const override { return 15; }
  void SetMusicVolume(int) override {}

 private:
  engine::AudioOutputKind kind_;
};

struct OutputCase {
  engine::AudioOutputKind kind;
  bool bluetooth;
};

class GameAudioOutput : public ::testing::TestWithParam<OutputCase> {
 protected:
  // Both settings are global. The test leaves the latency switch at 0, which would empty the
  // device key for whatever runs next.
  ~GameAudioOutput() override {
    engine::AudioOutput::Use(nullptr);
    GameConfig::ADJUST_LATENCY_ENABLE = 1;
  }
};

TEST_P(GameAudioOutput, OnlyBluetoothOutputsCount) {
  engine::AudioOutput::Use(std::make_unique<FixedOutput>(GetParam().kind));
  EXPECT_EQ(AudioOutputChecker::IsBluetoothOutputConnected(), GetParam().bluetooth);
  EXPECT_EQ(AudioOutputChecker::OutputDeviceKey(), GetParam().bluetooth ? "bluetooth" : "");
  // With the switch at 0 the key is empty even in the two Bluetooth cases.
  GameConfig::ADJUST_LATENCY_ENABLE = 0;
  EXPECT_EQ(AudioOutputChecker::OutputDeviceKey(), "") << "no check while the latency features are off";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameAudioOutput,
                         ::testing::Values(OutputCase{engine::AudioOutputKind::BluetoothA2dp, true},
                                           OutputCase{engine::AudioOutputKind::BluetoothSco, true},
                                           OutputCase{engine::AudioOutputKind::Speaker, false},
                                           OutputCase{engine::AudioOutputKind::WiredHeadset, false},
                                           OutputCase{engine::AudioOutputKind::WiredHeadphones, false},
                                           OutputCase{engine::AudioOutputKind::Unknown, false}));

TEST(GameAudioOutputChange, EachCallAsksAfresh) {
  auto output = std::make_unique<engine::DesktopAudioOutput>();
  // Use takes ownership, so the plain pointer is taken before the move and is not touched after
  // Use(nullptr).
  engine::DesktopAudioOutput* desktop = output.get();
  engine::AudioOutput::Use(std::move(output));
  desktop->SetKind(engine::AudioOutputKind::Speaker);
  EXPECT_FALSE(AudioOutputChecker::IsBluetoothOutputConnected());
  // The kind changes on the output already in use, so an answer remembered from the first call
  // would fail here.
  desktop->SetKind(engine::AudioOutputKind::BluetoothA2dp);
  EXPECT_TRUE(AudioOutputChecker::IsBluetoothOutputConnected());
  engine::AudioOutput::Use(nullptr);
}

}  // namespace
}  // namespace tapline
