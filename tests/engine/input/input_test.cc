/*
 * Feeds pointer and key events into Input::State() and time into Time::State(), then checks what
 * the Input getters answer. BeginFrame is the step between the two: it turns what was pushed into
 * the frame that the getters read. Both states are reached through static calls and outlive a
 * test, so the fixture resets them before and after each one.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"

namespace engine {
namespace {

class InputFacadeTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
  }
  void TearDown() override {
    Time::Reset();
    Input::Reset();
  }
};

TEST_F(InputFacadeTest, FrameReadsTheStateTheBackendFed) {
  Time::State().Advance(0.5);
  Input::State().PushPointerDown(3, {4, 5});
  Input::State().PushKeyDown(KeyCode::Escape);
  EXPECT_EQ(Input::TouchCount(), 0);  // nothing shows before the frame begins

  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  // The touch was last seen at 0.5 and the clock now stands at 0.75, hence a deltaTime of 0.25.
  Time::State().Advance(0.25);
  Input::State().PushPointerMove(3, {6, 5});
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.25f);  // touch times come from the unscaled clock
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputFacadeTest, TouchOutOfRangeIsNoTouch) {
  Input::BeginFrame();
  for (int index : {-1, 0, 1}) {
    EXPECT_EQ(Input::GetTouch(index).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(index).phase, TouchPhase::Canceled);
  }
}

TEST_F(InputFacadeTest, TouchSupportedFollowsMouseAsTouch) {
  EXPECT_TRUE(Input::TouchSupported());
  Input::State().SetMouseAsTouch(false);
  EXPECT_FALSE(Input::TouchSupported());
  Input::Reset();
  EXPECT_TRUE(Input::TouchSupported());
}

}  // namespace
}  // namespace engine
