// The small stage components: beat, difficulty and sound triggers and the sequence marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/stage/animation_tick.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/difficulty_trigger.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/play_sound_trigger.h"
#include "game/stage/sprite.h"
#include "tests/game/audio/audio_test_support.h"

namespace tapline {
namespace {

using StageComponentsTest = testing::AudioServiceTest;

// The preference IsFlashLightEnable gates this trigger: with 0 a tick leaves the animator alone,
// with 1 each tick sets it. The controller declares flashBeat as a Trigger parameter so that the
// animator has something to set and IsTriggerSet something to read.
TEST_F(StageComponentsTest, ABeatTickFiresItsTriggerOnEveryBeatUnlessItIsAFlashWithFlashesOff) {
  engine::AnimatorController controller;
  controller.parameters.push_back({"flashBeat", engine::AnimatorParameterType::Trigger});
  auto* animator = engine::GameObject::Create("light")->AddComponent<engine::Animator>();
  animator->ChangeController(&controller);
  engine::GameObject* object = engine::GameObject::Create("beat");
  auto* tick = object->AddComponent<AnimationTick>();
  tick->animators = {animator};
  tick->triggerName = "flashBeat";
  auto* clock = engine::GameObject::Create("clock")->AddComponent<BPMTick>();
  // The clock is given the whole game object, not the AnimationTick, and listTick gains one entry
  // for the one listener it carries.
  clock->Add(object);
  ASSERT_EQ(clock->listTick.size(), 1u) << "a beat listener";

  engine::PlayerPrefs::SetInt("IsFlashLightEnable", 0);
  clock->TickListeners(120, 0);
  EXPECT_FALSE(animator->IsTriggerSet("flashBeat"));
  engine::PlayerPrefs::SetInt("IsFlashLightEnable", 1);
  for (int beat = 0; beat < 3; ++beat) {
    // Without this reset a trigger still set from the previous beat would satisfy the check below,
    // even if the new tick had done nothing.
    animator->ResetTrigger("flashBeat");
    clock->TickListeners(120 + beat, 0);
    EXPECT_TRUE(animator->IsTriggerSet("flashBeat")) << "beat " << beat;
  }
}

TEST_F(StageComponentsTest, ADifficultyTriggerFiresAtStartOnItsDifficultiesOnly) {
  auto* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
  const struct {
    DifficultMode difficulty;
    bool fires;
  } rows[] = {{DifficultMode::easy, false},
              {DifficultMode::normal, false},
              {DifficultMode::hard, true},
              {DifficultMode::hell, true}};
  // Each row gets a fresh trigger because the firing happens at start, so the difficulty must be
  // on the level before the trigger's first frame. With the list {hard, hell}, normal gives 0
  // calls and hard gives 1.
  for (const auto& row : rows) {
    level->gameDifficultMode = row.difficulty;
    auto* trigger = engine::GameObject::Create("trigger")->AddComponent<DifficultyTrigger>();
    trigger->difficultyLevels = {DifficultMode::hard, DifficultMode::hell};
    int fired = 0, started = 0;
    // Both listeners go on before the first Step, since that frame is when the trigger runs its
    // list. They capture the counters by reference, and the trigger is destroyed before those
    // counters leave scope.
    trigger->OnTrigger.AddListener([&] { ++fired; });
    trigger->OnStart.AddListener([&] { ++started; });
    Step();
    EXPECT_EQ(fired, row.fires ? 1 : 0) << engine::EnumToName(row.difficulty);
    EXPECT_EQ(started, 0) << "the start list is not run";
    engine::DestroyImmediate(trigger->GetGameObject());
  }

  level->gameDifficultMode = DifficultMode::hell;
  auto* delayed = engine::GameObject::Create("delayed")->AddComponent<DifficultyTrigger>();
  delayed->difficultyLevels = {DifficultMode::hard, DifficultMode::hell};
  delayed->delayTime_5_3 = 2;
  int fired = 0;
  delayed->OnTrigger.AddListener([&] { ++fired; });
  // The two waits bracket the delay of 2: nothing at 1.9 seconds, one call by 1.9 + 0.2 = 2.1
  // seconds.
  StepSeconds(1.9);
  EXPECT_EQ(fired, 0);
  StepSeconds(0.2);
  EXPECT_EQ(fired, 1) << "two seconds after it started";
}

TEST_F(StageComponentsTest, ASoundTriggerStartsAllItsClipsAtOnceAndPassesOverAMissingOne) {
  auto* trigger = engine::GameObject::Create("sounds")->AddComponent<PlaySoundTrigger>();
  // The empty reference sits second, so the two clips after it show that a gap doesn't end the
  // loop.
  trigger->listAudioClip = {Clip("drum", 1), engine::Ref<engine::AudioClip>(), Clip("bell", 1),
                            Clip("horn", 1)};
  engine::LogCapture log;
  trigger->Trigger();
  // Four entries give three sources: the missing clip takes no source and leaves a "Not found" log
  // line instead. The sources keep the order of the list.
  ASSERT_EQ(Audio()->audioSourcesSFX.size(), 3u);
  std::vector<std::string> playing;
  for (const auto& source : Audio()->audioSourcesSFX) {
    EXPECT_TRUE(source->IsPlaying());
    playing.push_back(source->Clip()->Name());
  }
  EXPECT_EQ(playing, (std::vector<std::string>{"drum", "bell", "horn"}));
  EXPECT_TRUE(log.Contains("Not found"));
}

TEST_F(StageComponentsTest, SequenceMarksStartSkippableAndUnplayed) {
  const InGameAnimationControl marks;
  EXPECT_TRUE(marks.canIgnore);
  EXPECT_FALSE(marks.isPlayed);
  // The marker is a component stage data can name; it has nothing to describe.
  EXPECT_TRUE(engine::GameObject::Create("marked")->AddComponent<sprite>());
}

}  // namespace
}  // namespace tapline
