// What hits, misses, wrong presses and the opponent's hits do to the health, and who hears of it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "game/gameplay/hud/health_bar_animation.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/stage/game_health_change_event_handler.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Sends hits, misses, wrong presses and opponent notes to the controller, then reads the outcome
// from the health bar, the recorded game-over reason, the game state and the components that
// follow the health. A typical case sets the bar with SetPlayerHealth, fires one event and
// compares, and the rows of a table share one controller, stage and bar, so whatever a row leaves
// behind has to be cleared before the next. An opponent's hit takes its damage and floor from the
// stage, scaled by a ratio on the controller, and the tests set these before the note is handled.
// Health-change handlers hear of a change within the call, while the bar animation needs a frame
// step to catch up.
class HealthTest : public HeldPlay {
 protected:
  // The record stays owned by the fixture because the note is given only a raw pointer to it.
  // Growing the list moves the owning pointers, not the records, so earlier notes keep valid data.
  BoxBase* Opponent() {
    records_.push_back(std::make_unique<BoxBaseData>());
    return controller_->SpawnNote(records_.back().get(), 0, 0, 1.6f, false, 1, true, "", 0);
  }
};

TEST_F(HealthTest, EachEventMovesTheBarByItsAmount) {
  // A hit of any judgement heals one step; the distances give PERFECT, GOOD, COOL and BAD.
  for (float distance : {0.0f, 0.6f, 0.8f, 0.95f}) {
    // Back to 10 on each pass, so 11 is the result of this one hit and not a running sum.
    health_->SetPlayerHealth(10);
    // The distance is a fraction of the judge window, so the four cases hold whatever its size;
    // 0.95 is still inside it and counts as a hit.
    BoxBase* note = NoteAt(0, distance * controller_->GetJudgeWindow());
    ASSERT_EQ(PressLane(0), note);
    EXPECT_FLOAT_EQ(health_->currentHealth, 11) << distance;
  }
  EXPECT_EQ(controller_->perfectCount, 1);
  EXPECT_EQ(controller_->badCount, 1);

  struct Row {
    const char* name;
    float before;
    std::function<void()> event;
    float after;
  };
  // Each event is a closure, so its note is spawned only when the row runs, after the health has
  // been set.
  const Row rows[] = {
      {"hit at full", 30, [this] { controller_->HandleTouchSuccessNote(NoteAt(0, 0)); }, 30},
      {"miss", 10, [this] { controller_->MissNote(0, 1, ""); }, 9},
      {"wrong press", 10,
       [this] {
         controller_->damageReceivedWhenPressWrongNote = 2;
         controller_->MissPressButton(1, false);
       },
       8},
      {"miss while undying", 10,
       [this] {
         // Stays at 100 after the row; the loop clears it before the next one.
         controller_->undyingUntil = 100;
         controller_->MissNote(0, 3, "");
       },
       10},
      {"miss with the debug switch", 10,
       [this] {
         GameController::notDie = true;
         controller_->MissNote(0, 3, "");
         // The switch is static and outlives the controller, so leaving it on would spare later
         // tests their misses.
         GameController::notDie = false;
       },
       10},
      // The opponent's drain ignores the undying time and the debug switch, but keeps the stage's floor.
      {"drain while undying", 10,
       [this] {
         // Both protections are on at once, and the drain still takes its full 3: 10 becomes 7.
         controller_->undyingUntil = 100;
         GameController::notDie = true;
         controller_->HandleTouchSuccessNote(Opponent());
         GameController::notDie = false;
       },
       7},
      {"drain to the floor", 6, [this] { controller_->HandleTouchSuccessNote(Opponent()); }, 5},
      {"drain below the floor", 4, [this] { controller_->HandleTouchSuccessNote(Opponent()); }, 4},
  };
  map_->enemyDamage = 3;
  // With 3 damage and a floor of 5, a bar at 6 stops at 5 instead of falling to 3. A bar at 4 is
  // already under the floor and stays there, neither drained nor lifted to 5.
  map_->minHPRemainWhenEnemyDamage = 5;
  controller_->dvDamageReceivedRatio = 1;
  for (const Row& row : rows) {
    controller_->undyingUntil = 0;
    health_->SetPlayerHealth(row.before);
    row.event();
    EXPECT_FLOAT_EQ(health_->currentHealth, row.after) << row.name;
  }
}

TEST_F(HealthTest, TheOpponentsDrainRecordsItsOwnReason) {
  PreGameOverController* sequence = PreGameOverController::Instance.Get();
  ASSERT_NE(sequence, nullptr);
  // The miss goes first so that the later change to OP_DAMAGE proves the drain replaced an earlier
  // reason.
  controller_->MissNote(0, 1, "");
  EXPECT_EQ(sequence->gameOverReason, GameOverReason::MISS_NOTE);
  map_->enemyDamage = 1;
  controller_->dvDamageReceivedRatio = 1;
  controller_->HandleTouchSuccessNote(Opponent());
  EXPECT_EQ(sequence->gameOverReason, GameOverReason::OP_DAMAGE);
}

TEST_F(HealthTest, FifteenMissesFromTheStartEmptyTheBarAndFifteenHitsFillIt) {
  ASSERT_FLOAT_EQ(health_->currentHealth, 15);
  for (int i = 0; i < 15; ++i) controller_->HandleTouchSuccessNote(NoteAt(i % 4, 0));
  EXPECT_FLOAT_EQ(health_->currentHealth, 30);

  // Starts again from 15. Fourteen misses leave 1 and play goes on; the fifteenth reaches 0 and
  // ends it, so the state changes on the empty bar and not before.
  health_->Reset(map_, 0);
  for (int i = 0; i < 14; ++i) controller_->MissNote(0, 1, "");
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  controller_->MissNote(0, 1, "");
  EXPECT_FLOAT_EQ(health_->currentHealth, 0);
  EXPECT_EQ(controller_->gameState, State::GAME_OVER) << "the empty bar starts the pre-game-over";
}

TEST_F(HealthTest, HealthHandlersHearRangeEntriesWhileActiveAndCatchUpLater) {
  auto* active = engine::GameObject::Create("Active")->AddComponent<GameHealthChangeEventHandler>();
  auto* inactive = engine::GameObject::Create("Inactive")->AddComponent<GameHealthChangeEventHandler>();
  std::vector<int> fired;
  // Listeners log ten times the handler's id for the lower range and one more for the upper, so 21
  // means the second handler entered its upper range.
  for (auto [handler, id] : {std::pair{active, 1}, std::pair{inactive, 2}}) {
    handler->listEvents.resize(2);
    handler->listEvents[0] = {0, 0.5f, {}};
    handler->listEvents[1] = {0.5f, 1.01f, {}};
    handler->listEvents[0].trigger.AddListener([&fired, id] { fired.push_back(id * 10); });
    handler->listEvents[1].trigger.AddListener([&fired, id] { fired.push_back(id * 10 + 1); });
  }
  // Switched off before the first step, so it never takes the starting fraction and its lastValue
  // is still 0 when the last part of the test relies on it.
  inactive->GetGameObject()->SetActive(false);
  map_->listGameHealthChangeHandlers = {active, inactive};
  Step();
  EXPECT_FLOAT_EQ(active->lastValue, 0.5f) << "a starting handler takes the health fraction";

  // With a full bar of 30 these give 0.45, 0.55, 0.5 and 0.45. The boundary 0.5 belongs to the
  // upper range, so the third call fires nothing and the log reads 10, 11, 10.
  health_->SetPlayerHealth(13.5f);  // 0.45
  health_->SetPlayerHealth(16.5f);  // 0.55
  health_->SetPlayerHealth(15);     // 0.5, the same range
  health_->SetPlayerHealth(13.5f);  // back
  EXPECT_EQ(fired, (std::vector<int>{10, 11, 10}));
  EXPECT_FLOAT_EQ(inactive->lastValue, 0) << "an inactive handler is skipped";
  inactive->GetGameObject()->SetActive(true);
  fired.clear();
  health_->SetPlayerHealth(16.5f);
  EXPECT_EQ(fired, (std::vector<int>{11, 21})) << "the inactive one enters from the 0 it last heard";
}

TEST_F(HealthTest, TheHealthAnimationShowsTheSliderFractionAsAllowed) {
  engine::AnimatorController states;
  engine::SpriteClip clip;
  clip.name = "health";
  clip.length = 1;
  states.states.push_back({"Health", clip, 1, {}, ""});
  auto* animator = engine::GameObject::Create("Bar")->AddComponent<engine::Animator>();
  animator->ChangeController(&states);
  auto* animation = animator->GetGameObject()->AddComponent<HealthBarAnimation>();
  animation->animator = animator;
  animation->animationName = "Health";
  engine::Slider* slider = health_->iconSlider.Get();
  ASSERT_NE(slider, nullptr);
  // Each entry of values needs its partner in shown, as one index walks both lists.
  struct Row {
    bool increase;
    bool decrease;
    bool reverse;
    std::vector<float> values;
    std::vector<float> shown;
  };
  const Row rows[] = {
      {true, true, false, {0.5f, 0.7f, 0.3f}, {0.5f, 0.7f, 0.3f}},
      {false, true, false, {0.5f, 0.7f, 0.3f}, {0.5f, 0.5f, 0.3f}},  // only ever down
      {true, false, false, {0.5f, 0.3f, 0.7f}, {0.5f, 0.5f, 0.7f}},  // only ever up
      {true, true, true, {0.25f}, {0.25f}},
  };
  for (const Row& row : rows) {
    animation->runWhenIncrease = row.increase;
    animation->runWhenDescrease = row.decrease;
    animation->isReverse = row.reverse;
    // A shown value of -1 counts as nothing shown yet: the row that allows only decreases still
    // takes 0.5 as its first value.
    animation->shownValue = -1;
    for (size_t i = 0; i < row.values.size(); ++i) {
      // A tween still running on the slider could overwrite the value during the step.
      engine::Tweens::Kill(slider);
      slider->SetValueWithoutNotify(row.values[i]);
      Step();
      EXPECT_FLOAT_EQ(animation->shownValue, row.shown[i]) << i;
      const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      EXPECT_EQ(info.name, "Health");
      EXPECT_NEAR(info.normalizedTime, row.reverse ? 1 - row.shown[i] : row.shown[i], 1e-4f);
      EXPECT_EQ(animator->Speed(), 0) << "the frame stands";
    }
  }
  controller_->gameState = State::PAUSE;
  // The last row left both directions allowed, so only the pause can keep 0.9 from following the
  // slider down to 0.1.
  animation->shownValue = 0.9f;
  slider->SetValueWithoutNotify(0.1f);
  Step();
  EXPECT_FLOAT_EQ(animation->shownValue, 0.9f) << "only during play";
}

TEST_F(HealthTest, EveryDamagingMissMayBringALuckyStar) {
  LuckyItemManager* manager = MakeLuckyItemManager();
  LuckyItemController* stars = AddLuckyKind(*manager, LuckyItemType::DerodEded);
  struct Row {
    int damage;
    float undyingUntil;
    int generated;
  };
  // Only damage that really lands brings a star: zero damage brings none, and neither does 2
  // during the undying time.
  const Row rows[] = {{1, 0, 1}, {0, 0, 0}, {2, 100, 0}};
  for (const Row& row : rows) {
    stars->numberItemGenerated = 0;
    controller_->undyingUntil = row.undyingUntil;
    controller_->DecreaseHP(static_cast<float>(row.damage), 0);
    EXPECT_EQ(stars->numberItemGenerated, row.generated) << row.damage << " " << row.undyingUntil;
  }
}

TEST_F(HealthTest, WhileAnItemSparesMissesAMissCostsNothingAndBringsNoStar) {
  LuckyItemManager* manager = MakeLuckyItemManager();
  LuckyItemController* stars = AddLuckyKind(*manager, LuckyItemType::DerodEded);
  LuckyItemController* shields = AddLuckyKind(*manager, LuckyItemType::DerodEdedItemBoost);
  shields->itemInfo.isNotLoseHPWhenMissNote = true;
  manager->GenerateLuckyItem(LuckyItemType::DerodEdedItemBoost);
  // Generating the shield is not the whole setup; it is also activated here, before the damage
  // arrives.
  NewestItem(*shields)->OnActivate();
  const float before = controller_->healthBar->currentHealth;
  controller_->DecreaseHP(5, 0);
  EXPECT_EQ(controller_->healthBar->currentHealth, before);
  EXPECT_EQ(stars->numberItemGenerated, 0);
}

}  // namespace
}  // namespace tapline::testing
