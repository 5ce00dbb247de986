#include "game/devtools/test_character_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/character.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::KeyCode;

// Records the lane calls the controller makes, in order.
class RecordingCharacter : public Character {
 public:
  std::vector<std::string> calls;
  void Sing(int lane) override { calls.push_back("sing " + std::to_string(lane)); }
  void MissNote(int lane) override { calls.push_back("miss " + std::to_string(lane)); }
  void SingLongStart(int lane) override { calls.push_back("hold " + std::to_string(lane)); }
  void SingLongEnd(int lane) override { calls.push_back("end " + std::to_string(lane)); }
  void PlayAnimationByName(const std::string& name) override { calls.push_back("play " + name); }
};

class TestCharacterControllerTest : public engine::testing::WorldTest {
 protected:
  TestCharacterControllerTest() {
    engine::Input::Reset();
    character_ = engine::GameObject::Create("Singer")->AddComponent<RecordingCharacter>();
    engine::GameObject* driver = engine::GameObject::Create("Driver");
    driver->AddComponent<BPMTick>()->bpm = 120;
    controller_ = driver->AddComponent<TestCharacterController>();
    Step();
  }
  ~TestCharacterControllerTest() override { engine::Input::Reset(); }

  // The keys go down (or up) together in one frame.
  void Down(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) engine::Input::State().PushKeyDown(key);
    Step();
  }
  void Up(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) engine::Input::State().PushKeyUp(key);
    Step();
  }

  RecordingCharacter* character_ = nullptr;
  TestCharacterController* controller_ = nullptr;
};

TEST_F(TestCharacterControllerTest, TheModeAtEachKeyDecidesWhatTheLaneDoes) {
  ASSERT_EQ(controller_->character.Get(), character_);
  // Hold mode at start: a press and a release of the left arrow start and end a hold on lane 0.
  Down({KeyCode::LeftArrow});
  Up({KeyCode::LeftArrow});
  // Held up arrow, then sing mode, then the release: judged in sing mode, so no hold end.
  Down({KeyCode::UpArrow});
  Down({KeyCode::Alpha1});
  Up({KeyCode::UpArrow});
  // Two arrows in one frame act in lane order.
  Down({KeyCode::RightArrow, KeyCode::DownArrow});
  Up({KeyCode::RightArrow, KeyCode::DownArrow});
  // 1 and 2 in one frame: miss mode.
  Down({KeyCode::Alpha1, KeyCode::Alpha2});
  EXPECT_TRUE(controller_->isMissMode);
  EXPECT_FALSE(controller_->isSingMode);
  Down({KeyCode::LeftArrow});
  Up({KeyCode::LeftArrow});
  // The space bar plays "jump"; 0 goes back to holding.
  Down({KeyCode::Space, KeyCode::Alpha0});
  Down({KeyCode::DownArrow});
  EXPECT_EQ(character_->calls, (std::vector<std::string>{"hold 0", "end 0", "hold 2", "sing 1", "sing 3",
                                                         "miss 0", "play jump", "hold 1"}));
}

TEST_F(TestCharacterControllerTest, WithoutACharacterTheNamedKeysUseTheAnimatorAndLaneKeysDoNothing) {
  controller_->character.Reset();
  auto* animator = engine::GameObject::Create("Puppet")->AddComponent<engine::Animator>();
  controller_->animator = animator;
  controller_->specialKeys = {KeyCode::Space, KeyCode::J};
  controller_->specialAnims = {"wave"};  // shorter than the keys: J plays nothing
  engine::LogCapture log;                // an animator without states names what it was asked to play
  Down({KeyCode::LeftArrow, KeyCode::J});
  EXPECT_TRUE(log.Lines().empty());
  Down({KeyCode::Space});
  EXPECT_TRUE(character_->calls.empty());
  EXPECT_TRUE(log.Contains("Play('wave')", engine::LogLevel::kWarning));
}

}  // namespace
}  // namespace tapline
