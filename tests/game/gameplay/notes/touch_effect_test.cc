// The touch effect's lane choice, tint and direction, and the lane mover.
#include "game/gameplay/notes/touch_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/gameplay/notes/move_to_lane.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Records which entry of its list fired.
class RecordingTrigger : public DoTrigger {
 public:
  // Appends to a list that several triggers share, so the order of calls shows as well as which
  // entry fired. `fired` starts null and must be set before the first call.
  void Trigger() override { fired->push_back(entry); }
  std::vector<int>* fired = nullptr;
  int entry = 0;
};

class TouchEffectTest : public engine::testing::WorldTest {
 protected:
  TouchEffectTest() : effect_(engine::GameObject::Create("Effect")->AddComponent<TouchEffect>()) {}

  // Builds a list whose triggers each sit on their own object and report to `fired_`. Entries are
  // numbered from 0 in every list, so a recorded 1 means the second entry of whichever list was
  // played.
  TouchEffect::TriggerList Triggers(int count) {
    TouchEffect::TriggerList list;
    for (int i = 0; i < count; ++i) {
      auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<RecordingTrigger>();
      trigger->fired = &fired_;
      trigger->entry = i;
      list.emplace_back(trigger);
    }
    return list;
  }

  TouchEffect* effect_;
  std::vector<int> fired_;
};

TEST_F(TouchEffectTest, PlayFiresTheLaneEntryOrOneOfItsTwoVariants) {
  effect_->listTrigger = Triggers(4);
  // Index 6 comes down to lane 2 (6 % 4), so entry 2 of the four fires.
  effect_->Play(6);
  EXPECT_EQ(fired_, std::vector<int>{2});

  // With eight entries lane 2 has two candidates, 2 and 2 + 4 = 6. The fixed seed makes the forty
  // plays repeatable, and clearing the record before each one shows that a single play fires
  // exactly one trigger.
  effect_->listTrigger = Triggers(8);
  std::set<int> seen;
  engine::Random::InitState(7);
  for (int i = 0; i < 40; ++i) {
    fired_.clear();
    effect_->Play(6);
    ASSERT_EQ(fired_.size(), 1u);
    seen.insert(fired_[0]);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 6}));

  // Lane 1 lies past the end of a one-entry list, so the play must pass without firing.
  effect_->listTrigger = Triggers(1);
  fired_.clear();
  effect_->Play(1);
  EXPECT_TRUE(fired_.empty());
}

TEST_F(TouchEffectTest, HoldListsFollowTheLaneChoiceAndStopUsesTheIndexAsGiven) {
  effect_->listTriggerLongStart = Triggers(4);
  effect_->listTriggerLongEnd = Triggers(3);
  effect_->listTriggerStop = Triggers(8);
  // The start takes lane 1 from index 5 (5 % 4). Stop does not reduce its index: 5 fires entry 5
  // of eight, and -1 fires nothing.
  effect_->PlayLongStart(5);
  effect_->PlayLongEnd(7);  // lane 3: past a 3-entry list
  effect_->Stop(5);
  effect_->Stop(-1);
  EXPECT_EQ(fired_, (std::vector<int>{1, 5}));
}

TEST_F(TouchEffectTest, ParticlesTakeTheLaneColourAndFlipForNotesMovingUp) {
  // Without particles only the triggers play.
  effect_->listTrigger = Triggers(4);
  effect_->colorLane = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
  effect_->SetEffectDirection(true);
  effect_->Play(1);
  EXPECT_EQ(fired_, std::vector<int>{1});
  EXPECT_EQ(effect_->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));

  auto* particles = effect_->GetGameObject()->AddComponent<engine::ParticleSystem>();
  effect_->particle = particles;
  effect_->Play(5);
  EXPECT_EQ(particles->StartColor(), engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(particles->IsPlaying());
  effect_->Play(3);  // no colour for lane 3: the last one stays
  EXPECT_EQ(particles->StartColor(), engine::Color(0, 1, 0, 1));
  // True mirrors the particles by a y scale of -1, and false must bring it back to 1.
  effect_->SetEffectDirection(true);
  EXPECT_EQ(particles->GetTransform()->LocalScale(), engine::Vector3(1, -1, 1));
  effect_->SetEffectDirection(false);
  EXPECT_EQ(particles->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(TouchEffectTest, TheLaneMoverFollowsOnlyTheMaskedAxesAndNeedsASong) {
  auto* mover = engine::GameObject::Create("Mover")->AddComponent<MoveToLane>();
  mover->GetTransform()->SetPosition({0, 1, 2});
  mover->MoveToLaneX(2);  // no song running
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->GetTransform()->SetPosition({5, 6, 7});
  mover->timeMove = 0.1f;
  mover->MoveToTarget(target->GetTransform());
  Step(20);
  // No axis mask is set here, so this is the default one: x comes from the target, while y and z
  // keep the mover's own 1 and 2.
  EXPECT_EQ(mover->GetTransform()->Position(), engine::Vector3(5, 1, 2));
}

}  // namespace
}  // namespace tapline::testing
