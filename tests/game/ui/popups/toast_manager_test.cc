/*
 * Drives toast popups through simulated time: a test shows toasts with the shared manager,
 * advances the fixture's clock, then reads the view's height, size and active state and the pool's
 * in-use and free lists. A toast starts at height -400 and ends at -350 after 2.5 seconds of game
 * time. Its view is then deactivated and returned to the free list before its callback runs, so
 * running 2.6 seconds is enough to finish one.
 */
#include "game/ui/popups/toasts/toast_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

class ToastTest : public testing::PopupTest {
 protected:
  ToastManager& Manager() { return *ToastManager::Instance(); }
  // Takes the back of the in-use list as the new view, which holds because the pool appends the
  // view it hands out. Call it for one toast at a time and keep the pointer, since a later toast
  // moves the back.
  engine::GameObject* Show(const std::string& text, std::function<void()> done = nullptr) {
    EXPECT_TRUE(Manager().showToast(text, 0, std::move(done)));
    return Manager().Pool().InUseList().back().Get();
  }
  static float Y(engine::GameObject* view) { return engine::RectTransform::Of(*view)->AnchoredPosition().y; }
  static engine::Vector2 Size(engine::GameObject* view) {
    return engine::RectTransform::Of(*view)->SizeDelta();
  }
};

TEST_F(ToastTest, TheFirstToastMakesTheHolderAndOneViewThatRisesAndGoesBackToThePool) {
  int done = 0;
  engine::GameObject* view = Show("Downloaded successfully", [&] { ++done; });
  engine::GameObject* holder = Manager().Holder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetScene(), &world_->KeptScene());
  EXPECT_EQ(view->GetTransform()->Parent(), holder->GetTransform());
  EXPECT_EQ(Manager().Pool().InUseList().size(), 1u);
  EXPECT_FLOAT_EQ(Y(view), -400);
  EXPECT_EQ(view->GetComponentInChildren<engine::UiText>()->Text(), "Downloaded successfully");

  Run(1.25);
  // At 1.25 seconds the toast is halfway through, so only a height strictly between both ends is
  // checked; the next 1.3 seconds bring the total to 2.55, just past the end.
  EXPECT_GT(Y(view), -400);
  EXPECT_LT(Y(view), -350);
  Run(1.3);
  EXPECT_FLOAT_EQ(Y(view), -350);
  EXPECT_FALSE(view->ActiveSelf());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Manager().Pool().FreeList().size(), 1u);

  EXPECT_EQ(Show("again"), view) << "a finished view is reused";
  EXPECT_FLOAT_EQ(Y(view), -400);
}

TEST_F(ToastTest, TheBoxTakesTheTextsSizeTwoFixedStepsLater) {
  engine::GameObject* view = Show("Copied to clipboard!");
  const engine::Vector2 before = Size(view);
  Step();
  EXPECT_EQ(Size(view), before) << "the template's size until the text is laid out";
  Run(0.1);
  auto* text = engine::RectTransform::Of(*view->GetComponentInChildren<engine::UiText>()->GetGameObject());
  ASSERT_GT(text->SizeDelta().x, 0);
  const engine::Vector2 padding(Toast::kPaddingX, Toast::kPaddingY);
  EXPECT_EQ(Size(view), text->SizeDelta() + padding);

  engine::GameObject* empty = Show("");
  Run(0.1);
  auto* emptyText =
      engine::RectTransform::Of(*empty->GetComponentInChildren<engine::UiText>()->GetGameObject());
  EXPECT_EQ(Size(empty), emptyText->SizeDelta() + padding);
}

TEST_F(ToastTest, AViewThatWrappedALongTextShowsAShortOneOnOneLineAgain) {
  engine::GameObject* view = Show(std::string(200, 'w'));
  Run(2.6);
  EXPECT_EQ(Show("short"), view);
  Run(0.1);
  auto* label = view->GetComponentInChildren<engine::UiText>();
  // The 200-letter text switched wrapping on for this same view, so reuse has to switch it off or
  // the short text would keep the wrapped layout.
  EXPECT_FALSE(label->Wrap());
  EXPECT_FLOAT_EQ(Size(view).x, label->PreferredWidth() + Toast::kPaddingX);
}

TEST_F(ToastTest, ToastsShownTogetherOverlapNewestOnTopAndEndTogether) {
  engine::GameObject* first = Show("one");
  engine::GameObject* second = Show("two");
  EXPECT_NE(first, second) << "a busy view is never handed out again";
  EXPECT_EQ(second->GetTransform()->Parent(), first->GetTransform()->Parent());
  EXPECT_GT(second->GetTransform()->GetSiblingIndex(), first->GetTransform()->GetSiblingIndex());
  EXPECT_FLOAT_EQ(Y(second), -400);
  Run(2.6);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(Manager().Pool().FreeList().size(), 2u);
  EXPECT_EQ(Show("three"), first) << "the view free longest goes first";
}

TEST_F(ToastTest, ToastsRunOnGameTimeButFitOnRealTime) {
  engine::GameObject* view = Show("paused");
  engine::Time::SetTimeScale(0);
  Run(5);
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_FLOAT_EQ(Y(view), -400);
  EXPECT_NE(Size(view), engine::Vector2(200, 60)) << "the fit still happens";

  engine::Time::SetTimeScale(2);
  // At scale 2 these 1.2 seconds count as 2.4 of the 2.5 needed, and the next 0.1 makes 2.6. The
  // five paused seconds added nothing.
  Run(1.2);
  EXPECT_TRUE(view->ActiveSelf());
  Run(0.1);
  EXPECT_FALSE(view->ActiveSelf()) << "at double speed it ends after 1.25 s";
}

TEST_F(ToastTest, TheCallbackRunsAfterTheViewWentBackSoAToastFromItTakesThatView) {
  engine::GameObject* chained = nullptr;
  // The callback may name `view` inside its own initializer because it runs later, during Run,
  // when Show has already returned and the pointer is set.
  engine::GameObject* view = Show("first", [&] {
    EXPECT_FALSE(view->ActiveSelf());
    chained = Show("second");
  });
  Run(2.6);
  EXPECT_EQ(chained, view);
  // The second toast began about 2.5 seconds into the run, so it is only about a tenth of a second
  // old here.
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_EQ(Manager().Pool().InUseList().size(), 1u);
}

}  // namespace
}  // namespace tapline
