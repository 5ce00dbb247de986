/*
 * Checks when loop triggers fire as characters are placed on and taken off the stage: by count of
 * additions or removals, by a set of names, or by how far apart two tagged characters stand. The
 * fixture adds the trigger manager, tests start the stage and then create triggers, and a listener
 * on each one writes its name to a shared list that Fired() counts.
 */
#include "game/modes/loop/character_loop_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

class CharacterLoopTriggerTest : public testing::LoopStageTest {
 protected:
  CharacterLoopTriggerTest() { stage->AddComponent<CharacterLoopTriggerManager>(); }

  CharacterLoopTrigger* Trigger(const std::string& name) {
    auto* trigger = engine::GameObject::Create(name)->AddComponent<CharacterLoopTrigger>();
    // The name is captured by copy because the listener outlives this call's argument.
    trigger->OnTrigger.AddListener([this, name] { fired.push_back(name); });
    return trigger;
  }
  int Fired(const std::string& name) const {
    return static_cast<int>(std::count(fired.begin(), fired.end(), name));
  }

  std::vector<std::string> fired;
};

TEST_F(CharacterLoopTriggerTest, EveryThirdAdditionFiresAndRemovalsKeepTheAdditionCount) {
  StartStage();
  Trigger("third")->characterAddCount = 3;
  Trigger("never")->characterAddCount = 0;
  Trigger("each removal")->characterRemoveCount = 1;
  LoopCharacterIcon* first = Place(Template("A", 1), 0);
  Place(Template("B", 1), 1);
  first->OnClick();
  EXPECT_EQ(Fired("third"), 0);
  EXPECT_EQ(Fired("each removal"), 1);
  Place(Template("C", 1), 2);
  EXPECT_EQ(Fired("third"), 1);
  // These are additions four to six, so the sixth fires "third" again; the removal in between did
  // not set the count back.
  for (int i = 3; i < 6; ++i) Place(Template("D", 1), i);
  EXPECT_EQ(Fired("third"), 2);
  EXPECT_EQ(Fired("never"), 0);
  // Five characters still stand (B, C and three D), which with the earlier click makes six
  // removals.
  controller->UnSelectAllIcons();
  EXPECT_EQ(Fired("each removal"), 6) << "removing the last one still counts";
}

TEST_F(CharacterLoopTriggerTest, ANameSetFiresOnEveryChangeWhileAllNamesStand) {
  StartStage();
  Trigger("duet")->tags = {"Flute", "Harp"};
  LoopCharacter* impostor = Template("Oboe", 1);
  impostor->tags = {"Flute"};
  Place(impostor, 0);
  Place(Template("Harp", 1), 1);
  EXPECT_EQ(Fired("duet"), 0) << "a tag list holding the name is not the name";
  Place(Template("Flute", 1), 2);
  EXPECT_EQ(Fired("duet"), 1);
  Place(Template("Drum", 1), 3)->OnClick();
  EXPECT_EQ(Fired("duet"), 3) << "the addition and the removal both fire";
}

TEST_F(CharacterLoopTriggerTest, PairsFireOnDistanceAndOnSignedOffsetSeparately) {
  struct Row {
    int tag1Slot;
    int tag2Slot;
    int fires;
  };
  StartStage();
  // With tag1 in slot 3 and tag2 in slot 1, the distance 2 and the offset 3 - 1 = 2 both match,
  // giving two firings. Swapped, the distance is still 2 but the offset is -2, so one remains.
  for (const Row& row : {Row{3, 1, 2}, Row{1, 3, 1}}) {
    SCOPED_TRACE(row.tag1Slot);
    controller->UnSelectAllIcons();
    // Cleared after the stage is emptied, so that nothing fired by those removals is counted.
    fired.clear();
    CharacterLoopTrigger* pair = Trigger("pair" + std::to_string(row.tag1Slot));
    pair->tag1 = "lead";
    pair->tag2 = "rhythm";
    pair->indexRange = 2;
    pair->indexOffset = 2;
    LoopCharacter* lead = Template("Lead", 1);
    lead->tags = {"lead"};
    LoopCharacter* rhythm = Template("Rhythm", 1);
    rhythm->tags = {"rhythm"};
    Place(lead, row.tag1Slot);
    Place(rhythm, row.tag2Slot);
    EXPECT_EQ(Fired(pair->ObjectName()), row.fires);
    pair->GetGameObject()->SetActive(false);
  }
  EXPECT_EQ(slots[0]->index, 0) << "the slots were numbered left to right";
  EXPECT_EQ(slots[6]->index, 6);
}

TEST_F(CharacterLoopTriggerTest, OneCharacterCarryingBothTagsStandsAtDistanceZero) {
  StartStage();
  CharacterLoopTrigger* self = Trigger("self");
  self->tag1 = "Both";
  self->tag2 = "Both";
  self->indexRange = 0;
  // An offset of 5 cannot match a character paired with itself, so the single firing comes from
  // the distance.
  self->indexOffset = 5;
  Place(Template("Both", 1), 4);
  EXPECT_EQ(Fired("self"), 1) << "its own name is one of its tags";
}

}  // namespace
}  // namespace tapline
