/*
 * Taps the in-game skill buttons and follows them frame by frame through effect, refill and ready
 * again. ShowOne() fills the row with one skill, Tap() clicks its button, and Seconds() advances
 * the world. A click that triggers starts the countdown, the countdown gives way to a full
 * overlay, and the emptied overlay makes the button ready. The row works with pointers to skills
 * that the tests own, so a skill must outlive the frames its button is used in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/skill_row_content.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// A skill whose effect and refill are counted, so the button's calls show.
class CountingSkill : public BaseSkill, public IActiveSkill {
 public:
  // Both are in seconds, and a duration of -1 marks an instant effect. Tests change them before
  // the tap that reads them.
  int duration = 5, refill = 30;
  int triggers = 0, ends = 0;
  std::string Name() const override { return "Counting"; }
  std::string Information() const override { return ""; }
  int RefillTimeInSeconds() const override { return refill; }
  void SetTarget(ISkillTarget*) override {}
  // A count, not a flag, because the button calls this again and again during the refill.
  void EndEffect() override { ++ends; }
  void Trigger() override { ++triggers; }
  int EffectionDuration() const override { return duration; }
};

// The game's skill row on its own canvas at a portrait screen.
class SkillRowTest : public engine::testing::WorldTest {
 protected:
  SkillRowTest() {
    engine::Screen::SetResolution(360, 640);
    // The row is composed into this scene, so its canvas has to be in place first.
    scene_.canvas = MakeScreenCanvas("GameCanvas", 0);
    row_ = ComposeSkillRow(scene_, NoteTravel::kDown);
  }
  ~SkillRowTest() override { engine::Time::SetTimeScale(1); }

  std::vector<SkillItemController*> Buttons() const {
    return row_->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  }
  // The step lets the buttons of an earlier Show go, so that back() is the one just made. Null
  // means that the row came out empty.
  SkillItemController* ShowOne(ISkill* skill, bool canTrigger = true) {
    row_->Show({skill}, canTrigger, [this](ISkill* clicked) { clicked_.push_back(clicked); });
    Step();
    return Buttons().empty() ? nullptr : Buttons().back();
  }
  bool CountDownShown(const SkillItemController& button) const {
    return button.countDown->GetGameObject()->ActiveSelf();
  }
  // Adding a half rounds to the nearest whole frame; plain truncation could lose a frame when the
  // quotient falls just short of a whole number.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  GameScene scene_;
  SkillContainerController* row_ = nullptr;
  std::vector<ISkill*> clicked_;
};

TEST_F(SkillRowTest, AnEffectCountsDownByWholeSecondsThenTheOverlayEmptiesOverTheRefill) {
  CountingSkill skill;
  SkillItemController* button = ShowOne(&skill);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(CountDownShown(*button));
  EXPECT_EQ(button->imgRefill->FillAmount(), 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  EXPECT_EQ(skill.triggers, 1);
  EXPECT_TRUE(CountDownShown(*button));
  // Frame by frame, the whole seconds left. The click's "5" gives way to "4" in the click's own frame, whose
  // refill step follows the input.
  std::string shown = button->countDown->Text();
  // The cap of 400 frames ends the loop if the countdown does not hide; a five-second effect needs
  // fewer.
  int frames = 0;
  while (CountDownShown(*button) && frames++ < 400) {
    Step();
    // Text is appended only when its last character changes, so a digit shown for many frames is
    // recorded once. This works because the countdown has a single digit throughout.
    if (CountDownShown(*button) && shown.back() != button->countDown->Text().back())
      shown += button->countDown->Text();
  }
  EXPECT_EQ(shown, "43210");
  EXPECT_EQ(skill.ends, 1) << "the effect ends the frame the countdown goes";
  EXPECT_GT(button->imgRefill->FillAmount(), 0.99f);
  // Half of the 30-second refill has passed, so half of the overlay is left.
  Seconds(15);
  EXPECT_NEAR(button->imgRefill->FillAmount(), 0.5f, 0.02f);
  EXPECT_GT(skill.ends, 800) << "EndEffect runs in every refill frame";
  ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  EXPECT_EQ(skill.triggers, 1) << "refilling: the click does not trigger";
  EXPECT_EQ(clicked_.size(), 2u) << "the callback hears every click";
  // The effect takes 5 s and the refill 30 s. 5 + 15 + 14.9 = 34.9 s is just short of that, and
  // another 0.3 s goes past it.
  Seconds(14.9);
  EXPECT_TRUE(button->isTriggered);
  Seconds(0.3);
  EXPECT_FALSE(button->isTriggered) << "ready just after 35 s";
  EXPECT_EQ(button->imgRefill->FillAmount(), 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  EXPECT_EQ(skill.triggers, 2);
}

TEST_F(SkillRowTest, AnInstantSkillRefillsAtOnceAndIsReadyAfterItsRefillLessASecond) {
  struct Row {
    int refill;
    float readyBefore, readyAfter;
  };
  // An instant skill with a refill of 30 is ready about 29 s after the click, so the two times
  // bracket that moment. With a refill of 0 it is ready within 0.05 s.
  for (const Row row : {Row{30, 28.9f, 29.1f}, Row{0, 0, 0.05f}}) {
    CountingSkill skill;
    skill.duration = -1;
    skill.refill = row.refill;
    SkillItemController* button = ShowOne(&skill);
    ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
    EXPECT_FALSE(CountDownShown(*button)) << "no countdown for an instant effect";
    if (row.refill > 0) {
      EXPECT_LT(button->imgRefill->FillAmount(), 1.0f);
      EXPECT_GT(button->imgRefill->FillAmount(), 0.9f);
      // Two frames are left out to allow for those the tap itself uses.
      Seconds(row.readyBefore - 2 * kFrame);
      EXPECT_TRUE(button->isTriggered) << row.refill;
    } else {
      EXPECT_EQ(button->imgRefill->FillAmount(), 0) << "a refill of 0 leaves the overlay empty";
    }
    Seconds(row.readyAfter - row.readyBefore);
    EXPECT_FALSE(button->isTriggered) << row.refill;
  }
}

TEST_F(SkillRowTest, ThePauseHoldsTheCountdownAndTheOverlay) {
  CountingSkill skill;
  SkillItemController* button = ShowOne(&skill);
  ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  // Two and a half seconds lie in the middle of a displayed second, so a frame more or less does
  // not change the text.
  Seconds(2.5);
  const std::string left = button->countDown->Text();
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(button->countDown->Text(), left);
  engine::Time::SetTimeScale(1);
  // Ten more running seconds end the countdown and reach about 7.5 s into the refill, so the
  // second pause catches a partly empty overlay.
  Seconds(10);
  const float fill = button->imgRefill->FillAmount();
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(button->imgRefill->FillAmount(), fill);
}

TEST_F(SkillRowTest, WithoutTriggeringAClickOnlyReachesTheCallbackAndShowsTheExtraText) {
  IncreaseCoinSkill coins;
  AutoPlaySkill autoPlay;
  row_->Show({&coins, &autoPlay}, false, [this](ISkill* clicked) { clicked_.push_back(clicked); });
  Step();
  std::vector<SkillItemController*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->extraInfo->Text(), "x2");
  EXPECT_EQ(buttons[1]->extraInfo->Text(), "");
  for (SkillItemController* button : buttons)
    ASSERT_TRUE(engine::testing::Tap(*world_, button->GetGameObject()));
  EXPECT_EQ(clicked_, (std::vector<ISkill*>{&coins, &autoPlay}));
  EXPECT_FALSE(buttons[1]->isTriggered);
  // This flag is static, so it would show a trigger that the button's own state missed.
  EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);

  CountingSkill counting;
  // Two calls without a frame between them check that the first one's button does not linger
  // beside the new ones.
  row_->Show({&counting}, true, nullptr);
  row_->Show({&counting, &coins}, true, nullptr);
  Step();
  buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u) << "a second Show leaves only its own buttons";
  EXPECT_EQ(buttons[0]->Skill(), &counting);
  // The row has a null callback here, so the tap also covers a click that nobody listens to.
  ASSERT_TRUE(engine::testing::Tap(*world_, buttons[1]->GetGameObject()));
  EXPECT_FALSE(buttons[1]->isTriggered) << "a passive skill never triggers";
  row_->Clear();
  Step();
  EXPECT_TRUE(Buttons().empty());
}

}  // namespace
}  // namespace tapline::testing
