/*
 * Exercises the shared message dialog through its own fields: each showing form is called, then
 * the title, labels, active flags and button callbacks are read back. The fixture fetches the one
 * dialog and runs a frame, because the buttons react to presses after their start. Presses are
 * made by invoking the click events directly, so no layout or touch position is involved. Settings
 * such as the background and the banner source outlast a single showing, and the tests check when
 * they are reset.
 */
#include "game/ui/popups/dialogs/common_popup.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/util/kept_template.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

class CommonPopupTest : public testing::PopupTest {
 protected:
  CommonPopupTest() {
    popup_ = CommonPopup::ins();
    Step();  // starts: the buttons get connected
  }
  // The source is shared by the whole class and a test may install one that refers to its own
  // local variable, so it is dropped before the next test.
  ~CommonPopupTest() override { CommonPopup::SetBannerRatioSource(nullptr); }

  // Same order as Labels and Visible, so one index means the same button in all three.
  std::array<engine::Button*, 4> Buttons() const {
    return {popup_->button1.Get(), popup_->button2.Get(), popup_->button3.Get(), popup_->button4.Get()};
  }
  std::vector<bool> Visible() const {
    std::vector<bool> out;
    for (engine::Button* b : Buttons()) out.push_back(b->GetGameObject()->ActiveSelf());
    return out;
  }
  std::array<engine::UiText*, 4> Labels() const {
    return {popup_->button1Text.Get(), popup_->button2Text.Get(), popup_->button3Text.Get(),
            popup_->button4Text.Get()};
  }
  bool Shown() const { return popup_->container->ActiveSelf(); }
  // The callback keeps a reference, so the counter has to live for as long as the button may be
  // pressed.
  std::function<void()> Count(int& counter) {
    return [&counter] { ++counter; };
  }
  float BottomOffset() const { return engine::RectTransform::Of(*popup_->container)->OffsetMin().y; }

  CommonPopup* popup_ = nullptr;
};

TEST_F(CommonPopupTest, IsMadeOnceKeptAcrossLoadsAndStartsHidden) {
  ASSERT_NE(popup_, nullptr);
  EXPECT_EQ(CommonPopup::ins(), popup_);
  EXPECT_EQ(popup_->GetGameObject()->GetScene(), &world_->KeptScene());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(popup_->defaultSortingOrder, 1002);
  // The ID is noted before the object is destroyed, and IDs are compared instead of pointers
  // because a new dialog could be allocated at the old address. From the destruction on, popup_
  // must not be used.
  const int first = popup_->GetInstanceID();
  engine::DestroyImmediate(popup_->GetGameObject());
  CommonPopup* again = CommonPopup::ins();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetInstanceID(), first) << "a destroyed dialog is made anew";
}

TEST_F(CommonPopupTest, EachFormShowsItsButtonsInOrderAndHidesTheRest) {
  std::vector<std::string> pressed;
  // The label is copied into each callback, since the parameter is gone by the time the button is
  // pressed; the list of presses is shared by reference.
  const auto press = [&pressed](std::string label) {
    return [&pressed, label] { pressed.push_back(label); };
  };
  struct FormCase {
    const char* name;
    std::function<void(CommonPopup&)> show;
    std::vector<bool> visible;
    std::vector<std::string> labels;
  };
  const FormCase cases[] = {
      {"ShowMessage",
       [](CommonPopup& p) { p.ShowMessage("T", "M", false); },
       {false, false, false, false},
       {}},
      {"ShowOneButton",
       [&](CommonPopup& p) { p.ShowOneButton("T", "M", "OK", press("OK"), false); },
       {true, false, false, false},
       {"OK"}},
      {"Show two",
       [&](CommonPopup& p) { p.Show("T", "M", "Yes", press("Yes"), "No", press("No"), false); },
       {true, true, false, false},
       {"Yes", "No"}},
      {"Show three",
       [&](CommonPopup& p) { p.Show("T", "M", "A", press("A"), "B", press("B"), "C", press("C"), false); },
       {true, true, true, false},
       {"A", "B", "C"}},
      {"Show four",
       [&](CommonPopup& p) {
         p.Show("T", "M", "A", press("A"), "B", press("B"), "C", press("C"), "D", press("D"), false);
       },
       {true, true, true, true},
       {"A", "B", "C", "D"}},
      {"ShowWithIcon two",
       [&](CommonPopup& p) {
         p.ShowWithIcon("T", "M", p.iconGame.Get(), "Yes", press("Yes"), "No", press("No"), false);
       },
       {true, true, false, false},
       {"Yes", "No"}},
      {"ShowMessage after four",
       [](CommonPopup& p) { p.ShowMessage("T", "M", false); },
       {false, false, false, false},
       {}},
  };
  // The dialog is not hidden between cases, so each form also has to clear what the previous one
  // left. The last case goes from two buttons to none.
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(*popup_);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup_->titleText->Text(), "T");
    EXPECT_EQ(popup_->messageText->Text(), "M");
    EXPECT_EQ(Visible(), c.visible);
    pressed.clear();
    // Buttons are pressed from first to last, so the recorded presses equal the labels when each
    // callback sits on its own button. The text of hidden buttons is not looked at.
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(Labels()[i]->Text(), c.labels[i]);
      Buttons()[i]->onClick.Invoke();
    }
    EXPECT_EQ(pressed, c.labels) << "each button calls its own callback";
    EXPECT_TRUE(Shown()) << "a press never closes the dialog by itself";
  }
}

TEST_F(CommonPopupTest, ANewShowingReplacesTheOneOnScreen) {
  int first = 0, second = 0;
  popup_->Show("First", "", "A", Count(first), "B", Count(first), false);
  popup_->ShowOneButton("Second", "", "OK", Count(second), false);
  // One press with first still at 0 shows that the new callback replaced the old one instead of
  // joining it.
  popup_->button1->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(popup_->titleText->Text(), "Second");

  popup_->ShowOneButton("Empty", "", "OK", nullptr, false);
  popup_->button1->onClick.Invoke();  // an empty callback does nothing
  EXPECT_TRUE(Shown());
}

TEST_F(CommonPopupTest, ATouchOutsideClosesOnlyWhenAskedAndCallsNothing) {
  int pressed = 0;
  // The last argument decides whether a touch outside closes the dialog; the same press is tried
  // with false and then true.
  popup_->ShowOneButton("T", "M", "OK", Count(pressed), false);
  popup_->buttonClose->onClick.Invoke();
  EXPECT_TRUE(Shown());
  popup_->ShowOneButton("T", "M", "OK", Count(pressed), true);
  popup_->buttonClose->onClick.Invoke();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(pressed, 0);
}

TEST_F(CommonPopupTest, TheBoxIsLiftedAboveTheBannerAtEachShowing) {
  struct LiftCase {
    float ratio;
    float bottom;
  };
  float ratio = 0;
  CommonPopup::SetBannerRatioSource([&ratio] { return ratio; });
  // The expected offsets fit 10 + 720 × ratio in whole units: 0.1 gives 10 + 72 = 82, and 0.15625
  // gives 112.5, whose half is dropped, so 122.
  for (const LiftCase& c : {LiftCase{0, 10}, LiftCase{0.15625f, 122}, LiftCase{0.1f, 82}}) {
    ratio = c.ratio;
    popup_->ShowMessage("T", "M", false);
    EXPECT_EQ(BottomOffset(), c.bottom) << c.ratio;
  }
  // The source reads this variable by reference and would now answer 0, yet the box stays because
  // the ratio is taken at a showing.
  ratio = 0;
  EXPECT_EQ(BottomOffset(), 82) << "a banner that goes away later does not move the shown box";
  CommonPopup::SetBannerRatioSource(nullptr);
  popup_->ShowMessage("T", "M", false);
  EXPECT_EQ(BottomOffset(), 10) << "no banner source: no banner";
}

TEST_F(CommonPopupTest, IconAndBackgroundPersistAsTheFormsSay) {
  popup_->ShowWithIcon("T", "M", popup_->iconGame.Get(), false);
  engine::GameObject* icon = popup_->icon->GetGameObject();
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_EQ(popup_->icon->GetSprite(), popup_->iconGame.Get());
  EXPECT_TRUE(popup_->icon->PreserveAspect());
  popup_->ShowMessage("T", "M", false);
  EXPECT_TRUE(icon->ActiveSelf()) << "a form without an icon leaves it";
  // A null sprite is how a caller takes the icon away, as the forms without an icon leave the
  // previous one visible.
  popup_->ShowWithIcon("T", "M", nullptr, false);
  EXPECT_FALSE(icon->ActiveSelf());

  popup_->SetBGEnable(false);
  // The switched-off background survives a new showing; it takes a Hide to bring it back for the
  // one after.
  popup_->ShowMessage("T", "M", false);
  EXPECT_FALSE(popup_->bg->ActiveSelf());
  popup_->Hide();
  EXPECT_FALSE(Shown());
  popup_->ShowMessage("T", "M", false);
  EXPECT_TRUE(popup_->bg->ActiveSelf()) << "Hide switches the background back on";
}

TEST_F(CommonPopupTest, SortingOrderCanBeMovedAndReset) {
  popup_->SetSortingOrder(5);
  EXPECT_EQ(popup_->canvas->SortingOrder(), 5);
  popup_->ResetSortingOrder();
  EXPECT_EQ(popup_->canvas->SortingOrder(), 1002);
}

TEST_F(CommonPopupTest, AServiceWhoseTemplateIsMissingGetsNothingAndALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(InstantiateKeptComponent<CommonPopup>("NoSuchPopup"), nullptr);
  EXPECT_TRUE(log.Contains("No template 'NoSuchPopup'", engine::LogLevel::kError));
  // Loaded ahead of the count, so that objects made by loading the template itself are not taken
  // for a leftover copy.
  engine::Templates::Load(ToastManager::kHolderPath);
  const size_t objects = world_->ObjectCount();
  // This template exists but carries no CommonPopup. The count is compared without running a
  // frame, so the copy has to be gone when the call returns.
  EXPECT_EQ(InstantiateKeptComponent<CommonPopup>(ToastManager::kHolderPath), nullptr);
  EXPECT_EQ(world_->ObjectCount(), objects) << "a copy without the component is not left behind";
}

}  // namespace
}  // namespace tapline
