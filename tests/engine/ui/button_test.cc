/*
 * Checks which listeners a button runs for a tap, a direct Invoke() and a copy, and how its image
 * follows its state. The fixture puts an image, a button and a counter on one object and gives
 * onClick two listeners: a persistent one that adds 10 to the counter and a run-time one that
 * bumps runtime_. The two totals therefore tell which kind ran and how often. Pointer input is
 * queued on Input::State() and takes effect at the next Step().
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiClickCounter : public Component {
 public:
  int total = 0;
  void Add(int n) { total += n; }
  // Registers the method under the string "Add", the name by which the persistent listener in
  // SetUp refers to it.
  static void Describe(TypeBuilder<UiClickCounter>& t) { t.Operation<int>("Add", &UiClickCounter::Add); }
};

class UiButtonTest : public testing::UiTest {
 protected:
  void SetUp() override {
    image_ = MakeImage("button", Root(), {100, 100}, {200, 80});
    button_ = image_->GetGameObject()->AddComponent<Button>();
    // The counter sits on the button's own object, so copying that object also copies the
    // listener's target.
    counter_ = button_->GetGameObject()->AddComponent<UiClickCounter>();
    button_->onClick.AddPersistentListener({counter_, "Add", Argument(10)});
    button_->onClick.AddListener([this] { ++runtime_; });
  }
  // The image spans x 100..300 and y 100..180, so this point is its centre.
  void Click() { Tap({200, 140}); }

  UiImage* image_ = nullptr;
  Button* button_ = nullptr;
  UiClickCounter* counter_ = nullptr;
  int runtime_ = 0;
};

TEST_F(UiButtonTest, ClickRunsPersistentThenRuntimeListeners) {
  std::vector<std::string> order;
  // The listener reads the counter at the moment it runs: 10 means the persistent listener has
  // already added its amount, while 0 would record "before".
  button_->onClick.AddListener(
      [&] { order.push_back(counter_->total == 10 ? "after persistent" : "before"); });
  Click();
  EXPECT_EQ(counter_->total, 10);
  EXPECT_EQ(runtime_, 1);
  EXPECT_EQ(order, std::vector<std::string>{"after persistent"});

  // RemoveAllListeners drops only what code added.
  button_->onClick.RemoveAllListeners();
  // Only the persistent listener is left, so the counter goes from 10 to 20 while runtime_ stays
  // at 1.
  Click();
  EXPECT_EQ(counter_->total, 20);
  EXPECT_EQ(runtime_, 1);
}

TEST_F(UiButtonTest, NotInteractableBlocksPointerClicksButNotInvoke) {
  button_->SetInteractable(false);
  Click();
  EXPECT_EQ(counter_->total, 0);
  EXPECT_EQ(runtime_, 0);
  // Invoke() calls the listeners directly and does not ask whether the button is interactable.
  button_->onClick.Invoke();
  EXPECT_EQ(counter_->total, 10);
  EXPECT_EQ(runtime_, 1);

  // A canvas group above that forbids interaction blocks it too, until it allows it again.
  button_->SetInteractable(true);
  auto* group = canvas_->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Click();
  EXPECT_EQ(runtime_, 1);
  group->SetInteractable(true);
  Click();
  EXPECT_EQ(runtime_, 2);
}

TEST_F(UiButtonTest, ColourTintFollowsTheState) {
  ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {1, 1, 1, 0.25f};
  // With no fade the tint reaches its target at once, so one Step() is enough before each check.
  colors.fadeDuration = 0;
  button_->SetColors(colors);
  EXPECT_EQ(image_->TransitionTint(), colors.normalColor);

  Input::State().PushPointerDown(0, {200, 140});
  Step();
  EXPECT_EQ(button_->CurrentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image_->TransitionTint(), colors.pressedColor);
  Input::State().PushPointerUp(0, {200, 140});
  Step();
  EXPECT_EQ(button_->CurrentSelectionState(), Selectable::SelectionState::Selected);

  button_->SetInteractable(false);
  // There is no Step() before this check: the setter itself has to update the tint.
  EXPECT_EQ(image_->TransitionTint(), colors.disabledColor);
  EXPECT_EQ(image_->DrawColor(1).a, 0.25f);
}

// A sprite-swapping button shows its pressed picture while pressed and its disabled one while it cannot
// be used; states without a picture, and a disabled component, show the image's own sprite.
TEST_F(UiButtonTest, SpriteSwapShowsTheStatePictures) {
  Texture2D texture(4, 4);
  // All three sprites come from one texture, so the checks tell them apart by address alone.
  const auto own = Sprite::Create(&texture), pressed = Sprite::Create(&texture),
             disabled = Sprite::Create(&texture);
  image_->SetSprite(own.get());
  SpriteState sprites;
  sprites.pressedSprite = pressed.get();
  sprites.disabledSprite = disabled.get();
  button_->SetTransition(SelectableTransition::SpriteSwap);
  button_->SetSpriteState(sprites);
  EXPECT_EQ(image_->ActiveSprite(), own.get());

  Input::State().PushPointerDown(0, {200, 140});
  Step();
  EXPECT_EQ(image_->ActiveSprite(), pressed.get());
  Input::State().PushPointerUp(0, {200, 140});
  Step();
  EXPECT_EQ(button_->CurrentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(image_->ActiveSprite(), own.get()) << "no selected picture: the image's own";
  EXPECT_EQ(image_->GetSprite(), own.get()) << "the swap never replaces the image's own sprite";

  button_->SetInteractable(false);
  EXPECT_EQ(image_->ActiveSprite(), disabled.get());
  button_->SetEnabled(false);
  EXPECT_EQ(image_->ActiveSprite(), own.get());
  // The button is still not interactable, so enabling the component brings back the disabled
  // picture, not the image's own.
  button_->SetEnabled(true);
  EXPECT_EQ(image_->ActiveSprite(), disabled.get());
  EXPECT_EQ(image_->TransitionTint(), Color::White()) << "a swap does not tint";
}

TEST_F(UiButtonTest, CopiesCarryPersistentListenersPointedAtTheCopy) {
  GameObject* copy = Instantiate(button_->GetGameObject(), Root());
  auto* copied = copy->GetComponent<Button>();
  copied->onClick.Invoke();
  EXPECT_EQ(copy->GetComponent<UiClickCounter>()->total, 10);
  EXPECT_EQ(counter_->total, 0);
  EXPECT_EQ(runtime_, 0);  // run-time listeners stay with the original
}

}  // namespace
}  // namespace engine
