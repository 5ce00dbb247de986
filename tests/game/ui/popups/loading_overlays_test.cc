/*
 * Drives the three loading indicators (the popping icons, the fading overlay and the small
 * spinner) through frames of a simulated world and compares their state with the expected timing.
 * What counts is active flags, scales, alpha, texts and whether an object still exists. The tests
 * reach the indicators through their Instance() calls, act on them, let time pass with Step or
 * Run, then look again. Overlapping calls are written as a table of timed operations and checks
 * that one loop plays back. Several tests set the global time scale to zero to tell what waits on
 * scaled time from what happens inside the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/loading/spinner.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

class LoadingOverlaysTest : public testing::PopupTest {
 protected:
  // Nothing here looks at pixels: a small screen keeps the many frames cheap.
  LoadingOverlaysTest() { engine::Screen::SetResolution(90, 160); }

  // Compares exactly and leaves z out, so a scale that is merely close to zero does not count.
  static bool Zero(engine::Transform* t) { return t->LocalScale().x == 0 && t->LocalScale().y == 0; }
  // Goes by the icon's own active flag. A shrunk icon keeps that flag, so the number says how many
  // icons have been revealed, not how many can be seen.
  static int ActiveIcons(const SceneLoadingIcon& icon) {
    int n = 0;
    for (const auto& image : icon.loadingImage) n += image->GetGameObject()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

enum class Overlay { Icon, Alpha };
enum class Op { Start, End };
// Seconds from the start of the case. Operations and checks must both be listed in rising time,
// because the playback loop walks each list once and does not look back.
struct TimedOp {
  double at;
  Op op;
};
struct Check {
  double at;
  bool shown;  // icon: its panel is up; alpha: the first overlay still exists
};
struct TimelineCase {
  const char* name;
  Overlay overlay;
  std::vector<TimedOp> ops;
  std::vector<Check> checks;
};

// Overlapping calls on each overlay, stepped at 60 frames a second: the icon's reveal and shrink take
// 0.2 s each, the alpha overlay fades over 0.5 s and goes 0.5 s after its EndLoading.
TEST_F(LoadingOverlaysTest, OverlappingStartsAndEndsFollowTheirRoutines) {
  // The times leave room on both sides of a change. An alpha End at 0.6 s destroys the overlay at
  // 1.1 s, so it is checked at 1.0 and 1.2, and a Start at 0.8 does not move that moment. For the
  // icon, an End at 0.25 s is through at 0.45, well before the check at 0.7.
  const TimelineCase cases[] = {
      {"icon: start, end",
       Overlay::Icon,
       {{0, Op::Start}, {0.25, Op::End}},
       {{0.2, true}, {0.4, true}, {0.6, false}}},
      {"icon: start, end, start while shrinking: the end routine still hides",
       Overlay::Icon,
       {{0, Op::Start}, {0.25, Op::End}, {0.3, Op::Start}},
       {{0.32, true}, {0.7, false}, {1.0, false}}},
      {"icon: end without start", Overlay::Icon, {{0, Op::End}}, {{0.02, false}, {0.3, false}}},
      {"icon: start, end, end",
       Overlay::Icon,
       {{0, Op::Start}, {0.25, Op::End}, {0.27, Op::End}},
       {{0.7, false}}},
      {"icon: start, start", Overlay::Icon, {{0, Op::Start}, {0.1, Op::Start}}, {{1.0, true}}},
      {"alpha: start, end",
       Overlay::Alpha,
       {{0, Op::Start}, {0.6, Op::End}},
       {{0.5, true}, {1.0, true}, {1.2, false}}},
      {"alpha: start, end, start while fading out: the pending destroy still comes",
       Overlay::Alpha,
       {{0, Op::Start}, {0.6, Op::End}, {0.8, Op::Start}},
       {{0.9, true}, {1.2, false}}},
      {"alpha: start, start", Overlay::Alpha, {{0, Op::Start}, {0.3, Op::Start}}, {{2.0, true}}},
      {"alpha: end with none up", Overlay::Alpha, {{0, Op::End}}, {{0.3, true}, {0.6, false}}},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world goes before the new one is built. A plain assignment would construct the
    // second while the first still lives.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    SceneLoadingIcon* icon = c.overlay == Overlay::Icon ? SceneLoadingIcon::Instance() : nullptr;
    // A Ref, because the alpha overlay is destroyed at its end and the check asks whether this
    // very object is still alive. The icon is only hidden, so a plain pointer does for it.
    const engine::Ref<AlphaLoading> alpha = c.overlay == Overlay::Alpha ? AlphaLoading::Instance() : nullptr;
    ASSERT_TRUE(icon || alpha);
    size_t nextOp = 0, nextCheck = 0;
    // Runs until the last check has come due, so a case takes as many frames as its latest check
    // time needs.
    for (int frame = 0; nextCheck < c.checks.size(); ++frame) {
      const double now = frame * kFrame;
      // The small tolerance absorbs rounding in frame * kFrame. 0.25 s is frame 15, and a product
      // a hair below 0.25 would otherwise delay the operation by one frame. Operations run before
      // the checks of the same frame.
      for (; nextOp < c.ops.size() && c.ops[nextOp].at <= now + 1e-9; ++nextOp) {
        const bool start = c.ops[nextOp].op == Op::Start;
        if (icon) start ? icon->StartLoading() : icon->EndLoading();
        // Fetched anew for each operation, while `alpha` keeps following the first overlay.
        if (AlphaLoading* a = AlphaLoading::Instance(); alpha && a)
          start ? a->StartLoading(0.5f) : a->EndLoading(0.5f);
      }
      for (; nextCheck < c.checks.size() && c.checks[nextCheck].at <= now + 1e-9; ++nextCheck) {
        const bool shown = icon ? icon->bg->ActiveSelf() : alpha.IsAlive();
        EXPECT_EQ(shown, c.checks[nextCheck].shown) << "at " << c.checks[nextCheck].at << " s";
      }
      Step();
    }
  }
}

TEST_F(LoadingOverlaysTest, TheIconsPopInOneByOneAndShrinkAwayOnlyWhereShown) {
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  ASSERT_EQ(icon->loadingImage.size(), 5u);
  int hides = 0;
  icon->onHide.AddListener([&] { ++hides; });
  icon->StartLoading();
  EXPECT_EQ(ActiveIcons(*icon), 1) << "the first pops in before StartLoading returns";
  EXPECT_TRUE(Zero(icon->loadingImage[0]->GetTransform()));
  Run(icon->AnimTime() + 0.1);
  EXPECT_EQ(ActiveIcons(*icon), 5);
  for (const auto& image : icon->loadingImage) {
    EXPECT_FLOAT_EQ(image->GetTransform()->LocalScale().x, 1);
    EXPECT_NE(image->GetSprite(), nullptr);
  }

  icon->OnClick();  // knocks one icon away
  Run(0.1);
  icon->EndLoading();
  // The hide event fires inside EndLoading, before the 0.2 s shrink has run.
  EXPECT_EQ(hides, 1);
  Run(0.3);
  EXPECT_FALSE(icon->bg->ActiveSelf());
  EXPECT_FALSE(icon->content->ActiveSelf());
  // The icon knocked away by the click must end up like the others, at scale zero and still
  // active.
  for (const auto& image : icon->loadingImage) {
    EXPECT_TRUE(Zero(image->GetTransform()));
    EXPECT_TRUE(image->GetGameObject()->ActiveSelf()) << "a shrunk icon stays active";
  }
}

TEST_F(LoadingOverlaysTest, AtTimeScaleZeroTheIconPanelShowsButNothingMoves) {
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  engine::Time::SetTimeScale(0);
  icon->StartLoading();
  // Frames go by but scaled time stands, so the reveal stays at the one icon that StartLoading
  // itself switched on.
  Run(1);
  EXPECT_TRUE(icon->bg->ActiveSelf());
  EXPECT_EQ(ActiveIcons(*icon), 1);
  engine::Time::SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(ActiveIcons(*icon), 5);
}

TEST_F(LoadingOverlaysTest, TheFadingOverlayFakesItsProgressUpTo99AndShows100AfterTheEnd) {
  // A fixed seed makes the faked progress the same on each run.
  engine::Random::InitState(7);
  AlphaLoading* overlay = AlphaLoading::Instance();
  overlay->StartLoading(0.5f);
  EXPECT_EQ(overlay->bg->Alpha(), 0) << "transparent at once";
  EXPECT_EQ(overlay->loadingText->Text(), "0%");
  Run(0.55);
  EXPECT_FLOAT_EQ(overlay->bg->Alpha(), 1);
  int last = 0;
  // 400 frames are about 6.7 s. The number may stand still but not fall, and it must wait at 99
  // until EndLoading is called.
  for (int frame = 0; frame < 400; ++frame) {
    Step();
    EXPECT_GE(overlay->progress, last);
    last = overlay->progress;
  }
  EXPECT_EQ(overlay->progress, 99);
  EXPECT_EQ(overlay->loadingText->Text(), "99%");

  overlay->EndLoading(0.5f);
  Step();
  EXPECT_EQ(overlay->loadingText->Text(), "100%");
  Run(0.6);
  AlphaLoading* fresh = AlphaLoading::Instance();
  ASSERT_NE(fresh, nullptr);
  // The old overlay is gone 0.5 s after its end, so Instance() gives a new one. Its fields are
  // checked because an address alone could be reused.
  EXPECT_EQ(fresh->progress, 0);
  EXPECT_FALSE(fresh->isCustomText);
}

TEST_F(LoadingOverlaysTest, ACustomTextStaysAsWrittenAndTheSecondStartKeepsTheProgress) {
  AlphaLoading* overlay = AlphaLoading::Instance();
  overlay->StartLoading(0.5f);
  Run(1);
  const int progress = overlay->progress;
  overlay->StartLoading(0.5f);
  // The second start begins the fade again from transparent but leaves the progress running.
  EXPECT_EQ(overlay->bg->Alpha(), 0);
  EXPECT_GE(overlay->progress, progress);
  overlay->ShowCustomLoadingText("Loading map 1 - progress 40");
  overlay->EndLoading(0.5f);
  Step();
  EXPECT_EQ(overlay->loadingText->Text(), "Loading map 1 - progress 40");
}

TEST_F(LoadingOverlaysTest, TheFadingOverlayGoesAtOnceAtTimeScaleZeroOrWhenLeftUpTooLong) {
  const engine::Ref<AlphaLoading> paused(AlphaLoading::Instance());
  paused->StartLoading(0.5f);
  Step();
  // A fade could not advance while time stands, so EndLoading has to remove the overlay within the
  // call; no frame is stepped before the check.
  engine::Time::SetTimeScale(0);
  paused->EndLoading(0.5f);
  EXPECT_FALSE(paused.IsAlive());
  engine::Time::SetTimeScale(1);

  const engine::Ref<AlphaLoading> forgotten(AlphaLoading::Instance());
  ASSERT_TRUE(forgotten.IsAlive());
  // The limit of 1 s plus 0.5 s puts the end at 1.5 s: still there at 1.3, gone at 1.7.
  forgotten->maxTimeDestroy = 1;
  forgotten->StartLoading(0.1f);
  Run(1.3);
  EXPECT_TRUE(forgotten.IsAlive());
  Run(0.4);
  EXPECT_FALSE(forgotten.IsAlive()) << "0.5 s after the limit";
}

TEST_F(LoadingOverlaysTest, TheSmallIndicatorShowsWithOrWithoutItsBackground) {
  SmallLoadingUI* small = SmallLoadingUI::Instance();
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(small->GetGameObject()->ActiveSelf());
  small->ShowLoading(true);
  EXPECT_TRUE(small->GetGameObject()->ActiveSelf() && small->bg->ActiveSelf());
  small->ShowLoading(false);
  EXPECT_TRUE(small->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(small->bg->ActiveSelf());
  small->HideLoading();
  EXPECT_FALSE(small->GetGameObject()->ActiveSelf());
  small->ShowLoading(true);
  // The background has to come back after the call that left it out.
  EXPECT_TRUE(small->bg->ActiveSelf());
  EXPECT_EQ(SmallLoadingUI::Instance(), small);

  auto* spinner = small->GetGameObject()->GetComponentInChildren<Spinner>();
  ASSERT_NE(spinner, nullptr);
  spinner->RotationSpeed = 90;
  Run(0.5);
  // 90 degrees a second for 0.5 s makes 45. One frame turns 1.5 degrees, so the tolerance is less
  // than a frame's worth.
  EXPECT_NEAR(spinner->Progress->GetTransform()->LocalEulerAngles().z, 45, 1.0);
}

}  // namespace
}  // namespace tapline
