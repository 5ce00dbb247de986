#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace tapline {

// The common press of a widget button or a tappable world sprite on the same object: a click sound, a
// light haptic, then the actions and the link. A blinking press first blinks the active children of
// `blinkTransform`; only one blink runs in the whole game (GameStaticStore::IsButtonBlinking), and a blinking
// press that finds one running only sounds.
class ButtonController : public engine::Component {
 public:
  std::string url;
  // Resolved again at every press, strongest first: the remote key, then the GameConfig text field, then
  // `url` as it stands.
  std::string gameConfigNameUrl;
  std::string remoteConfigNameUrl;
  bool isBlinking = false;
  // Summed in float on purpose: five steps of 0.1 reach exactly 0.5. Zero or less is refused (no blink).
  float timeBlink = 0.1f;
  float totalTimeBlink = 0.5f;
  float delayTimeBlink = 0.25f;
  engine::Ref<engine::Transform> blinkTransform;  // none: this object
  bool isVibrate = false;
  std::string soundName = "clickText";
  engine::Ref<engine::AudioClip> sound;  // takes precedence over soundName
  engine::EventList<> onClickEvent;

  // Listens to the widget button and the tap sprite of this object.
  void Start() override;
  // Raises the widget button's click (the press among its listeners), then presses once more directly.
  void Click();

  static void Describe(engine::TypeBuilder<ButtonController>& type);

 private:
  void Press();
  void ResolveUrl();
  void TakeEffect();
  // Hosted on CoroutineFunction so that hiding the button does not stop it; it clears the latch on every
  // way out, also when the button goes away mid-blink.
  static engine::Routine Blink(engine::Ref<ButtonController> self);

  engine::Ref<engine::Button> button;
};

}  // namespace tapline
