/*
 * Exercises the entrance and exit tweens of two widget animations through real frame steps.
 * Activating the object starts the entrance: the hidden pose is applied, an optional delay passes,
 * and a tween brings the widget back to rest. The first component works on a RectTransform and
 * runs on real time, while its sibling moves the plain local position on scaled time and applies
 * its hidden pose one tween update later. The tests read scale, position, angles and image alpha
 * at points before, during and after the tween, with 0.6 s taken as long enough for an undelayed
 * one to finish.
 */
#include "game/ui/animation/show_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "game/ui/animation/show_animation_tranform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using Kind = ShowAnimation::ShowAnimType;

// Supplies widgets with known resting values, so a test can tell the hidden pose, the travel and
// the rest apart by plain numbers.
class ShowAnimationTest : public engine::testing::WorldTest {
 protected:
  ~ShowAnimationTest() override { engine::Time::SetTimeScale(1); }

  // A widget resting at scale 2 and anchored (10, 20), with an image at alpha 0.5. It is inactive, so set-up
  // and the first entrance come together at its first SetActive(true), the hidden pose showing until the
  // next tween update.
  ShowAnimation* Widget(Kind kind, float delay = 0) {
    auto* go = engine::CreateUiObject("widget");
    go->GetTransform()->SetLocalScale({2, 2, 2});
    Rect(go)->SetAnchoredPosition({10, 20});
    go->AddComponent<engine::UiImage>()->SetColor({1, 0, 0, 0.5f});
    go->SetActive(false);
    auto* show = go->AddComponent<ShowAnimation>();
    show->showAnimType = kind;
    show->delayTime = delay;
    return show;
  }
  static engine::RectTransform* Rect(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>();
  }
  static engine::RectTransform* Rect(engine::Component* c) { return Rect(c->GetGameObject()); }
  // Reading x is enough, since the tests set the same scale on all three axes.
  static float Scale(engine::Component* c) { return c->GetTransform()->LocalScale().x; }
  static float Alpha(engine::Component* c) { return c->GetComponent<engine::UiImage>()->GetColor().a; }
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_F(ShowAnimationTest, AZoomOutEntranceGrowsFromZeroOnRealTimeAlsoWhilePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    ShowAnimation* show = Widget(Kind::ZOOM_OUT);
    // Set before the activation, so that in the second pass the whole entrance runs with game time
    // stopped.
    engine::Time::SetTimeScale(timeScale);
    show->GetGameObject()->SetActive(true);
    EXPECT_EQ(Scale(show), 0) << "hidden at set-up";
    Seconds(0.25);
    EXPECT_GT(Scale(show), 0) << timeScale;
    EXPECT_LT(Scale(show), 2) << timeScale;
    // Makes 0.55 s since activation, by which time the scale is exactly the resting 2 and not just
    // near it.
    Seconds(0.3);
    EXPECT_EQ(Scale(show), 2) << timeScale;
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(ShowAnimationTest, EachKindHidesAtOnceAndEntersToRest) {
  struct Case {
    Kind kind;
    float scale;
    engine::Vector2 position;
  };
  // The hidden pose of each kind: scale and anchored position.
  const std::vector<Case> cases = {
      {Kind::ZOOM_IN, 10, {10, 20}},
      {Kind::ZOOM_OUT, 0, {10, 20}},
      {Kind::SHAKE, 2, {10, 20}},
      {Kind::MOVE_FROM_BOTTOM, 2, {10, -2980}},
      {Kind::MOVE_FROM_TOP, 2, {10, 3020}},
      {Kind::MOVE_FROM_LEFT, 2, {-2990, 20}},
      {Kind::MOVE_FROM_RIGHT, 2, {3010, 20}},
      {Kind::FADE, 2, {10, 20}},
  };
  // A slide hides 3000 units from rest along one axis. From (10, 20), the bottom is 20 - 3000 =
  // -2980 and the right is 10 + 3000 = 3010, with the other coordinate unchanged.
  for (const Case& c : cases) {
    ShowAnimation* show = Widget(c.kind);
    const std::string what = std::to_string(static_cast<int>(c.kind));
    show->GetGameObject()->SetActive(true);
    EXPECT_EQ(Scale(show), c.scale) << what;
    EXPECT_EQ(Rect(show)->AnchoredPosition(), c.position) << what;
    // The image is authored at alpha 0.5, so 1 proves that the fade wrote it, and 0.5 that the
    // other kinds leave the colour alone.
    EXPECT_EQ(Alpha(show), c.kind == Kind::FADE ? 1.0f : 0.5f)
        << what << ": the fade's hidden state is opaque";
    Seconds(0.6);
    EXPECT_EQ(Scale(show), 2) << what;
    EXPECT_EQ(Rect(show)->AnchoredPosition(), (engine::Vector2{10, 20})) << what;
    // Matters for the shake, which must end with no leftover rotation.
    EXPECT_EQ(show->GetTransform()->LocalEulerAngles(), (engine::Vector3{0, 0, 0})) << what;
    engine::DestroyImmediate(show->GetGameObject());
  }
}

TEST_F(ShowAnimationTest, TheDelayHoldsTheHiddenPoseForThatRealTime) {
  ShowAnimation* show = Widget(Kind::MOVE_FROM_LEFT, 1);
  engine::Time::SetTimeScale(0);
  show->GetGameObject()->SetActive(true);
  // Just short of the 1 s delay the widget has not moved; at about 1.55 s the slide is over. Game
  // time stands still throughout, so both the delay and the tween count real time.
  Seconds(0.95);
  EXPECT_EQ(Rect(show)->AnchoredPosition().x, -2990);
  Seconds(0.6);
  EXPECT_EQ(Rect(show)->AnchoredPosition().x, 10);
}

TEST_F(ShowAnimationTest, FadeAndShakeExitsAndDisables) {
  ShowAnimation* fade = Widget(Kind::FADE);
  ShowAnimation* shake = Widget(Kind::SHAKE);
  fade->GetGameObject()->SetActive(true);
  shake->GetGameObject()->SetActive(true);
  Seconds(0.6);
  // The exits start after both entrances have finished, so the values read below belong to the
  // exits alone.
  fade->HideAnimation();
  shake->HideAnimation();
  Seconds(0.6);
  EXPECT_EQ(Alpha(fade), 0);
  EXPECT_EQ(fade->GetComponent<engine::UiImage>()->GetColor().r, 1) << "only the alpha fades";
  EXPECT_TRUE(fade->GetGameObject()->ActiveSelf()) << "the exit leaves the widget enabled";
  EXPECT_EQ(shake->GetTransform()->LocalEulerAngles(), (engine::Vector3{0, 0, 0}));
  // The shake has to end by itself; a tween still running on the transform would keep turning the
  // widget.
  EXPECT_FALSE(engine::Tweens::IsTweening(shake->GetTransform()));
  fade->Show();
  Seconds(0.6);
  // The fade returns to full alpha, not to the authored 0.5.
  EXPECT_EQ(Alpha(fade), 1);
  shake->GetGameObject()->SetActive(false);
  EXPECT_EQ(Scale(shake), 2);
}

TEST_F(ShowAnimationTest, AWrittenDefaultPositionIsWhereTheNextSlideEnds) {
  ShowAnimation* slide = Widget(Kind::MOVE_FROM_TOP);
  slide->GetGameObject()->SetActive(true);
  Seconds(0.6);
  // The z of 7 is dropped: the default position reads back with z 0, as an anchored position has
  // two axes.
  slide->SetDefaultPosition({50, 60, 7});
  EXPECT_EQ(slide->DefaultPosition(), (engine::Vector3{50, 60, 0}));
  EXPECT_EQ(Rect(slide)->AnchoredPosition(), (engine::Vector2{10, 20})) << "writing moves nothing";
  slide->Show();
  Seconds(0.6);
  // Of the written (50, 60), a slide from the top takes y alone, so it ends at (10, 60).
  EXPECT_EQ(Rect(slide)->AnchoredPosition(), (engine::Vector2{10, 60})) << "a vertical slide keeps x";

  ShowAnimation* zoom = Widget(Kind::ZOOM_IN);
  zoom->GetGameObject()->SetActive(true);
  // Written while the zoom is still running: a kind that animates scale must not pull the widget
  // to the new position.
  zoom->SetDefaultPosition({50, 60, 0});
  Seconds(0.6);
  EXPECT_EQ(Rect(zoom)->AnchoredPosition(), (engine::Vector2{10, 20}));
}

TEST_F(ShowAnimationTest, AnExitAndAnEntranceBothRun) {
  ShowAnimation* show = Widget(Kind::ZOOM_OUT);
  show->GetGameObject()->SetActive(true);
  Seconds(0.6);
  // Taken once the entrance is over, as the baseline for the two tweens counted below.
  const int before = engine::Tweens::PlayingCount();
  show->HideAnimation();
  Step();
  show->Show();
  Step();
  // One tween for the exit and one for the entrance: showing again does not stop the exit in
  // progress. Code that relies on the last call winning would break on this.
  EXPECT_EQ(engine::Tweens::PlayingCount(), before + 2);
}

TEST_F(ShowAnimationTest, AnObjectWithoutARectTransformIsLeftAlone) {
  auto* go = engine::GameObject::Create("plain");
  go->GetTransform()->SetLocalScale({2, 2, 2});
  auto* show = go->AddComponent<ShowAnimation>();
  // Both calls must do nothing here: the scale stays at 2 and no tween is started.
  show->Show();
  show->HideAnimation();
  Seconds(0.6);
  EXPECT_EQ(Scale(show), 2);
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0);
}

TEST_F(ShowAnimationTest, TheTransformSiblingRunsOnScaledTimeAndHidesAtTheNextTweenUpdate) {
  auto* go = engine::GameObject::Create("object");
  go->GetTransform()->SetLocalPosition({1, 2, 3});
  go->SetActive(false);
  auto* show = go->AddComponent<ShowAnimationTranform>();
  show->showAnimType = ShowAnimationTranform::ShowAnimType::MOVE_FROM_RIGHT;
  go->SetActive(true);
  // Unlike the RectTransform version, whose hidden pose can be read straight after activation.
  EXPECT_EQ(go->GetTransform()->LocalPosition().x, 1) << "the hidden pose waits for the tween update";
  Seconds(0.6);
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 3}));

  // Deactivation also sends the object to its hidden pose, at x = 1 + 3000 = 3001. The pose lands
  // in the next tween update, even though the object is inactive by then.
  go->SetActive(false);
  EXPECT_EQ(go->GetTransform()->LocalPosition().x, 1) << "not at the call";
  Step();
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{3001, 2, 3}));

  engine::Time::SetTimeScale(0);
  go->SetActive(true);
  // A full second of frames with game time at zero must not move the object; once the scale is 1
  // again, the same entrance completes within 0.6 s.
  Seconds(1);
  EXPECT_EQ(go->GetTransform()->LocalPosition().x, 3001) << "paused";
  engine::Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace tapline
