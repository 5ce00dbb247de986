/*
 * Drives two components that make random choices, one showing a single object out of a list and
 * one painting objects with a colour out of a list. The world fixture steps frames by hand, so
 * delays are measured in simulated time. Seeding the engine's random generator before the calls
 * makes the picks repeatable, and the checks accept whichever entry was picked instead of
 * expecting a fixed index. Delayed shows are followed through their three stages: the other
 * entries go dark at the call, the wait runs on game time, then the pick is switched on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/animation/random_color.h"
#include "game/ui/animation/random_enable.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class RandomVariationTest : public engine::testing::WorldTest {
 protected:
  // The time scale is global, so a test that pauses the game must not hand the pause on to the
  // next one.
  ~RandomVariationTest() override { engine::Time::SetTimeScale(1); }
  // Half a frame is added before the cast truncates, which rounds to the nearest whole number of
  // frames.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  RandomEnable* Enabler(int count) {
    auto* enable = engine::GameObject::Create("enabler")->AddComponent<RandomEnable>();
    for (int i = 0; i < count; ++i) enable->objects.emplace_back(engine::GameObject::Create("candidate"));
    Step();
    return enable;
  }
  static int Active(const RandomEnable* enable) {
    int n = 0;
    for (const auto& go : enable->objects) n += go->ActiveSelf() ? 1 : 0;
    return n;
  }
  // The entry that a delayed show picked: the one not hidden at once.
  static engine::GameObject* Waiting(const RandomEnable* enable) {
    // Meaningful right after one delayed call on candidates that were all active: the call has
    // hidden the rest, so the first active entry is the pick.
    for (const auto& go : enable->objects)
      if (go->ActiveSelf()) return go.Get();
    return nullptr;
  }
};

TEST_F(RandomVariationTest, ImmediateEnableShowsExactlyOne) {
  RandomEnable* single = Enabler(1);
  for (int i = 0; i < 3; ++i) {
    single->objects[0]->SetActive(false);
    single->RandomEnableObject();
    EXPECT_TRUE(single->objects[0]->ActiveSelf());
  }
  RandomEnable* three = Enabler(3);
  three->RandomEnableObject();
  EXPECT_EQ(Active(three), 1);
  RandomEnable* none = Enabler(0);
  none->RandomEnableObject();  // nothing to pick: nothing happens
  none->RandomEnableObjectDelay();
}

TEST_F(RandomVariationTest, DelayedEnableHidesTheOthersAtOnceAndShowsThePickAfterItsGameTimeDelay) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    RandomEnable* enable = Enabler(2);
    // Delays pair with objects by index: entry 0 waits 0.5 s, entry 1 waits 2 s.
    enable->timeDelays = {0.5f, 2};
    enable->RandomEnableObjectDelay();
    engine::GameObject* picked = Waiting(enable);
    ASSERT_NE(picked, nullptr) << "the pick keeps its state until its delay ends";
    const float delay = picked == enable->objects[0].Get() ? 0.5f : 2.0f;
    // Hidden by hand, so that a later active state can come only from the end of the wait.
    picked->SetActive(false);
    engine::Time::SetTimeScale(0);
    // Three seconds outlast both delays, so a wait on real time would show the pick here.
    Seconds(3);
    EXPECT_FALSE(picked->ActiveSelf()) << "paused: the wait stands still";
    engine::Time::SetTimeScale(1);
    // For the 0.5 s entry this checks at about 0.4 s and then at 0.6 s; for the 2 s entry at 1.9 s
    // and 2.1 s.
    Seconds(delay - 0.1);
    EXPECT_FALSE(picked->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(picked->ActiveSelf());
    EXPECT_EQ(Active(enable), 1);
  }
}

TEST_F(RandomVariationTest, TwoDelayedCallsMayLeaveTwoActiveAndADeactivatedHostDropsItsWait) {
  RandomEnable* enable = Enabler(8);
  enable->timeDelays.assign(8, 1);
  int sawTwo = 0;
  // Tries seeds until two calls pick different entries, because equal picks leave just one active.
  for (uint32_t seed = 1; seed < 20 && !sawTwo; ++seed) {
    engine::Random::InitState(seed);
    for (const auto& go : enable->objects) go->SetActive(true);
    enable->RandomEnableObjectDelay();
    enable->RandomEnableObjectDelay();
    Seconds(1.1);
    EXPECT_GE(Active(enable), 1);
    sawTwo += Active(enable) == 2 ? 1 : 0;
  }
  EXPECT_GT(sawTwo, 0) << "the first pick still shows though the second call hid it";

  // With everything dark, an active entry at the end would mean the wait outlived its host's
  // deactivation.
  for (const auto& go : enable->objects) go->SetActive(false);
  enable->RandomEnableObjectDelay();
  enable->GetGameObject()->SetActive(false);
  Seconds(1.5);
  EXPECT_EQ(Active(enable), 0);
}

TEST_F(RandomVariationTest, RandomColorPaintsEveryPartOfAnObjectWithOnePick) {
  auto* color = engine::GameObject::Create("painter")->AddComponent<RandomColor>();
  color->colors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.25f}};
  std::vector<engine::GameObject*> targets;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go = engine::CreateUiObject("label");
    go->AddComponent<engine::UiText>();
    go->AddComponent<engine::UiImage>();
    targets.push_back(go);
    color->objects.emplace_back(go);
  }
  color->objects.emplace_back(engine::GameObject::Create("bare"));  // nothing to paint: unchanged
  engine::Random::InitState(3);
  color->RandomColorObject();
  bool differ = false;
  for (engine::GameObject* go : targets) {
    const engine::Color text = go->GetComponent<engine::UiText>()->GetColor();
    EXPECT_EQ(text, go->GetComponent<engine::UiImage>()->GetColor());
    // Six objects share three colours, so repeats are expected; one difference from the first
    // object is enough.
    differ = differ || !(text == targets[0]->GetComponent<engine::UiText>()->GetColor());
  }
  EXPECT_TRUE(differ) << "each object gets its own pick";
}

}  // namespace
}  // namespace tapline
