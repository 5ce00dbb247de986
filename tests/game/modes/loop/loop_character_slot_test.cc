/*
 * Checks how a slot turns finger gestures into selecting, muting, soloing or removing its
 * character, and how it takes over and gives up character objects. Gestures are pushed as raw
 * pointer events at the slot's screen position, and each takes effect in the step that follows it.
 * The outcome depends on how long the finger stays, how far it travels and whether the slot shows
 * its default character. Slot 2 is usually the one touched, while the other slots show whether a
 * gesture reaches beyond it.
 */
#include "game/modes/loop/loop_character_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

constexpr int kFinger = 3;

class LoopCharacterSlotTest : public testing::LoopStageTest {
 protected:
  // A finger down at `from`, held `holdFrames` frames, moved to `to` in four frames and lifted there.
  void Gesture(engine::Vector2 from, engine::Vector2 to, int holdFrames = 2) {
    engine::Input::State().PushPointerDown(kFinger, from);
    Step();
    Step(holdFrames);
    for (int i = 1; i <= 4; ++i) {
      // A travel of 60 px down arrives as -15, -30, -45 and -60, one move a frame, so the slot
      // sees a slide and not a jump.
      engine::Input::State().PushPointerMove(kFinger, from + (to - from) * (static_cast<float>(i) / 4));
      Step();
    }
    engine::Input::State().PushPointerUp(kFinger, to);
    Step();
    Step();
  }
};

TEST_F(LoopCharacterSlotTest, GesturesOnASlot) {
  // The fields up to holdFrames set up a row; the rest are the state expected once the finger is
  // up. Screen y grows upwards, so a negative travel is a swipe down.
  struct Row {
    const char* name;
    bool occupied;
    bool paused;
    engine::Vector2 travel;
    int holdFrames;
    bool selected;
    bool muted;
    bool stillOccupied;
    bool othersMuted;
  };
  const Row rows[] = {
      {"tap on the default selects it", false, false, {0, 0}, 2, true, false, false, false},
      {"tap on a character mutes it", true, false, {0, 0}, 2, true, true, true, false},
      {"60 px down takes it out", true, false, {0, -60}, 2, true, false, false, false},
      {"60 px up does nothing", true, false, {0, 60}, 2, false, false, true, false},
      {"a held press solos it until released", true, false, {0, 0}, 40, false, false, true, false},
      {"paused: nothing", true, true, {0, 0}, 2, false, false, true, false},
  };
  StartStage();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows share one stage, so characters, mutes and selection left by the previous row are
    // cleared first.
    controller->OnRestartAll();
    controller->UnSelectAll();
    if (row.occupied) {
      Place(Template("Drums", 1), 2);
      Place(Template("Bass", 1), 4);
    }
    // Placing may leave a slot selected, which would hide whether the gesture itself selects slot
    // 2.
    controller->UnSelectAll();
    if (row.paused) controller->PauseGame();
    Gesture(ScreenOf(2), ScreenOf(2) + row.travel, row.holdFrames);
    // Resuming comes before the checks and in every row, so a paused row can't leave the stage
    // paused for the next.
    controller->ResumeGame();
    EXPECT_EQ(slots[2]->IsSelected(), row.selected);
    EXPECT_EQ(slots[2]->isMute, row.muted);
    EXPECT_EQ(!slots[2]->IsDefaultCharacter(), row.stillOccupied);
    EXPECT_EQ(slots[4]->isMute, row.othersMuted);
    EXPECT_FALSE(slots[2]->IsPressed());
  }
}

TEST_F(LoopCharacterSlotTest, AHeldPressSolosWhileHeldAndItsReleaseUnmutesEverySlot) {
  StartStage();
  Place(Template("Drums", 1), 2);
  Place(Template("Bass", 1), 4);
  Place(Template("Keys", 1), 5);
  // Muted by hand before the solo, to tell "unmute all" from "restore what was muted before": only
  // the first leaves this slot unmuted at the end.
  slots[5]->SetMute(true);
  engine::Input::State().PushPointerDown(kFinger, ScreenOf(2));
  // Forty steps are about 0.67 s, long enough for the press to turn long while the finger is still
  // down.
  Step(40);
  EXPECT_TRUE(slots[2]->isSolo);
  EXPECT_TRUE(slots[4]->isMute);
  EXPECT_FALSE(slots[2]->isMute);
  engine::Input::State().PushPointerUp(kFinger, ScreenOf(2));
  Step(2);
  EXPECT_FALSE(slots[2]->isSolo);
  EXPECT_FALSE(slots[4]->isMute);
  EXPECT_FALSE(slots[5]->isMute) << "a slot muted before the solo is unmuted too";

  // On a slot showing its default the press turns long but solos nothing; its release still unmutes.
  slots[4]->SetMute(true);
  engine::Input::State().PushPointerDown(kFinger, ScreenOf(0));
  Step(40);
  EXPECT_TRUE(slots[0]->IsLongPressed());
  EXPECT_FALSE(slots[0]->isSolo);
  engine::Input::State().PushPointerUp(kFinger, ScreenOf(0));
  Step(2);
  EXPECT_FALSE(slots[4]->isMute);
}

TEST_F(LoopCharacterSlotTest, SlidingOffTheSlotReleasesAtThatMoment) {
  StartStage();
  Place(Template("Drums", 1), 2);
  controller->UnSelectAll();
  // Near the right edge; 20 px further the finger is off the slot, short of a swipe: a tap.
  const engine::Vector2 edge = ScreenOf(2) + engine::Vector2(15, 0);
  engine::Input::State().PushPointerDown(kFinger, edge);
  Step(2);
  // The finger is now 35 px right of the slot's centre. Leaving the slot ends the press, and the
  // short travel makes it a tap, which mutes.
  engine::Input::State().PushPointerMove(kFinger, edge + engine::Vector2(20, 0));
  Step();
  EXPECT_FALSE(slots[2]->IsPressed());
  EXPECT_TRUE(slots[2]->isMute) << "released while the finger is still down";
  engine::Input::State().PushPointerUp(kFinger, edge + engine::Vector2(20, 0));
  Step(2);
  // Had the lift counted as a second tap, it would have toggled the mute back off.
  EXPECT_TRUE(slots[2]->isMute) << "the lift changes nothing more";
}

TEST_F(LoopCharacterSlotTest, PlacingCopiesTemplatesAndReusesSceneObjects) {
  StartStage();
  LoopCharacter* drums = Template("Drums", 1);
  slots[1]->SetCharacter(drums);
  LoopCharacter* copy = slots[1]->character.Get();
  // The handle turns empty when its object is destroyed, which the plain pointer can't show.
  const engine::Ref<LoopCharacter> copyHandle(copy);
  ASSERT_NE(copy, drums);
  EXPECT_EQ(copy->GetGameObject()->Name(), "Drums");
  EXPECT_EQ(copy->GetTransform()->Parent(), slots[1]->GetTransform());
  EXPECT_FALSE(copy->dontDestroy);

  engine::GameObject* holder = engine::GameObject::Create("Holder");
  LoopCharacter* resident = Template("Resident", 1);
  // A parent and the active state make this a resident of the scene, unlike the templates, so the
  // slot takes the object itself and not a copy.
  resident->GetTransform()->SetParent(holder->GetTransform(), false);
  resident->GetGameObject()->SetActive(true);
  slots[1]->offsetLayer = 3;
  slots[1]->SetCharacter(resident);
  EXPECT_EQ(slots[1]->character.Get(), resident) << "a scene object is taken in place";
  EXPECT_TRUE(resident->dontDestroy);
  // Destruction takes effect with the frame, so the handle is checked only after a step.
  Step();
  EXPECT_FALSE(copyHandle.Get()) << "the template's copy is destroyed";
  const int order = resident->GetSortingOrder();
  slots[1]->SetCharacter(Template("Keys", 1));
  EXPECT_FALSE(resident->GetGameObject()->ActiveSelf()) << "replaced: hidden, not destroyed";
  // Leaving the slot takes the slot's layer offset off again, but not below 0: an order of 5
  // becomes 2, and an order of 2 becomes 0.
  EXPECT_EQ(resident->GetSortingOrder(), std::max(0, order - 3));
}

}  // namespace
}  // namespace tapline
