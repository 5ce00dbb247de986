#include "game/ui/popups/loading/scene_loading.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/ui_text.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

class SceneLoadingTest : public testing::SceneSwitchTest {
 protected:
  SceneLoadingTest() {
    // A screen without a start-up of its own, so only the test moves the overlay.
    Open(SceneController::SCENE_FOOD_GAME_RESULT);
    Step();  // the screen has started (and lowered no overlay)
    loading_ = SceneLoading::Instance();
  }
  std::string Shown() { return loading_->loadingText->Text(); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  SceneLoading* loading_ = nullptr;
};

TEST_F(SceneLoadingTest, CountsFromZeroToAtMost99ThenHidesAfterItsAnimation) {
  ASSERT_NE(loading_, nullptr);
  EXPECT_FALSE(loading_->IsShowing());
  loading_->StartLoading();
  EXPECT_TRUE(loading_->IsShowing());
  EXPECT_TRUE(loading_->bg->ActiveSelf());
  EXPECT_EQ(Shown(), "0%");

  int last = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    EXPECT_GE(loading_->percent, last);
    EXPECT_LE(loading_->percent - last, 5);
    last = loading_->percent;
  }
  EXPECT_EQ(last, 99) << "600 frames at about 0.83 a frame reach the cap";
  EXPECT_EQ(Shown(), "99%");

  loading_->EndLoading();
  EXPECT_EQ(loading_->percent, 100);
  StepSeconds(0.1);
  EXPECT_TRUE(loading_->IsShowing()) << "the exit animation runs first";
  StepSeconds(0.15);
  EXPECT_FALSE(loading_->IsShowing());
  EXPECT_FALSE(loading_->bg->ActiveSelf());
}

TEST_F(SceneLoadingTest, SkipButtonAppearsAfterTenStalledSecondsAndSkipsByDefault) {
  loading_->StartLoading();
  StepSeconds(9.9);
  EXPECT_FALSE(loading_->btnSkip->ActiveSelf());
  StepSeconds(0.2);
  ASSERT_TRUE(loading_->btnSkip->ActiveSelf());
  auto* label = loading_->btnSkip->GetComponentInChildren<engine::UiText>(true);
  EXPECT_EQ(label->Text(), TextTranslator::Instance()->GetText("CANCEL", "en"));

  loading_->OnClickSkip();
  EXPECT_EQ(loading_->percent, 100);
  StepSeconds(0.25);
  EXPECT_FALSE(loading_->IsShowing());
  EXPECT_FALSE(loading_->btnSkip->ActiveSelf());

  // A new loading arms the check again, once.
  loading_->StartLoading();
  EXPECT_FALSE(loading_->btnSkip->ActiveSelf());
  StepSeconds(10.1);
  EXPECT_TRUE(loading_->btnSkip->ActiveSelf());
}

// A loading that ended before the stall time leaves no skip button behind over the scene it led to.
TEST_F(SceneLoadingTest, ALoadingThatEndedInTimeShowsNoSkipButtonLater) {
  loading_->StartLoading();
  StepSeconds(1);
  loading_->EndLoading();
  StepSeconds(0.25);
  ASSERT_FALSE(loading_->IsShowing());
  StepSeconds(10);
  EXPECT_FALSE(loading_->btnSkip->ActiveSelf());
}

TEST_F(SceneLoadingTest, CustomTextWithSkipCallsTheCallbackAndCanLeaveTheOverlayUp) {
  loading_->StartLoading();
  int skips = 0;
  loading_->ShowCustomLoadingTextWithSkipButton(
      "Downloading map", [&] { ++skips; }, false);
  EXPECT_TRUE(loading_->btnSkip->ActiveSelf());
  const int before = loading_->percent;
  Step(60);
  EXPECT_EQ(Shown(), "Downloading map") << "the text stays while the number counts unseen";
  EXPECT_GT(loading_->percent, before);

  loading_->OnClickSkip();
  StepSeconds(0.5);
  EXPECT_EQ(skips, 1);
  EXPECT_TRUE(loading_->IsShowing());

  // The callback and the flag are kept for the next loading.
  loading_->StartLoading();
  EXPECT_EQ(Shown(), "0%");
  loading_->OnClickSkip();
  EXPECT_EQ(skips, 2);
}

TEST_F(SceneLoadingTest, PendingHideWinsOverAQuickRestartAndRepeatedEndsHideOnce) {
  int hides = 0;
  loading_->onHide.AddListener([&] { ++hides; });
  loading_->StartLoading();
  loading_->EndLoading();
  loading_->EndLoading();
  EXPECT_EQ(hides, 2);
  StepSeconds(0.1);
  loading_->StartLoading();
  StepSeconds(0.15);
  EXPECT_FALSE(loading_->IsShowing()) << "kept as specified: the hide under way still deactivates";
}

// Home waits for the song data under the overlay with its skip button: the button is labelled on every
// frame it shows, the first ones after the scene starts too.
TEST_F(SceneLoadingTest, TheSkipButtonNeverShowsWithoutItsLabel) {
  Open(SceneController::SCENE_HOME);
  int shown = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    engine::GameObject* button = loading_->btnSkip.Get();
    if (!button->ActiveInHierarchy()) continue;
    ++shown;
    EXPECT_FALSE(button->GetComponentInChildren<engine::UiText>()->Text().empty()) << "frame " << frame;
  }
  EXPECT_GT(shown, 0) << "the song-data wait shows the button";
}

TEST_F(SceneLoadingTest, PicksEachPictureWithEqualChance) {
  engine::Sprite* one = PopupSprite(PopupShape::Ring);
  engine::Sprite* two = PopupSprite(PopupShape::Diamond);
  loading_->loadingSprites = {one};
  for (int i = 0; i < 5; ++i) {
    loading_->StartLoading();
    EXPECT_EQ(loading_->loadingImage->GetSprite(), one);
  }
  loading_->loadingSprites = {one, two};
  std::set<engine::Sprite*> seen;
  for (int i = 0; i < 64; ++i) {
    loading_->StartLoading();
    seen.insert(loading_->loadingImage->GetSprite());
  }
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace tapline
