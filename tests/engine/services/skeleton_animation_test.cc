/*
 * Draws a small skeleton, an arm with a bar and a dot, and checks single pixels of the captured
 * frame. The wave turns the bar 90 degrees per second about its shoulder, so the tests can work
 * out where it stands after a number of steps of 1/60 second. They cover the pose over time, tint
 * and sorting, playback led by an Animator, the bounds, the handling of bad data and the copying
 * of fields.
 */
#include "engine/services/skeleton_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/text_asset.h"
#include "tests/engine/anim/skeleton_fixture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kArmSkeleton;
using testing::kBlue;
using testing::kGreen;
using testing::kWhite;

// The arm standing at (-0.5, 0): its bar crosses the world origin until it turns; the dot is at (0.5, 0).
class SkeletonAnimationTest : public testing::RenderTest {
 protected:
  SkeletonAnimationTest() {
    MakeCamera();
    // The bar's rows white (the top of the picture), the dot's green below them.
    auto atlas = std::make_unique<Texture2D>(100, 40);
    // Row 0 is the lowest, so y >= 20 is the upper half. The green is a 20 by 20 square in the
    // lower left corner and the rest stays transparent.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) atlas->SetPixel32(x, y, y >= 20 ? kWhite : x < 20 ? kGreen : Color32{});
    atlas->Apply();
    atlas_ = Keep(std::move(atlas));
  }

  // Puts the shoulder at (-0.5, 0). Without an atlas it passes null, which is one of the failures
  // tested below.
  SkeletonAnimation* MakeArm(const std::string& file = kArmSkeleton, bool withAtlas = true) {
    auto* go = GameObject::Create("arm");
    go->GetTransform()->SetPosition({-0.5f, 0, 0});
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeleton(
        Keep(std::make_unique<TextAsset>("arm", std::vector<uint8_t>(file.begin(), file.end()))),
        withAtlas ? atlas_ : nullptr);
    return skeleton;
  }

  // The pixel at world (x, y) in a frame drawn now.
  Color32 At(float x, float y) {
    // Renders again on each call, so changes to colour, order or enabling show without a Step;
    // only the pose needs one.
    renderer().RenderFrame();
    frame_ = renderer().Capture();
    // One world unit is 100 pixels and the world origin lies at pixel (100, 200). The dot at (0.5,
    // 0) is read at (150, 200), the middle of the turned bar at (85, 235).
    return PixelAt(frame_, static_cast<int>(100 + 100 * x), static_cast<int>(200 + 100 * y));
  }
  // Half a unit up the bar's middle line from the shoulder once the arm has turned 45 degrees.
  static constexpr float kTurned = 0.3536f;

  Texture2D* atlas_ = nullptr;
  Image frame_;
};

TEST_F(SkeletonAnimationTest, PosesOnTheGameClockInItsOrderTintAndAlpha) {
  SkeletonAnimation* arm = MakeArm();
  Step();
  EXPECT_TRUE(testing::Near(At(0, 0), kWhite)) << "the bar at rest";
  EXPECT_TRUE(testing::Near(At(0.5f, 0), kGreen)) << "the dot on the hand";
  Step(30);  // half a second: a quarter round is half turned and the dot has gone
  EXPECT_TRUE(testing::Near(At(0, 0), kBackground));
  // Halfway along a bar of length 1 turned by 45 degrees: 0.5 * 0.7071 = 0.3536 on both axes,
  // counted from the shoulder.
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kWhite));
  EXPECT_TRUE(testing::Near(At(0.5f, 0), kBackground));

  arm->SetColor({0, 1, 0, 1});
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kGreen)) << "the tint multiplies the picture";
  // Changes the alpha of the colour itself, so the SetColor to white further down also makes the
  // arm opaque again. Half of the 255 green gives the 128 expected here.
  arm->SetAlpha(0.5f);
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), {0, 128, 26, 255})) << "half over the background";

  // Sorted against a sprite by its order.
  arm->SetColor(Color::White());
  // Placed right where the turned bar is sampled, so the pixel tells which of the two was drawn
  // last.
  MakeSpriteObject("square", MakeSprite(SolidTexture(kBlue)), {-0.5f + kTurned, kTurned, 0});
  arm->SetSortingOrder(1);
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kWhite));
  arm->SetSortingOrder(-1);
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kBlue));
  arm->SetEnabled(false);
  // With order 1 the enabled arm covered the square, so blue here can only come from the arm being
  // disabled.
  arm->SetSortingOrder(1);
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kBlue)) << "disabled, it is not drawn";
}

TEST_F(SkeletonAnimationTest, FollowsTheAnimatorsStateAndBoundsTheDrawnPose) {
  SkeletonAnimation* arm = MakeArm();
  AnimatorController controller;
  controller.states.resize(2);
  for (AnimatorState& state : controller.states) state.clip.loop = true;
  // The skeleton has no animation called "Rest". States and animations are matched by name alone.
  controller.states[0].name = controller.states[0].clip.name = "Rest";
  controller.states[0].clip.length = 1;
  controller.states[1].name = controller.states[1].clip.name = "Wave";
  // Twice the length of the arm's own wave, so the test can tell whether the pose follows the
  // state's progress or its seconds.
  controller.states[1].clip.length = 2;
  AnimatorTransition go;
  go.to = "Wave";
  go.trigger = "Go";
  controller.anyStateTransitions.push_back(go);
  auto* animator = arm->GetGameObject()->AddComponent<Animator>();
  animator->ChangeController(&controller);
  Step(30);
  EXPECT_EQ(arm->CurrentAnimation(), nullptr) << "no animation of the state's name: the bones' own pose";
  EXPECT_TRUE(testing::Near(At(0, 0), kWhite));

  animator->SetTrigger("Go");
  // 62 steps are about 1.033 seconds, or 0.517 of the two-second state. Applied to the one-second
  // wave this is 0.517 seconds, inside the limits checked below; played by plain seconds it would
  // already have passed the end.
  Step(62);  // a second into a two-second state: half way through the arm's one-second wave
  ASSERT_NE(arm->CurrentAnimation(), nullptr);
  EXPECT_EQ(arm->CurrentAnimation()->name, "Wave");
  const float seconds = arm->CurrentTime();
  EXPECT_GT(seconds, 0.5f) << "the dot has gone";
  EXPECT_LT(seconds, 0.53f);
  EXPECT_TRUE(testing::Near(At(-0.5f + kTurned, kTurned), kWhite));
  // The box around the turned bar, through the object's place: from its upper left corner to the far
  // corners.
  const float turn = seconds * 90 * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
  const Bounds bounds = arm->WorldBounds();
  // The bar is 1 long and reaches 0.1 to each side of its middle line, so every edge of the box is
  // a turned corner. At exactly 45 degrees c and s are both 0.7071, and x would run from -0.571 to
  // 0.278.
  EXPECT_NEAR(bounds.Min().x, -0.5f - 0.1f * s, 1e-3f);
  EXPECT_NEAR(bounds.Max().x, -0.5f + c + 0.1f * s, 1e-3f);
  EXPECT_NEAR(bounds.Min().y, -0.1f * c, 1e-3f);
  EXPECT_NEAR(bounds.Max().y, s + 0.1f * c, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ABadSkeletonIsLoggedOnceAndDrawsNothing) {
  // Three failures at different stages: a file without bones, a region one pixel wider than the
  // 100-pixel atlas, and no atlas at all. The 12 replaced characters are exactly the text "width":
  // 100 with its quotes.
  const struct {
    std::string file;
    bool atlas;
    const char* logged;
  } kCases[] = {
      {R"({"skeleton": 1, "bones": []})", true, "skeleton arm: skeleton file: no bones"},
      {std::string(kArmSkeleton)
           .replace(std::string(kArmSkeleton).find("\"width\": 100"), 12, "\"width\": 101"),
       true, "region \"bar\" lies outside the atlas"},
      {kArmSkeleton, false, "skeleton arm: no atlas to draw from"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    SkeletonAnimation* arm = MakeArm(c.file, c.atlas);
    arm->SetBounds({{0.5f, 0}, {1, 2}});
    // Three frames and the drawing below give the error several chances to be logged, while the
    // count must stay at 1.
    Step(3);
    EXPECT_TRUE(testing::Near(At(0, 0), kBackground));
    EXPECT_EQ(arm->Data(), nullptr);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [&](const LogCapture::Line& line) {
                              return line.level == LogLevel::kError &&
                                     line.message.find(c.logged) != std::string::npos;
                            }),
              1);
    // Its area is the one set.
    EXPECT_EQ(arm->WorldBounds().center, (Vector3{0, 0, 0}));
    // The extents are half of the size that was set: (1, 2) becomes (0.5, 1). The centre (0.5, 0)
    // is relative to the object at -0.5, which puts it at the world origin.
    EXPECT_EQ(arm->WorldBounds().extents, (Vector3{0.5f, 1, 0}));
    // Removed at once so that the arm of this case is gone before the next one is made and drawn.
    DestroyImmediate(arm->GetGameObject());
  }
}

TEST_F(SkeletonAnimationTest, DataCopiesWhatTheGameSets) {
  SkeletonAnimation* arm = MakeArm();
  arm->SetColor({1, 0.5f, 0.25f, 1});
  arm->SetAlpha(0.5f);
  arm->SetSortingOrder(3);
  arm->SetBounds({{0, 1}, {2, 3}});
  auto* copy = GameObject::Create("copy")->AddComponent<SkeletonAnimation>();
  // Copies through the component's registered fields, not its setters, so a setting that is not
  // registered would be lost and show up in the checks below.
  for (const FieldInfo& field : ComponentType::Of<SkeletonAnimation>().Fields()) field.copy(*copy, *arm);
  // The alpha set on its own travels as part of the colour: 0.5 has taken the place of the 1 given
  // to SetColor.
  EXPECT_EQ(copy->GetColor(), (Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_EQ(copy->Bounds(), (SkeletonBounds{{0, 1}, {2, 3}}));
  EXPECT_EQ(copy->SortingOrder(), 3);
  // The parsed data is reached through the copied skeleton and atlas, though SetSkeleton was never
  // called on the copy.
  ASSERT_NE(copy->Data(), nullptr) << "the same skeleton and atlas";
  EXPECT_EQ(copy->Data()->Bones().size(), 3u);
}

}  // namespace
}  // namespace engine
