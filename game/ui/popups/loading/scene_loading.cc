/*
 * Shows and hides one kept loading overlay and animates its number in between. StartLoading resets
 * the number, custom text, picture, stall clock and skip button; Update then raises the number and
 * watches for a stall. EndLoading and a skip click both set 100 and start HideCor, which fires
 * onHide, waits and switches the parts off. The custom-text calls belong after StartLoading, since
 * it clears their text and hides their button.
 */
#include "game/ui/popups/loading/scene_loading.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {

void SceneLoading::Describe(engine::TypeBuilder<SceneLoading>& type) {
  type.Field("loadingText", &SceneLoading::loadingText)
      .Field("bg", &SceneLoading::bg)
      .Field("content", &SceneLoading::content)
      .Field("onHide", &SceneLoading::onHide)
      .Field("animTime", &SceneLoading::animTime)
      .Field("loadingImage", &SceneLoading::loadingImage)
      .Field("loadingSprites", &SceneLoading::loadingSprites)
      .Field("btnSkip", &SceneLoading::btnSkip)
      .Field("endLoadingOnSkip", &SceneLoading::endLoadingOnSkip)
      .Field("timeShowSkipButton", &SceneLoading::timeShowSkipButton)
      .Field("percentSuffix", &SceneLoading::percentSuffix)
      .Field("percentSteps", &SceneLoading::percentSteps)
      .Operation("OnClickSkip", &SceneLoading::OnClickSkip);
}

SceneLoading* SceneLoading::Instance() {
  if (SceneLoading* live = instance.Get()) return live;
  instance = InstantiateKeptComponent<SceneLoading>(kTemplatePath);
  return instance.Get();
}

void SceneLoading::Awake() {
  // Keeps an overlay that is already registered; a later one does not take its place.
  if (!instance) instance = this;
  // Remembered before any text changes the font, as the default handed to the translator when it
  // picks a font for the current language.
  if (const engine::UiText* text = loadingText.Get()) defaultFont = text->Font();
}

void SceneLoading::Start() {
  UpdateLoadingText();
}

void SceneLoading::Update() {
  UpdatePercent();
  // Only a loading still on screen can stall: once hidden, no skip button may come up over the next scene.
  if (!isStallCheckDone && IsShowing() && engine::Time::GameTime() - timeStartLoading >= timeShowSkipButton)
    ShowSkipButton();
}

void SceneLoading::UpdateLoadingText() {
  // The one place that guards a custom text: the counting goes on, but the label is not touched.
  if (isCustomText) return;
  if (engine::UiText* text = loadingText.Get()) text->SetText(std::to_string(percent) + percentSuffix);
}

void SceneLoading::UpdatePercent() {
  // 97 plus a step of 5 gives 99, not 102. The 100 set at the end of a loading fails the test and
  // so is not pulled back.
  if (percent <= 98)
    percent = std::min(99, percent + percentSteps[engine::Random::Range(0, kPercentStepCount)]);
  UpdateLoadingText();
}

void SceneLoading::ShowSkipButton() {
  engine::GameObject* button = btnSkip.Get();
  // A button that is already up, for example from ShowCustomLoadingTextWithSkipButton, keeps its
  // label and action.
  if (!button || button->ActiveSelf()) return;
  DebugLogger::Log("Showing skip button after " + DebugLogger::TextOf(timeShowSkipButton) +
                   " seconds of stalled loading");
  button->SetActive(true);
  // Ends the check until the next StartLoading, so the button is brought up by a stall at most
  // once per loading.
  isStallCheckDone = true;
  if (auto* label = button->GetComponentInChildren<engine::UiText>(true)) {
    TextTranslator* translator = TextTranslator::Instance();
    label->SetText(translator->GetText(kSkipTextId, "en"));
    label->SetFont(translator->GetFontByCurrentLanguage(defaultFont));
  }
  // A callback set by a caller has priority; this default is installed only when there is none.
  if (!OnSkip) {
    OnSkip = [this] {
      DebugLogger::Log("Skip button clicked, ending loading");
      percent = 100;
      BeginHide();
    };
  }
}

void SceneLoading::StartLoading() {
  percent = 0;
  isCustomText = false;
  // Needs isCustomText cleared first, otherwise the old custom text would stay in place of the
  // number.
  UpdateLoadingText();
  ShowContent();
  if (engine::UiImage* image = loadingImage.Get(); image && !loadingSprites.empty())
    image->SetSprite(loadingSprites[engine::Random::Range(0, static_cast<int>(loadingSprites.size()))].Get());
  // Starts the stall clock: with the default of 10 seconds, a loading begun at game time 20 offers
  // the skip button from 30 on.
  timeStartLoading = engine::Time::GameTime();
  isStallCheckDone = false;
  // The button may still be up from a previous loading.
  if (engine::GameObject* button = btnSkip.Get()) button->SetActive(false);
}

void SceneLoading::EndLoading() {
  percent = 100;
  BeginHide();
}

void SceneLoading::ShowCustomLoadingText(const std::string& text) {
  isCustomText = true;
  if (engine::UiText* label = loadingText.Get()) {
    label->SetText(text);
    label->SetFont(TextTranslator::Instance()->GetFontByCurrentLanguage(defaultFont));
  }
}

void SceneLoading::ShowCustomLoadingTextWithSkipButton(const std::string& text, std::function<void()> onSkip,
                                                       bool endOnSkip) {
  ShowCustomLoadingText(text);
  if (engine::GameObject* button = btnSkip.Get()) button->SetActive(true);
  OnSkip = std::move(onSkip);
  endLoadingOnSkip = endOnSkip;
}

void SceneLoading::OnClickSkip() {
  // The callback runs before the flag is read, so the caller's own action comes ahead of any
  // hiding.
  if (OnSkip) OnSkip();
  if (endLoadingOnSkip) {
    percent = 100;
    BeginHide();
  }
}

bool SceneLoading::IsShowing() const {
  const engine::GameObject* shown = content.Get();
  // Judged by `content` alone; the state of `bg` plays no part.
  return shown && shown->ActiveSelf();
}

void SceneLoading::ShowContent() {
  for (const engine::Ref<engine::GameObject>& part : {bg, content})
    if (engine::GameObject* object = part.Get()) object->SetActive(true);
}

void SceneLoading::HideContent() {
  for (const engine::Ref<engine::GameObject>& part : {bg, content, btnSkip})
    if (engine::GameObject* object = part.Get()) object->SetActive(false);
}

void SceneLoading::BeginHide() {
  StartCoroutine(HideCor());
}

engine::Routine SceneLoading::HideCor() {
  // Fired before the wait, so an exit animation started here has animTime seconds while the parts
  // are still active.
  onHide.Invoke();
  engine::Log::Info("On hide sceneloading");
  co_yield engine::Wait::Seconds(animTime);
  HideContent();
}

}  // namespace tapline
