/*
 * Gives a button its common press: feedback first, then the effect, either at once or after a
 * blink. Widget clicks, tap sprites and Click all end in Press, which plays the sound, refreshes
 * the link, and then calls TakeEffect or starts Blink. The blink runs as a routine on another
 * object, and a global flag held by BlinkLatch keeps a second one from starting. Since the button
 * may be gone by the time a callback or the routine continues, both reach it through a reference
 * that they test each time.
 */
#include "game/ui/controls/button_controller.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/services/services.h"
#include "game/audio/audio_manager2.h"
#include "game/core/coroutine_function.h"
#include "game/core/game_config_fields.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/net/remote/remote_config.h"
#include "game/ui/controls/tap_source.h"

namespace tapline {

namespace {

// The blink latch is released however the blink routine ends, so no dropped routine leaves every
// blinking button in the game dead.
struct BlinkLatch {
  BlinkLatch() { GameStaticStore::IsButtonBlinking = true; }
  ~BlinkLatch() { GameStaticStore::IsButtonBlinking = false; }
  // Not copyable, because the destructor of a copy would clear the flag while the blink is still
  // running.
  BlinkLatch(const BlinkLatch&) = delete;
  BlinkLatch& operator=(const BlinkLatch&) = delete;
};

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void ButtonController::Start() {
  const engine::Ref<ButtonController> self(this);
  const auto press = [self] {
    if (ButtonController* controller = self.Get()) controller->Press();
  };
  button = GetComponent<engine::Button>();
  if (engine::Button* widget = button.Get()) widget->onClick.AddListener(press);
  // An object may carry both a button and a tap source; each present one gets the same listener.
  if (ITapSource* source = GetComponent<ITapSource>()) source->TapEvent().AddListener(press);
}

void ButtonController::Click() {
  if (engine::Button* widget = button.Get()) widget->onClick.Invoke();
  Press();
}

// Sound, link lookup and haptic come before the blink checks, so they also happen for a press that
// is then dropped because another blink is running.
void ButtonController::Press() {
  // A clip that is set wins; the name is used only without one, and an empty name means silence.
  if (engine::AudioClip* clip = sound.Get()) {
    AudioManager2::Instance()->PlaySFX(clip, "");
  } else if (!soundName.empty()) {
    AudioManager2::Instance()->PlaySFX(soundName, "", -1);
  }
  ResolveUrl();
  if (isVibrate && SettingsStore::isVibration()) engine::Services::Haptics().LightImpact();

  if (!isBlinking) return TakeEffect();
  if (GameStaticStore::IsButtonBlinking) return;
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(timeBlink > 0)) {
    engine::Log::Error("ButtonController '" + GetGameObject()->Name() +
                       "': timeBlink must be above 0; the press takes effect without a blink");
    return TakeEffect();
  }
  CoroutineFunction::Instance()->StartCoroutine(Blink(engine::Ref<ButtonController>(this)));
}

// The result is stored in `url` itself, so a later lookup that finds nothing keeps the last
// resolved link, not the one from the scene data.
void ButtonController::ResolveUrl() {
  if (!gameConfigNameUrl.empty()) {
    const GameConfigField* field = GameConfigFields::Find(gameConfigNameUrl);
    if (const std::string* text = field ? field->As<std::string>() : nullptr) {
      url = *text;
    } else {
      engine::Log::Warning("ButtonController: GameConfig has no text field named '" + gameConfigNameUrl +
                           "'; the link stays as it was");
    }
  }
  // Runs second so that the remote value wins; the link found so far is passed along as the
  // default.
  if (!remoteConfigNameUrl.empty()) url = RemoteConfig::GetRemoteString(remoteConfigNameUrl, url);
}

// The actions run before `url` is read, so a listener that changes the link affects what is
// opened. A link that fails to open is only logged.
void ButtonController::TakeEffect() {
  onClickEvent.Invoke();
  if (!url.empty()) {
    if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
      engine::Log::Warning("ButtonController: link not opened: " + opened.ErrorMessage());
  }
}

engine::Routine ButtonController::Blink(engine::Ref<ButtonController> self) {
  {
    // Released before the actions run: an action may start another blink, which holds it from then on.
    const BlinkLatch latch;
    // Only children active at the start are collected; those already hidden are left out and so
    // are not switched on at the end.
    std::vector<engine::Ref<engine::GameObject>> children;
    float step = 0;
    float total = 0;
    float delay = 0;
    if (ButtonController* controller = self.Get()) {
      if (!controller->blinkTransform) controller->blinkTransform = controller->GetTransform();
      for (engine::Transform* child : controller->blinkTransform->Children())
        if (child->GetGameObject()->ActiveSelf()) children.emplace_back(child->GetGameObject());
      // Timings are copied because the controller may be destroyed during any of the waits below.
      step = controller->timeBlink;
      total = controller->totalTimeBlink;
      delay = controller->delayTimeBlink;
    }

    float time = 0;
    bool active = false;
    // With a step of 0.1 and a total of 0.5 there are five passes: hide, show, hide, show, hide.
    // The children then stay hidden through `delay` until the final ShowAll.
    while (self && time < total) {
      const float next = time + step;
      if (next == time) break;  // a step too small to count would never end the blink
      time = next;
      ShowAll(children, active);
      active = !active;
      co_yield engine::Wait::Seconds(step);
    }
    if (self) co_yield engine::Wait::Seconds(delay);
    // An odd number of passes ends hidden, so the children are switched on whatever the last state
    // was, also when the button itself is gone.
    ShowAll(children, true);
  }
  // Looked up afresh after the waits; if the button was destroyed meanwhile, neither the actions
  // nor the link run.
  if (ButtonController* controller = self.Get()) controller->TakeEffect();
}

void ButtonController::Describe(engine::TypeBuilder<ButtonController>& type) {
  type.Field("button", &ButtonController::button)
      .Field("url", &ButtonController::url)
      .Field("gameConfigNameUrl", &ButtonController::gameConfigNameUrl)
      .Field("remoteConfigNameUrl", &ButtonController::remoteConfigNameUrl)
      .Field("isBlinking", &ButtonController::isBlinking)
      .Field("timeBlink", &ButtonController::timeBlink)
      .Field("totalTimeBlink", &ButtonController::totalTimeBlink)
      .Field("delayTimeBlink", &ButtonController::delayTimeBlink)
      .Field("blinkTransform", &ButtonController::blinkTransform)
      .Field("isVibrate", &ButtonController::isVibrate)
      .Field("soundName", &ButtonController::soundName)
      .Field("sound", &ButtonController::sound)
      .Field("onClickEvent", &ButtonController::onClickEvent)
      .Operation("Click", &ButtonController::Click);
}

}  // namespace tapline
