// The stage's hit-point counter and its trigger ranges, and the value-range handlers' two rules.
#include "game/gameplay/notes/player_health2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/stage/game_accuracy_handler.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/stage/game_value_change_event_handler.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Counts its triggers under a name.
class RecordingTrigger : public DoTrigger {
 public:
  // All triggers append to one list owned by the fixture, so it shows the order in which the
  // ranges ran as well as which ones did.
  void Trigger() override { fired->push_back(name); }
  std::vector<std::string>* fired = nullptr;
  std::string name;
};

// Counts the pre-game-over reports instead of playing them.
class CountingController : public GameController {
 public:
  // Only counts and leaves the game state alone. The state therefore stays PLAYING after health
  // reaches 0, and a further change at 0 can report again.
  void PreGameOver() override { ++preGameOvers; }
  int preGameOvers = 0;
};

// A counter with a maximum of 20 and four ranges that include both of their ends. 0 lies in "zero"
// and "low", 5 in "low" and "mid", 20 only in "full", and 11 to 19 in none.
class PlayerHealth2Test : public engine::testing::WorldTest {
 protected:
  PlayerHealth2Test() {
    controller_ = engine::GameObject::Create("Controller")->AddComponent<CountingController>();
    controller_->gameState = State::PLAYING;
    counter_ = engine::GameObject::Create("Counter")->AddComponent<PlayerHealth2>();
    AddRange("zero", 0, 0);
    AddRange("low", 0, 5);
    AddRange("mid", 5, 10);
    AddRange("full", 20, 20);
    Step();  // starts: the range of 20 of 20 triggers
  }
  // Ranges run in the order they are added here, and the expected lists in the tests depend on
  // that order.
  void AddRange(const std::string& name, int min, int max) {
    auto* trigger = engine::GameObject::Create(name)->AddComponent<RecordingTrigger>();
    trigger->fired = &fired_;
    trigger->name = name;
    counter_->listHealthChangeTrigger.push_back({min, max, trigger});
  }

  CountingController* controller_ = nullptr;
  PlayerHealth2* counter_ = nullptr;
  std::vector<std::string> fired_;
};

TEST_F(PlayerHealth2Test, ChangesStayInRangeRunEveryMatchingTriggerAndReportZero) {
  EXPECT_EQ(PlayerHealth2::ins.Get(), counter_);
  EXPECT_EQ(fired_, std::vector<std::string>{"full"}) << "the starting value's range runs at start";
  struct Row {
    int before;
    bool set;  // SetHP instead of Change
    int value;
    int after;
    std::vector<std::string> fired;
    int preGameOvers;
  };
  // The result is limited first and matched against the ranges afterwards: 3 - 5 is -2, which
  // becomes 0 and runs "zero" and "low", while 19 + 3 is 22, which becomes 20 and runs "full".
  const Row rows[] = {
      {3, false, -5, 0, {"zero", "low"}, 1},  // both ranges holding 0 run, then the zero report
      {0, false, -1, 0, {"zero", "low"}, 1},  // still playing: again
      {19, false, 3, 20, {"full"}, 0},
      {7, false, 3, 10, {"mid"}, 0},  // both ends of a range count
      {7, false, -2, 5, {"low", "mid"}, 0},
      {7, true, 99, 20, {"full"}, 0},
      {7, true, -4, 0, {"zero", "low"}, 1},
      {7, false, -2147483647, 0, {"zero", "low"}, 1},  // an extreme delta does not wrap
  };
  for (const Row& row : rows) {
    // The field is written directly and the records are cleared after it, so each row sees only
    // the effect of its own call.
    counter_->currentHealth = row.before;
    fired_.clear();
    controller_->preGameOvers = 0;
    if (row.set)
      counter_->SetHP(row.value);
    else
      counter_->Change(row.value);
    EXPECT_EQ(counter_->currentHealth, row.after) << row.before << " " << row.value;
    EXPECT_EQ(fired_, row.fired) << row.before << " " << row.value;
    EXPECT_EQ(controller_->preGameOvers, row.preGameOvers) << row.before << " " << row.value;
  }
}

TEST_F(PlayerHealth2Test, OutsidePlayChangesAreIgnoredButTheRevivalRefillWorksInAnyState) {
  for (State state : {State::PREPARING, State::PAUSE, State::PAUSE_TUTORIAL, State::GAME_OVER}) {
    controller_->gameState = state;
    counter_->currentHealth = 7;
    fired_.clear();
    // From 7 this would land exactly on 0, so a change that slipped through would show in the
    // value, in the triggers and in the zero report.
    counter_->Change(-7);
    counter_->SetHP(2);
    EXPECT_EQ(counter_->currentHealth, 7) << static_cast<int>(state);
    EXPECT_TRUE(fired_.empty());
    // The refill skips the state check that stops the two calls above, and it still runs the
    // trigger of the range it lands in.
    counter_->RecoverFull();
    EXPECT_EQ(counter_->currentHealth, 20);
    EXPECT_EQ(fired_, std::vector<std::string>{"full"});
  }
  // The count is not reset inside the loop, so this one check covers all four states.
  EXPECT_EQ(controller_->preGameOvers, 0);
}

// Builds handlers with two overlapping ranges that include their lower end but not their upper
// one. Each listener records its index in the list, which shows which of the two ranges won.
class ValueHandlerTest : public engine::testing::WorldTest {
 protected:
  template <class Handler>
  Handler* Make() {
    auto* handler = engine::GameObject::Create("Stage")->AddComponent<Handler>();
    // [0.5, 1) and an overlapping [0.7, 0.9) behind it; 0.7 to 0.75 is in both.
    handler->listEvents.resize(2);
    handler->listEvents[0].min = 0.5f;
    handler->listEvents[0].max = 1.0f;
    handler->listEvents[1].min = 0.7f;
    handler->listEvents[1].max = 0.9f;
    for (size_t i = 0; i < 2; ++i)
      handler->listEvents[i].trigger.AddListener([this, i] { fired_.push_back(i); });
    return handler;
  }
  std::vector<size_t> fired_;
};

TEST_F(ValueHandlerTest, TheBaseRaisesOnEveryReportTheKindsOnlyOnEntry) {
  struct Row {
    std::vector<float> values;
    std::vector<size_t> everyReport;
    std::vector<size_t> onEntry;
  };
  // In the first row all three values stay in range 0, so the base raises three times and the
  // other kinds once. In the last row 0.45 lies outside, so each 0.55 is a new entry and even
  // those kinds raise twice.
  const Row rows[] = {
      {{0.7f, 0.75f, 0.8f}, {0, 0, 0}, {0}},  // the earlier range wins the overlap
      {{0.5f}, {0}, {0}},                     // the lower end belongs to the range
      {{1.0f}, {}, {}},                       // the upper end does not
      {{0.45f, 0.55f, 0.45f, 0.55f}, {0, 0}, {0, 0}},
  };
  for (const Row& row : rows) {
    auto* base = Make<GameValueChangeEventHandler>();
    fired_.clear();
    for (float value : row.values) base->OnGameValueChange(value);
    EXPECT_EQ(fired_, row.everyReport) << row.values.front();
    EXPECT_FLOAT_EQ(base->lastValue, row.values.back());

    // New handlers are made for every row, because one that remembered being inside a range from
    // the row before would not raise on entering it.
    for (GameValueChangeEventHandler* kind :
         {static_cast<GameValueChangeEventHandler*>(Make<GameHealthChangeEventHandler>()),
          static_cast<GameValueChangeEventHandler*>(Make<GameAccuracyHandler>())}) {
      fired_.clear();
      for (float value : row.values) kind->OnGameValueChange(value);
      EXPECT_EQ(fired_, row.onEntry) << row.values.front();
      EXPECT_FLOAT_EQ(kind->lastValue, row.values.back()) << "a value in no range is still kept";
    }
  }
}

}  // namespace
}  // namespace tapline::testing
