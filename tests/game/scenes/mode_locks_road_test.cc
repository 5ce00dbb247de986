// The mode select's guarded modes as a player meets them on a fresh data folder: the four mode buttons
// and the challenge tile greyed with their locks, a tap warning which week to clear (drawn offscreen at
// 9:16), and, once story mode has unlocked the next week, the same buttons opening their modes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/home/mode_locker.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Each test gets a newly built fixture, so both start from wiped preferences and neither relies on
// a week the other unlocked.
class ModeLocksRoadTest : public testing::SceneSwitchTest {
 protected:
  // The wipe runs before a test body opens any scene, so the lock checks see no earlier progress.
  // 360 by 640 is the 9:16 shape.
  ModeLocksRoadTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(360, 640);
  }
  // Held as a member so that it is in place before the mode select opens. With the value 0 the
  // event tile shows, which the first test looks for.
  testing::ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
};

TEST_F(ModeLocksRoadTest, LockedModesWarnWhichWeekToClearUntilStoryUnlocksTheNext) {
  // An ASSERT inside a helper only returns from that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  StepUntilOverlayGone();
  for (const char* name :
       {"BtnNoteUpMode", "BtnShooterMode", "BtnHopBallMode", "BtnTwoPlayerMode", "BtnChallenge"}) {
    auto* locker = engine::GameObject::Find(name)->GetComponent<ModeLocker>();
    ASSERT_NE(locker, nullptr) << name << " has no lock";
    // The lock's state and its icon are checked separately, as one could change without the other.
    EXPECT_TRUE(locker->IsLocked()) << name;
    EXPECT_TRUE(locker->lockIcon->ActiveInHierarchy()) << name;
  }
  // This button carries a ModeLocker too but starts unlocked, so having the component does not by
  // itself mean locked.
  EXPECT_FALSE(engine::GameObject::Find("BtnCharacterTest")->GetComponent<ModeLocker>()->IsLocked());
  ASSERT_NE(engine::GameObject::Find("BtnRegularEvent"), nullptr);

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnShooterMode"));
  engine::GameObject* warning = engine::GameObject::Find("ModeWarningCanvas/ModeWarning");
  ASSERT_NE(warning, nullptr) << "the warning shows";
  const std::string message = warning->GetComponent<SomethingWentWrong>()->txtContent->Text();
  const std::string singer = LevelController::ins->GetWeekSong(0).front()->singer;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // text may follow the sentence, but none may precede it.
  EXPECT_EQ(message.rfind("Clear " + singer + " in STORY MODE to unlock.", 0), 0u) << message;
  EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT());
  // The scene check above is not enough, because an unlocked shooter mode opens this panel without
  // leaving the mode select.
  EXPECT_FALSE(ModeSelectController::ins->freePlayController->GetGameObject()->ActiveSelf())
      << "the mode does not open";

  // Lays out the new popup before the capture, since the pixel counts below rely on the text's
  // rect.
  engine::Canvas::ForceUpdateCanvases();
  Step();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "mode-locks", "portrait-warning");
  for (const std::string& problem : engine::testing::LabelProblems(*warning)) ADD_FAILURE() << problem;
  engine::RectTransform& text =
      *engine::RectTransform::Of(*warning->GetComponent<SomethingWentWrong>()->txtContent->GetGameObject());
  // Counts bright pixels by their channel sum: white gives 765 and passes, while pure green gives
  // only 255 and does not.
  EXPECT_GT(engine::testing::PixelsIn(frame, text, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 500; }),
            50);
  // White fails here because its red is 255, so the bright text cannot stand in for the green
  // line.
  EXPECT_GT(engine::testing::PixelsIn(frame, text, [](const uint8_t* p) { return p[1] > 120 && p[0] < 80; }),
            20)
      << "the mode's green line";
  ASSERT_TRUE(engine::testing::Tap(*world_, "ModeWarningCanvas/ModeWarning/Box/BtnOk"));
  EXPECT_EQ(engine::GameObject::Find("ModeWarningCanvas/ModeWarning"), nullptr);

  // Story mode unlocks the next week: the next visit opens the modes.
  LevelController::ins->UnlockWeek(LevelController::ins->weeksInfo[1].week, GameMode::StoryMode);
  // Index 1 is the week after the one the warning named, index 0.
  Open(SceneController::SCENE_MODE_SELECT());
  Step(3);
  StepUntilOverlayGone();
  auto* shooter = engine::GameObject::Find("BtnShooterMode")->GetComponent<ModeLocker>();
  EXPECT_FALSE(shooter->IsLocked());
  EXPECT_FALSE(shooter->lockIcon->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnShooterMode"));
  Step(2);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayShottingGame);
  EXPECT_TRUE(ModeSelectController::ins->freePlayController->GetGameObject()->ActiveSelf());
}

TEST_F(ModeLocksRoadTest, TheChallengeTileOpensItsMapOnceStoryUnlocksTheNextWeek) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  // Comes after entering the mode select because it goes through LevelController::ins and reads
  // its week list.
  LevelController::ins->UnlockWeek(LevelController::ins->weeksInfo[1].week, GameMode::StoryMode);
  Open(SceneController::SCENE_MODE_SELECT());
  Step(3);
  StepUntilOverlayGone();
  auto* locker = engine::GameObject::Find("BtnChallenge")->GetComponent<ModeLocker>();
  ASSERT_NE(locker, nullptr);
  EXPECT_FALSE(locker->IsLocked());
  EXPECT_FALSE(locker->lockIcon->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnChallenge"));
  StepUntilOverlayGone();
  auto* map = engine::FindObjectOfType<ChallengeController>();
  // The null test comes first, so a missing map fails the expectation instead of crashing.
  EXPECT_TRUE(map && map->GetGameObject()->ActiveInHierarchy()) << "the challenge map opens";
}

}  // namespace
}  // namespace tapline
