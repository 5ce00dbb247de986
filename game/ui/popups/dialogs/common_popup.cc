/*
 * Fills one reusable dialog and routes its touches. The public showing forms all end in
 * ShowButtons, which writes the texts, stores the callbacks in the button slots, switches the
 * buttons on or off, lifts the box above the banner and only then shows it. Presses travel from
 * the listeners made in Start through OnClickButton to the stored callback, while a touch outside
 * goes to OnClickOutContainer, which obeys the flag of the latest showing. The dialog reference
 * and the banner ratio source live outside the instance, so the source can be set before a dialog
 * exists.
 */
#include "game/ui/popups/dialogs/common_popup.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_object_extensions.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

engine::Ref<CommonPopup>& Instance() {
  static engine::Ref<CommonPopup> instance;
  return instance;
}

std::function<float()>& BannerRatioSource() {
  static std::function<float()> source;
  return source;
}

}  // namespace

CommonPopup* CommonPopup::ins() {
  engine::Ref<CommonPopup>& instance = Instance();
  if (!instance) instance = InstantiateKeptComponent<CommonPopup>(kTemplatePath);
  return instance.Get();
}

void CommonPopup::SetBannerRatioSource(std::function<float()> source) {
  BannerRatioSource() = std::move(source);
}

// Each slot holds references to the members, so writing through a slot changes the popup itself.
// The order matters: indices 0 to 3 stand for buttons 1 to 4, both here and in the OnClickButton
// wrappers.
std::array<CommonPopup::Slot, 4> CommonPopup::Slots() {
  return {Slot{button1Text, button1Action, button1}, Slot{button2Text, button2Action, button2},
          Slot{button3Text, button3Action, button3}, Slot{button4Text, button4Action, button4}};
}

void CommonPopup::ShowButtons(const std::string& title, const std::string& message,
                              std::initializer_list<ShownButton> shown, bool closeWhenTouchOutside) {
  if (engine::UiText* t = titleText.Get()) t->SetText(title);
  if (engine::UiText* m = messageText.Get()) m->SetText(message);
  closeWhenTouchOut = closeWhenTouchOutside;
  size_t index = 0;
  // Walks all four slots whatever the number asked for. With two buttons shown, indices 0 and 1
  // are filled and switched on, while 2 and 3 are only switched off and keep their old label and
  // callback out of reach of a press.
  for (Slot& slot : Slots()) {
    const bool visible = index < shown.size();
    if (visible) {
      const ShownButton& wanted = shown.begin()[index];
      if (engine::UiText* label = slot.text.Get()) label->SetText(wanted.label);
      // `wanted` is const but its action is a reference member, so this really moves, emptying the
      // by-value parameter of the calling form. The references in the list stay valid because
      // those parameters outlive this call.
      slot.action = std::move(wanted.action);
    }
    if (engine::Button* button = slot.button.Get()) button->GetGameObject()->SetActive(visible);
    ++index;
  }
  LiftAboveBanner();
  SetShown(container, true);
}

// The ratio times the canvas width is the height, in canvas units, of a banner spanning that
// width; 10 units of gap are added and the fraction is dropped. With a ratio of 0.15 and a width
// of 1085, 162.75 + 10 gives a lift of 172; without a banner the lift is 10.
void CommonPopup::LiftAboveBanner() {
  engine::GameObject* box = container.Get();
  engine::Canvas* own = canvas.Get();
  if (!box || !own) return;
  const float ratio = BannerRatioSource() ? BannerRatioSource()() : 0.0f;
  const float width = engine::RectTransform::Of(*own->GetGameObject())->Width();
  const float lift = std::trunc(ratio * width + 10);
  engine::RectTransform* rect = engine::RectTransform::Of(*box);
  // Only the bottom offset changes; the left one is written back as it was. The value is absolute,
  // so repeated showings do not add up.
  rect->SetOffsetMin({rect->OffsetMin().x, lift});
}

void CommonPopup::ShowMessage(const std::string& title, const std::string& message,
                              bool closeWhenTouchOutside) {
  // The empty list switches all four buttons off.
  ShowButtons(title, message, {}, closeWhenTouchOutside);
}

void CommonPopup::ShowOneButton(const std::string& title, const std::string& message,
                                const std::string& label1, Action action1, bool closeWhenTouchOutside) {
  ShowButtons(title, message, {{label1, action1}}, closeWhenTouchOutside);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2,
                       bool closeWhenTouchOutside) {
  ShowButtons(title, message, {{label1, action1}, {label2, action2}}, closeWhenTouchOutside);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2, const std::string& label3,
                       Action action3, bool closeWhenTouchOutside) {
  ShowButtons(title, message, {{label1, action1}, {label2, action2}, {label3, action3}},
              closeWhenTouchOutside);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2, const std::string& label3,
                       Action action3, const std::string& label4, Action action4,
                       bool closeWhenTouchOutside) {
  ShowButtons(title, message, {{label1, action1}, {label2, action2}, {label3, action3}, {label4, action4}},
              closeWhenTouchOutside);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                               bool closeWhenTouchOutside) {
  ShowMessage(title, message, closeWhenTouchOutside);
  // Set after the form, which does not touch the icon; a null sprite therefore clears an icon left
  // by an earlier showing.
  SetIcon(sprite);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                               const std::string& label1, Action action1, bool closeWhenTouchOutside) {
  // The callback is passed on by move at each step down to the slot, sparing copies of what it
  // captured.
  ShowOneButton(title, message, label1, std::move(action1), closeWhenTouchOutside);
  SetIcon(sprite);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                               const std::string& label1, Action action1, const std::string& label2,
                               Action action2, bool closeWhenTouchOutside) {
  Show(title, message, label1, std::move(action1), label2, std::move(action2), closeWhenTouchOutside);
  SetIcon(sprite);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                               const std::string& label1, Action action1, const std::string& label2,
                               Action action2, const std::string& label3, Action action3,
                               bool closeWhenTouchOutside) {
  Show(title, message, label1, std::move(action1), label2, std::move(action2), label3, std::move(action3),
       closeWhenTouchOutside);
  SetIcon(sprite);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                               const std::string& label1, Action action1, const std::string& label2,
                               Action action2, const std::string& label3, Action action3,
                               const std::string& label4, Action action4, bool closeWhenTouchOutside) {
  Show(title, message, label1, std::move(action1), label2, std::move(action2), label3, std::move(action3),
       label4, std::move(action4), closeWhenTouchOutside);
  SetIcon(sprite);
}

void CommonPopup::SetIcon(engine::Sprite* sprite) {
  engine::UiImage* image = icon.Get();
  if (!image) return;
  if (sprite) {
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
  }
  // Hiding leaves the old sprite on the image; it is replaced when the next one is given.
  image->GetGameObject()->SetActive(sprite != nullptr);
}

void CommonPopup::Hide() {
  // Turns the background back on even after SetBGEnable(false); ShowButtons does not touch it, so
  // a background disabled between showings stays off until the next Hide.
  SetShown(bg, true);
  SetShown(container, false);
}

void CommonPopup::SetBGEnable(bool enable) {
  SetShown(bg, enable);
}

void CommonPopup::SetSortingOrder(int order) {
  if (engine::Canvas* c = canvas.Get()) c->SetSortingOrder(order);
}

void CommonPopup::ResetSortingOrder() {
  // Returns to the order the canvas had at Awake, or to the header's initial value when no canvas
  // was set then.
  SetSortingOrder(defaultSortingOrder);
}

void CommonPopup::OnClickButton(size_t index) {
  // A copy: the callback may show the dialog again, replacing the stored one while it runs.
  const Action action = Slots()[index].action;
  // A button shown with an empty callback does nothing when pressed, and the dialog stays up.
  if (action) engine::Guarded("CommonPopup button", action);
}

void CommonPopup::OnClickOutContainer() {
  if (closeWhenTouchOut) Hide();
}

void CommonPopup::Awake() {
  // Read here so that later SetSortingOrder calls cannot alter what ResetSortingOrder restores.
  if (engine::Canvas* c = canvas.Get()) defaultSortingOrder = c->SortingOrder();
}

void CommonPopup::Start() {
  // The listeners hold this reference and check it at the press, so one that outlives the popup
  // does nothing. A button left unset is skipped, and the others still work.
  const engine::Ref<CommonPopup> self(this);
  const auto connect = [&self](engine::Button* button, void (CommonPopup::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([self, handler] {
      if (CommonPopup* popup = self.Get()) (popup->*handler)();
    });
  };
  connect(button1.Get(), &CommonPopup::OnClickButton1);
  connect(button2.Get(), &CommonPopup::OnClickButton2);
  connect(button3.Get(), &CommonPopup::OnClickButton3);
  connect(button4.Get(), &CommonPopup::OnClickButton4);
  connect(buttonClose.Get(), &CommonPopup::OnClickOutContainer);
}

// The callbacks, the touch-outside flag and the default sorting order are not listed: they are set
// at run time, by the showings and by Awake.
void CommonPopup::Describe(engine::TypeBuilder<CommonPopup>& type) {
  type.Field("canvas", &CommonPopup::canvas)
      .Field("bg", &CommonPopup::bg)
      .Field("container", &CommonPopup::container)
      .Field("titleText", &CommonPopup::titleText)
      .Field("messageText", &CommonPopup::messageText)
      .Field("button1Text", &CommonPopup::button1Text)
      .Field("button2Text", &CommonPopup::button2Text)
      .Field("button3Text", &CommonPopup::button3Text)
      .Field("button4Text", &CommonPopup::button4Text)
      .Field("button1", &CommonPopup::button1)
      .Field("button2", &CommonPopup::button2)
      .Field("button3", &CommonPopup::button3)
      .Field("button4", &CommonPopup::button4)
      .Field("buttonClose", &CommonPopup::buttonClose)
      .Field("icon", &CommonPopup::icon)
      .Field("iconNoWifi", &CommonPopup::iconNoWifi)
      .Field("iconGame", &CommonPopup::iconGame)
      .Operation("Hide", &CommonPopup::Hide)
      .Operation("OnClickButton1", &CommonPopup::OnClickButton1)
      .Operation("OnClickButton2", &CommonPopup::OnClickButton2)
      .Operation("OnClickButton3", &CommonPopup::OnClickButton3)
      .Operation("OnClickButton4", &CommonPopup::OnClickButton4)
      .Operation("OnClickOutContainer", &CommonPopup::OnClickOutContainer);
}

}  // namespace tapline
