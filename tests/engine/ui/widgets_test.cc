/*
 * Drives toggles, sliders, input fields and dropdowns as a user would, with taps, drags, text and
 * keys pushed into the shared input state, and checks both their values and the events they send.
 * Listeners append to lists, so comparing a list late in a test shows the order of events and also
 * that silent changes sent none. Input is taken up when the world steps, which the helpers do
 * after each push; a test that pushes by hand must call Step itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiWidgetsTest : public testing::UiTest {
 protected:
  Toggle* MakeToggle(const std::string& name, Vector2 at, ToggleGroup* group = nullptr) {
    UiImage* box = MakeImage(name, Root(), at, {40, 40});
    auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
    UiImage* mark = MakeImage(name + " mark", box->GetTransform(), {5, 5}, {30, 30});
    // The mark lies over the middle of the box, where the tests tap, so it must let the pointer
    // through to the toggle.
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    // Without a fade the mark's alpha is 0 or 1 as soon as the toggle flips, which the tests
    // compare exactly.
    toggle->SetToggleTransition(ToggleTransition::None);
    toggle->SetGroup(group);
    // Added last, so joining the group logs nothing. The name is copied because the argument may
    // be gone by the time the event fires.
    toggle->onValueChanged.AddListener(
        [this, name](bool on) { events_.push_back(name + (on ? " on" : " off")); });
    return toggle;
  }

  std::vector<std::string> events_;
};

TEST_F(UiWidgetsTest, ToggleFlipsOnClickAndShowsItsMark) {
  Toggle* toggle = MakeToggle("sound", {0, 0});
  Tap({20, 20});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(toggle->CheckGraphic()->TransitionTint().a, 1);
  Tap({20, 20});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(toggle->CheckGraphic()->TransitionTint().a, 0);
  // The toggle is on after this silent call, so SetIsOn finds nothing to change and the log keeps
  // its two entries.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(true);  // no change, no event
  EXPECT_EQ(events_, (std::vector<std::string>{"sound on", "sound off"}));
}

TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
  auto* group = CreateUiObject("group", Root())->AddComponent<ToggleGroup>();
  Toggle* easy = MakeToggle("easy", {0, 0}, group);
  Toggle* hard = MakeToggle("hard", {100, 0}, group);
  Step();  // the group's start turns its first member on
  EXPECT_TRUE(easy->IsOn());

  Tap({120, 20});
  EXPECT_TRUE(hard->IsOn());
  EXPECT_FALSE(easy->IsOn());
  // The last one on stays on...
  Tap({120, 20});
  EXPECT_TRUE(hard->IsOn());
  // ...unless the group allows switching off.
  group->SetAllowSwitchOff(true);
  Tap({120, 20});
  EXPECT_FALSE(hard->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  // The member that loses its place reports off before the new one reports on. The second tap on
  // hard left no entry.
  EXPECT_EQ(events_, (std::vector<std::string>{"easy on", "easy off", "hard on", "hard off"}));
}

TEST_F(UiWidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
  UiImage* track = MakeImage("track", Root(), {100, 100}, {200, 20});
  auto* slider = track->GetGameObject()->AddComponent<Slider>();
  RectTransform* area = MakeRect("fill area", track->GetTransform(), {0, 0}, {200, 20});
  // With no size of its own the fill spans exactly its anchors, so the slider shows its value by
  // moving them: 3 of 10 puts the right anchor at 0.3.
  auto* fill = CreateUiObject("fill", area->GetTransform())->GetComponent<RectTransform>();
  fill->SetSizeDelta({0, 0});
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  slider->SetValue(25);
  EXPECT_EQ(slider->Value(), 10);
  slider->SetValue(10);  // unchanged: no event
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->Value(), 3);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);

  // A press sets the value under the pointer; dragging follows it, past the track it stops at the end.
  Drag({140, 110}, {380, 110}, 2);
  // The track spans x 100 to 300. Pressing at 140 gives 40 / 200 of 10, or 2; the first move
  // reaches 260 and gives 8; the last, at 380, is held to 10.
  EXPECT_EQ(values, (std::vector<float>{10, 3, 2, 8, 10}));

  slider->SetDirection(BarDirection::RightToLeft);
  // Measured from the right, 150 is three quarters of the way: 7.5, rounded to 8, so the fill runs
  // from 0.2 to 1.
  Tap({150, 110});
  EXPECT_EQ(slider->Value(), 8);
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
}

class UiInputFieldTest : public UiWidgetsTest {
 protected:
  void SetUp() override {
    UiImage* box = MakeImage("field", Root(), {0, 0}, {300, 50});
    field_ = box->GetGameObject()->AddComponent<InputField>();
    label_ = CreateUiObject("label", box->GetTransform())->AddComponent<UiText>();
    placeholder_ = CreateUiObject("placeholder", box->GetTransform())->AddComponent<UiText>();
    field_->SetTextComponent(label_);
    field_->SetPlaceholder(placeholder_);
    field_->onValueChanged.AddListener([this](const std::string& t) { changes_.push_back(t); });
    field_->onEndEdit.AddListener([this](const std::string& t) { ends_.push_back(t); });
  }
  // The text arrives whole in one frame, so two letters typed in one call make one change event,
  // not two.
  void Type(std::string_view text) {
    Input::State().PushText(text);
    Step();
  }
  // Down and up fall in separate frames. A key that must stay held across another press, such as
  // Control, can't go through here.
  void Press(KeyCode key) {
    Input::State().PushKeyDown(key);
    Step();
    Input::State().PushKeyUp(key);
    Step();
  }

  InputField* field_ = nullptr;
  UiText* label_ = nullptr;
  UiText* placeholder_ = nullptr;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
};

TEST_F(UiInputFieldTest, SettingTextNotifiesOnlyOnChange) {
  EXPECT_TRUE(placeholder_->Enabled());
  field_->SetText("Alice");
  field_->SetText("Alice");
  field_->SetTextWithoutNotify("Bob");
  EXPECT_EQ(label_->Text(), "Bob");
  EXPECT_FALSE(placeholder_->Enabled());
  EXPECT_EQ(changes_, std::vector<std::string>{"Alice"});
  EXPECT_TRUE(ends_.empty());
}

TEST_F(UiInputFieldTest, TypingWhileFocusedAndEndingTheEdit) {
  Type("ignored");  // not focused yet
  Tap({150, 25});
  ASSERT_TRUE(field_->IsFocused());
  Type("hé");
  Type("!");
  Press(KeyCode::Backspace);
  Press(KeyCode::Backspace);
  Press(KeyCode::Return);
  EXPECT_FALSE(field_->IsFocused());
  // Backspace takes off a whole character: é is two bytes in UTF-8 but goes in one press.
  EXPECT_EQ(changes_, (std::vector<std::string>{"hé", "hé!", "hé", "h"}));
  EXPECT_EQ(ends_, std::vector<std::string>{"h"});

  // Pressing elsewhere ends an edit too; Escape puts the text back.
  Tap({150, 25});
  Type("ey");
  Tap({350, 700});
  EXPECT_FALSE(field_->IsFocused());
  Tap({150, 25});
  Type("zz");
  Press(KeyCode::Escape);
  EXPECT_EQ(field_->Text(), "hey");
  // Escape drops zz and still ends the edit, so the listener gets the restored text a second time.
  EXPECT_EQ(ends_, (std::vector<std::string>{"h", "hey", "hey"}));
}

TEST_F(UiInputFieldTest, ControlVPastesTheClipboardWhileFocusedAndVAloneTypesNothing) {
  auto device = std::make_shared<FakeDevice>();
  device->clipboard = "{\"a005\":\"x\"}";
  Services::SetDevice(device);
  Tap({150, 25});
  ASSERT_TRUE(field_->IsFocused());
  Type("ab");
  Press(KeyCode::V);
  EXPECT_EQ(field_->Text(), "ab") << "without Control a V key pastes nothing";
  Input::State().PushKeyDown(KeyCode::LeftControl);
  Step();
  Press(KeyCode::V);
  Input::State().PushKeyUp(KeyCode::LeftControl);
  Step();
  EXPECT_EQ(field_->Text(), "ab{\"a005\":\"x\"}");
  // The device is shared through Services, so it is taken out again to keep it from later tests.
  Services::SetDevice(nullptr);
}

TEST_F(UiInputFieldTest, ContentTypesAndLimitFilterText) {
  struct Case {
    ContentType type;
    int limit;
    const char* input;
    const char* kept;
  };
  // A limit of 0 means no limit. A minus counts at the front alone, so -12-3.4x becomes -1234; a
  // decimal keeps its first point, so 1.2.3- becomes 1.23. The limit counts characters, not bytes:
  // the three kept from the Japanese text take nine bytes in UTF-8.
  const Case cases[] = {
      {ContentType::Standard, 0, "a b\tc\n", "a bc"},
      {ContentType::IntegerNumber, 0, "-12-3.4x", "-1234"},
      {ContentType::DecimalNumber, 0, "1.2.3-", "1.23"},
      {ContentType::Alphanumeric, 0, "Ab_9 é", "Ab9"},
      {ContentType::Standard, 3, "日本語テキスト", "日本語"},
  };
  for (const Case& c : cases) {
    field_->SetContentType(c.type);
    field_->SetCharacterLimit(c.limit);
    field_->SetText(c.input);
    EXPECT_EQ(field_->Text(), c.kept) << c.input;
  }
}

// A multi-line box keeps the line breaks of a set, typed or pasted text, no other control character,
// and Return still ends its edit.
TEST_F(UiInputFieldTest, AMultiLineBoxKeepsLineBreaksOnly) {
  field_->SetMultiLine(true);
  field_->SetText("{\n  \"a\": 1\t\r\n}");
  EXPECT_EQ(field_->Text(), "{\n  \"a\": 1\n}");
  Tap({150, 25});
  Type("\nx");
  Press(KeyCode::Return);
  EXPECT_FALSE(field_->IsFocused());
  EXPECT_EQ(ends_, std::vector<std::string>{"{\n  \"a\": 1\n}\nx"});
  field_->SetContentType(ContentType::IntegerNumber);
  field_->SetText("1\n2");
  EXPECT_EQ(field_->Text(), "12") << "a number box stays one line";
}

TEST_F(UiWidgetsTest, DropdownChoosesFromItsPopup) {
  UiImage* box = MakeImage("dropdown", Root(), {100, 600}, {200, 40});
  auto* dropdown = box->GetGameObject()->AddComponent<Dropdown>();
  auto* caption = CreateUiObject("caption", box->GetTransform())->AddComponent<UiText>();
  dropdown->SetCaptionText(caption);
  std::vector<int> values;
  dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });

  dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
  EXPECT_EQ(caption->Text(), "Easy");
  // Here -1 means that nothing is chosen, while an index past the end is held to the last option,
  // so 7 becomes 2.
  dropdown->SetValue(-1);
  EXPECT_EQ(caption->Text(), "");
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);

  Tap({200, 620});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Rows of the dropdown's height below it: the second row spans y 520..560.
  Tap({200, 540});
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(caption->Text(), "Normal");
  EXPECT_FALSE(dropdown->IsExpanded());

  // A press outside the list closes it without a change.
  Tap({200, 620});
  Tap({50, 100});
  EXPECT_FALSE(dropdown->IsExpanded());
  // Adding options and closing from outside sent no event: the three entries come from the two
  // SetValue calls and the row tapped.
  EXPECT_EQ(values, (std::vector<int>{-1, 2, 1}));

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->Value(), -1);
}

}  // namespace
}  // namespace engine
