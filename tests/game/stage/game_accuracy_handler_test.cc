#include "game/stage/game_accuracy_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class GameAccuracyHandlerTest : public engine::testing::WorldTest {
 protected:
  GameAccuracyHandlerTest() {
    handler_ = engine::GameObject::Create("Stage")->AddComponent<GameAccuracyHandler>();
    handler_->listEvents.resize(2);
    handler_->listEvents[0].min = 90;
    handler_->listEvents[0].max = 100;
    handler_->listEvents[1].min = 80;
    handler_->listEvents[1].max = 90;
    for (size_t i = 0; i < 2; ++i)
      handler_->listEvents[i].trigger.AddListener([this, i] { fired_.push_back(i); });
  }
  GameAccuracyHandler* handler_ = nullptr;
  std::vector<size_t> fired_;
};

TEST_F(GameAccuracyHandlerTest, ARangeFiresOnceOnEntry) {
  struct Row {
    std::vector<float> values;
    std::vector<size_t> fired;
  };
  const Row rows[] = {
      {{95, 85, 84}, {0, 1}},     // 95 enters the top range from 0, then 85 the next; 84 stays there
      {{90}, {0}},                // a range holds its lower bound
      {{100, 99}, {0}},           // and not its upper one
      {{50, 60}, {}},             // values in no range fire nothing
      {{85, 95, 85}, {1, 0, 1}},  // re-entry fires again
  };
  for (const Row& row : rows) {
    handler_->lastValue = 0;
    fired_.clear();
    for (float value : row.values) handler_->OnGameValueChange(value);
    EXPECT_EQ(fired_, row.fired) << row.values.front();
    EXPECT_FLOAT_EQ(handler_->lastValue, row.values.back());
  }
}

}  // namespace
}  // namespace tapline
