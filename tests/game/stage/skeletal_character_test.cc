/*
 * Checks the character drawn by a skeleton: which animator triggers its actions set, how it tints
 * the skeleton, and what position, order and alpha it reports. The first group builds a bare
 * skeleton with a hand-made controller, so triggers and colours can be read directly after each
 * call. The last test loads a real character, renders it and compares pixels, which shows that the
 * poses, the tint and the alpha reach the screen. In both, the animator is assigned while the
 * object is inactive and a Step then runs the start.
 */
#include "game/stage/skeletal_character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/data_assets.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_resources.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/core/game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;

// Counts the skeleton's colour writes.
class CountingSkeletal : public SkeletalCharacter {
 public:
  std::vector<int> sung;
  // Virtual, so a call the base makes to Sing for a folded lane comes back through here and is
  // recorded too.
  void Sing(int index) override {
    sung.push_back(index);
    SkeletalCharacter::Sing(index);
  }
};

class SkeletalCharacterTest : public engine::testing::WorldTest {
 protected:
  // Builds a character whose animator knows only the given triggers, so a test can also check what
  // happens when a trigger is missing. The type parameter lets a test put in a recording subclass.
  template <class T = SkeletalCharacter>
  T* Make(const std::vector<std::string>& triggers) {
    // Held by pointer so that each controller stays at its address when the vector grows; the
    // animator is given that address.
    auto& controller = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    controller.states.resize(1);
    controller.states[0].name = "Idle";
    controller.states[0].clip.name = "Idle";
    controller.states[0].clip.length = 1;
    for (const std::string& t : triggers)
      controller.parameters.push_back({t, engine::AnimatorParameterType::Trigger});
    GameObject* go = GameObject::Create("Vex");
    // Inactive until the animator field is set, so the character does not wake without it.
    go->SetActive(false);
    skeleton_ = go->AddComponent<engine::SkeletonAnimation>();
    // Centre (1, 2) and size (4, 6): the left edge is 1 - 2 = -1, the right 1 + 2 = 3 and the
    // bottom 2 - 3 = -1. The position checks rely on these numbers.
    skeleton_->SetBounds({{1, 2}, {4, 6}});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->ChangeController(&controller);
    T* character = go->AddComponent<T>();
    character->animator = animator;
    go->SetActive(true);
    Step();  // start
    return character;
  }

  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
  engine::SkeletonAnimation* skeleton_ = nullptr;
};

TEST_F(SkeletalCharacterTest, CreationKeepsTheBaseDefaults) {
  SkeletalCharacter* character = Make({});
  EXPECT_EQ(character->BeatsPerIdle(), 2);
  EXPECT_TRUE(character->SpriteRenderers().empty());
  EXPECT_EQ(character->materialMiss.Get(), nullptr);
  ASSERT_NE(character->color.Get(), nullptr);
  EXPECT_EQ(skeleton_->GetColor(), Color::White());
  EXPECT_TRUE(skeleton_->Enabled());
}

TEST_F(SkeletalCharacterTest, SingFoldsHighLanesAndTintsEachTime) {
  auto* character = Make<CountingSkeletal>({"Sing1", "Sing3", "MissNote2", "SingLongEnd1"});
  VantorColor blue;
  blue.r = 0;
  blue.g = 0;
  character->color = &blue;
  character->Sing(5);
  // Lane 5 is folded by a second call with 5 - 4 = 1, hence two records for one call.
  EXPECT_EQ(character->sung, (std::vector<int>{5, 1}));
  EXPECT_TRUE(character->animator->IsTriggerSet("Sing1"));
  EXPECT_TRUE(character->curAnim.empty());  // straight to the animator
  EXPECT_EQ(skeleton_->GetColor(), blue.ToColor());

  // A character turned to the other side mirrors lane 0.
  character->isSwapCharacter = true;
  character->Sing(0);
  EXPECT_TRUE(character->animator->IsTriggerSet("Sing3"));

  // A miss tints whether or not its trigger exists, and lanes above 3 are not folded.
  character->MissNote(6);
  // The controller does have MissNote2, the trigger a folded lane 6 would set, so its staying
  // unset shows that no folding took place.
  EXPECT_FALSE(character->animator->IsTriggerSet("MissNote2"));
  EXPECT_EQ(skeleton_->GetColor(), character->colorChangeWhenMiss);
  // A long note's end keeps the miss tint.
  character->SingLongEnd(1);
  EXPECT_TRUE(character->animator->IsTriggerSet("SingLongEnd1"));
  EXPECT_EQ(skeleton_->GetColor(), character->colorChangeWhenMiss);
  EXPECT_FALSE(character->IsHoldingLongNote());
}

TEST_F(SkeletalCharacterTest, AlphaColourOrderAndPositions) {
  SkeletalCharacter* character = Make({"Sing0"});
  character->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(character->GetAlpha(), 0.5f);
  character->Sing(0);
  // Singing writes the character's colour again, alpha included, which undoes the 0.5 set above.
  EXPECT_FLOAT_EQ(character->GetAlpha(), 1);
  character->SetColor(nullptr);
  EXPECT_EQ(skeleton_->GetColor(), Color::White());

  character->SetSortingOrder(-3);
  EXPECT_EQ(character->GetSortingOrder(), -3);  // unclamped
  // A nonzero offset, to show that the three positions come from the skeleton's bounds alone.
  character->offsetShowCam = 2;
  EXPECT_EQ(character->GetLeftPosition(), (engine::Vector3{-1, 2, 0}));
  EXPECT_EQ(character->GetRightPosition(), (engine::Vector3{3, 2, 0}));
  EXPECT_EQ(character->GetBottomPosition(), (engine::Vector3{1, -1, 0}));
}

TEST_F(SkeletalCharacterTest, HiddenCharactersStillAnimate) {
  const int shown = GameConfig::IS_SHOW_CHARACTER;
  GameConfig::IS_SHOW_CHARACTER = 0;
  SkeletalCharacter* character = Make({"Idle"});
  // The setting is global and would carry over into other tests. It can be restored at once
  // because Make has already run the character's start, where the setting takes effect.
  GameConfig::IS_SHOW_CHARACTER = shown;
  EXPECT_FALSE(skeleton_->Enabled());
  character->Idle(120, 0);
  EXPECT_TRUE(character->animator->IsTriggerSet("Idle"));
}

TEST_F(SkeletalCharacterTest, ANamedAnimationLocksIdle) {
  SkeletalCharacter* character = Make({"Idle"});
  character->PlayAnimationByName("Idle");
  ASSERT_TRUE(character->IsPlayingNamedAnimation());
  // Read before the call to Idle, which passes a tempo of 90: a locked idle must neither set its
  // trigger nor take a new speed.
  const float speed = character->IdleSpeed();
  character->Idle(90, 0);
  EXPECT_FALSE(character->animator->IsTriggerSet("Idle"));
  EXPECT_FLOAT_EQ(character->IdleSpeed(), speed);
}

// The shipped bassist on its own animator before a black ground: 200x400 pixels see 2 by 4 units.
class ShippedSkeletalCharacterTest : public engine::testing::WorldTest {
 protected:
  ShippedSkeletalCharacterTest() {
    // The orthographic size of 2 is half the view's height, so 400 pixels cover 4 units, and 200
    // pixels cover 2 at the same scale. With the camera at 1.2, the view runs from -0.8 to 3.2 in
    // height.
    engine::Screen::SetResolution(200, 400);
    engine::RegisterImageLoaders();
    engine::RegisterAnimationTypes();
    world_->Service<engine::Renderer>();
    auto* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 1.2f, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor({0, 0, 0, 1});
  }
  // The resolution is static and outlives the world, so it is put back for the tests that follow.
  ~ShippedSkeletalCharacterTest() override { engine::Screen::Reset(); }

  engine::Image Frame() { return world_->Service<engine::Renderer>().Capture(); }
  // Pixels that differ between two frames.
  static int Changed(const engine::Image& a, const engine::Image& b) {
    // Counts a pixel when its red, green and blue differences add up to more than 24, ignoring
    // alpha: 10 + 10 + 5 counts, 8 + 8 + 8 does not. The loop is bounded by the first frame, so
    // both must have the same size.
    int changed = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
      changed += std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                     std::abs(a.pixels[i + 2] - b.pixels[i + 2]) >
                 24;
    return changed;
  }
  // The largest value of a channel over the frame.
  static int Brightest(const engine::Image& frame, int channel) {
    int most = 0;
    // Starting at the channel's index and moving four bytes at a time stays on that channel: 0 is
    // red, 1 green, 2 blue.
    for (size_t i = channel; i < frame.pixels.size(); i += 4) most = std::max<int>(most, frame.pixels[i]);
    return most;
  }
};

TEST_F(ShippedSkeletalCharacterTest, EachLaneMovesItsPixelsAndTheColourAndAlphaReachThem) {
  GameObject* go = GameObject::Create("Tarn");
  go->SetActive(false);
  auto* body = go->AddComponent<engine::SkeletonAnimation>();
  body->SetSkeleton(engine::Resources::Load<engine::TextAsset>("Characters/TarnSkeleton").Get(),
                    engine::Resources::Load<engine::Texture2D>("Characters/TarnSkeleton").Get());
  auto* animator = go->AddComponent<engine::Animator>();
  animator->ChangeController(
      engine::DataAssets::Load<engine::AnimatorController>("Characters/TarnAnimator").Get());
  auto* character = go->AddComponent<SkeletalCharacter>();
  character->animator = animator;
  go->SetActive(true);
  Step();
  // Stops here if the skeleton could not be built, since the pixel checks would mean nothing
  // without it.
  ASSERT_NE(body->Data(), nullptr);
  const engine::Image rest = Frame();
  EXPECT_GT(Brightest(rest, 1), 150) << "drawn";
  Step(24);  // 0.4 seconds: the idle's dip
  EXPECT_GT(Changed(rest, Frame()), 300) << "the idle bobs";

  std::vector<engine::Image> lanes;
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    character->Sing(lane);
    Step(12);  // the pose reached
    ASSERT_NE(body->CurrentAnimation(), nullptr);
    EXPECT_EQ(body->CurrentAnimation()->name, "Sing" + std::to_string(lane));
    lanes.push_back(Frame());
    EXPECT_GT(Changed(rest, lanes.back()), 300) << "the pose differs from the rest";
    // Each pose is compared with all earlier ones, so every pair of lanes is covered and two lanes
    // sharing one pose would fail.
    for (int other = 0; other < lane; ++other) EXPECT_GT(Changed(lanes[other], lanes.back()), 300) << other;
    // Half a second, so that the next lane starts from the idle and not from this pose.
    Step(30);  // back to the idle
  }
  character->MissNote(1);
  Step(12);
  EXPECT_EQ(body->CurrentAnimation()->name, "Miss1");

  VantorColor red;
  red.g = 0;
  red.b = 0;
  character->SetColor(&red);
  Step();
  const engine::Image tinted = Frame();
  EXPECT_GT(Brightest(tinted, 0), 150);
  // Exactly zero is possible because the tint multiplies green and blue by 0 and the ground is
  // black.
  EXPECT_EQ(Brightest(tinted, 1), 0) << "only red is left";
  EXPECT_EQ(Brightest(tinted, 2), 0);
  character->SetAlpha(0.5f);
  Step();
  // Half over black; where two parts overlap, three quarters.
  const int faded = Brightest(Frame(), 0);
  // For a tinted peak of 200, the accepted range is 97 to 153: half is 100, three quarters is 150,
  // and 3 either way allows for rounding.
  EXPECT_GE(faded, Brightest(tinted, 0) / 2 - 3);
  EXPECT_LE(faded, Brightest(tinted, 0) * 3 / 4 + 3);
}

}  // namespace
}  // namespace tapline
