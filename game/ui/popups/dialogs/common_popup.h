#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The one message dialog of the game: a title, a message, up to four buttons and an optional icon. It
// shows one message at a time (a new showing replaces the one on screen) and translates nothing: callers
// pass texts in the player's language. A button press only calls that button's callback, which decides
// whether to Hide; a touch outside the box hides it only when the showing asked for that, calling nothing.
class CommonPopup : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kTemplatePath = "CommonPopup";

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> container;  // the box; shown means the dialog is shown
  engine::Ref<engine::UiText> titleText, messageText;
  engine::Ref<engine::UiText> button1Text, button2Text, button3Text, button4Text;
  Action button1Action, button2Action, button3Action, button4Action;
  engine::Ref<engine::Button> button1, button2, button3, button4;
  engine::Ref<engine::Button> buttonClose;  // takes the touches outside the box
  engine::Ref<engine::UiImage> icon;
  bool closeWhenTouchOut = false;
  engine::Ref<engine::Sprite> iconNoWifi, iconGame;
  int defaultSortingOrder = 1002;

  // The dialog, made from the template on first use (or after it was destroyed) and kept across scene
  // loads; null (logged) when the template is missing.
  static CommonPopup* ins();

  // The banner's height over its width (0 while no banner shows), read at every showing to keep the box
  // above the banner. The ads service installs its source; until then there is no banner.
  static void SetBannerRatioSource(std::function<float()> source);

  void ShowMessage(const std::string& title, const std::string& message, bool closeWhenTouchOutside);
  void ShowOneButton(const std::string& title, const std::string& message, const std::string& label1,
                     Action action1, bool closeWhenTouchOutside);
  void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
            const std::string& label2, Action action2, bool closeWhenTouchOutside);
  void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
            const std::string& label2, Action action2, const std::string& label3, Action action3,
            bool closeWhenTouchOutside);
  void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
            const std::string& label2, Action action2, const std::string& label3, Action action3,
            const std::string& label4, Action action4, bool closeWhenTouchOutside);

  // The same five forms with an icon: each shows its form, then SetIcon.
  void ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                    bool closeWhenTouchOutside);
  void ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                    const std::string& label1, Action action1, bool closeWhenTouchOutside);
  void ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                    const std::string& label1, Action action1, const std::string& label2, Action action2,
                    bool closeWhenTouchOutside);
  void ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                    const std::string& label1, Action action1, const std::string& label2, Action action2,
                    const std::string& label3, Action action3, bool closeWhenTouchOutside);
  void ShowWithIcon(const std::string& title, const std::string& message, engine::Sprite* sprite,
                    const std::string& label1, Action action1, const std::string& label2, Action action2,
                    const std::string& label3, Action action3, const std::string& label4, Action action4,
                    bool closeWhenTouchOutside);

  // With a sprite the icon shows it, proportions kept; without one the icon is hidden. The forms without
  // an icon leave it as it is.
  void SetIcon(engine::Sprite* sprite);
  // Background on, box hidden; no callback.
  void Hide();
  void SetBGEnable(bool enable);
  void SetSortingOrder(int order);
  void ResetSortingOrder();

  void OnClickButton1() { OnClickButton(0); }
  void OnClickButton2() { OnClickButton(1); }
  void OnClickButton3() { OnClickButton(2); }
  void OnClickButton4() { OnClickButton(3); }
  void OnClickOutContainer();

  void Awake() override;
  // Connects the buttons, once.
  void Start() override;

  static void Describe(engine::TypeBuilder<CommonPopup>& type);

 private:
  struct ShownButton {
    const std::string& label;
    Action& action;
  };
  struct Slot {
    engine::Ref<engine::UiText>& text;
    Action& action;
    engine::Ref<engine::Button>& button;
  };
  std::array<Slot, 4> Slots();

  void ShowButtons(const std::string& title, const std::string& message,
                   std::initializer_list<ShownButton> shown, bool closeWhenTouchOutside);
  void OnClickButton(size_t index);
  // Holds the box's bottom edge above the banner at the bottom of the screen.
  void LiftAboveBanner();
};

}  // namespace tapline
