/*
 * Checks a selector that shows one option at a time and moves through its list with next and
 * previous buttons. Start-up connects the buttons and selects the first option; from then on
 * clicks change the index, the visible option and, in plain mode, the arrows. Clicks report the
 * new index to callbacks, while selection from code stays silent. The fixture turns visibility
 * into short strings, so one comparison covers a whole list.
 */
#include "game/ui/controls/custom_select_option_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The button pointers refer to the selector made last, whereas the reports of all selectors in a
// test go into one list.
class OptionSelectorTest : public engine::testing::WorldTest {
 protected:
  // A selector over `count` options; its buttons are set through the field registry, as scene data sets
  // them.
  CustomSelectOptionUI* Make(int count, bool circular, bool withSelection = false) {
    auto* root = engine::CreateUiObject("selector");
    auto* selector = root->AddComponent<CustomSelectOptionUI>();
    selector->isCircleLoop = circular;
    for (int i = 0; i < count; ++i)
      selector->optionObjs.emplace_back(
          engine::CreateUiObject("option" + std::to_string(i), root->GetTransform()));
    // The buttons are attached before the first Step, since start-up is when the selector connects
    // them.
    next_ = SetButton(selector, "btnNext");
    previous_ = SetButton(selector, "btnPrevious");
    if (withSelection) selection_ = SetButton(selector, "btnSelection");
    selector->onNextAction = [this](int i) { reports_.push_back("next " + std::to_string(i)); };
    selector->onPreviousAction = [this](int i) { reports_.push_back("previous " + std::to_string(i)); };
    return selector;
  }
  // The name must match a registered Button reference field, because the address found is cast to
  // that type. The failing listener proves that start-up discards listeners added earlier from
  // code.
  static engine::Button* SetButton(CustomSelectOptionUI* selector, const std::string& field) {
    auto* button = engine::CreateUiObject(field, selector->GetTransform())->AddComponent<engine::Button>();
    button->onClick.AddListener([] { FAIL() << "code listeners are replaced at start-up"; });
    const engine::FieldInfo* info = engine::ComponentType::Of<CustomSelectOptionUI>().FindField(field);
    *static_cast<engine::Ref<engine::Button>*>(info->address(*selector)) = button;
    return button;
  }
  // One digit per option in list order: "100" means that the first of three is visible.
  static std::string Shown(CustomSelectOptionUI* s) {
    std::string shown;
    for (const auto& option : s->optionObjs) shown += option->ActiveSelf() ? '1' : '0';
    return shown;
  }
  // A dash marks a hidden arrow, so "->" is the state at the first option and "<-" at the last.
  std::string Arrows() const {
    return std::string(previous_->GetGameObject()->ActiveSelf() ? "<" : "-") +
           (next_->GetGameObject()->ActiveSelf() ? ">" : "-");
  }

  engine::Button* next_ = nullptr;
  engine::Button* previous_ = nullptr;
  engine::Button* selection_ = nullptr;
  std::vector<std::string> reports_;
};

TEST_F(OptionSelectorTest, PlainModeStopsAtBothEndsAndHidesTheArrowThere) {
  CustomSelectOptionUI* s = Make(3, false, true);
  s->SetCurrentSelection(2);
  EXPECT_EQ(s->GetCurrentSelection(), -1) << "ignored before start-up";
  Step();
  EXPECT_EQ(s->GetCurrentSelection(), 0);
  EXPECT_EQ(Shown(s), "100");
  EXPECT_EQ(Arrows(), "->");
  EXPECT_TRUE(reports_.empty()) << "start-up reports nothing";

  previous_->onClick.Invoke();
  EXPECT_TRUE(reports_.empty());
  next_->onClick.Invoke();
  // The selection button advances just as next does: the index goes 0, 1, 2 and this click reports
  // "next 2".
  selection_->onClick.Invoke();
  EXPECT_EQ(Shown(s), "001");
  EXPECT_EQ(Arrows(), "<-");
  // Already at the last option, so nothing is reported; the following click goes back to 1, where
  // both arrows are visible.
  next_->onClick.Invoke();
  previous_->onClick.Invoke();
  EXPECT_EQ(reports_, (std::vector<std::string>{"next 1", "next 2", "previous 1"}));
  EXPECT_EQ(Arrows(), "<>");
}

TEST_F(OptionSelectorTest, CircularModeWrapsAndLeavesTheArrowsAlone) {
  CustomSelectOptionUI* s = Make(3, true);
  // Hidden on purpose, so that any arrow update in circular mode would become visible as a change.
  next_->GetGameObject()->SetActive(false);
  Step();
  // From 0 the previous step wraps to 2, and the next step from 2 wraps back to 0.
  previous_->onClick.Invoke();
  EXPECT_EQ(Shown(s), "001");
  next_->onClick.Invoke();
  EXPECT_EQ(Shown(s), "100");
  EXPECT_EQ(reports_, (std::vector<std::string>{"previous 2", "next 0"}));
  EXPECT_EQ(Arrows(), "<-") << "as laid out";
}

TEST_F(OptionSelectorTest, SettingFromCodeIgnoresTheCurrentAndOutOfRangeIndicesAndNeverReports) {
  CustomSelectOptionUI* s = Make(3, false);
  Step();
  // Covers the current index and the values just outside the valid range of 0 to 2.
  for (int index : {0, -1, 3}) {
    s->SetCurrentSelection(index);
    EXPECT_EQ(s->GetCurrentSelection(), 0) << index;
  }
  s->SetCurrentSelection(2);
  EXPECT_EQ(Shown(s), "001");
  EXPECT_EQ(Arrows(), "<-");
  EXPECT_TRUE(reports_.empty());
}

TEST_F(OptionSelectorTest, OneOptionOrNone) {
  CustomSelectOptionUI* plain = Make(1, false);
  Step();
  // A single option is both first and last, so both arrows are hidden.
  EXPECT_EQ(Arrows(), "--");

  CustomSelectOptionUI* circular = Make(1, true);
  Step();
  next_->onClick.Invoke();
  previous_->onClick.Invoke();
  EXPECT_EQ(circular->GetCurrentSelection(), 0);
  // The wrap lands on the same option, yet it still counts as a move and is reported.
  EXPECT_EQ(reports_, (std::vector<std::string>{"next 0", "previous 0"}));

  reports_.clear();
  CustomSelectOptionUI* empty = Make(0, false);
  Step();
  // With no options the index keeps its initial -1, and the arrows are not touched.
  EXPECT_EQ(empty->GetCurrentSelection(), -1);
  EXPECT_EQ(Arrows(), "<>") << "as laid out";
  next_->onClick.Invoke();
  previous_->onClick.Invoke();
  EXPECT_TRUE(reports_.empty());

  CustomSelectOptionUI* emptyCircle = Make(0, true);
  Step();
  next_->onClick.Invoke();
  previous_->onClick.Invoke();
  EXPECT_EQ(emptyCircle->GetCurrentSelection(), -1);
  // An empty circular selector still reports although its selection stays at -1, so a callback may
  // receive an index with no option behind it.
  EXPECT_EQ(reports_, (std::vector<std::string>{"next 0", "previous -1"}));
  // The first selector is unaffected by the clicks on the later ones.
  EXPECT_EQ(plain->GetCurrentSelection(), 0);
}

}  // namespace
}  // namespace tapline
