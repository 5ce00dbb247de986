/*
 * Runs a small question-and-answer dialog by rewiring one status text and two buttons for each
 * step. Every step goes through SetStep, which translates the texts and points the buttons at the
 * member functions to run next. Start prepares the popup with the like question, and RandomShow
 * puts that question back before showing the popup. The stored kRatedKey value links RateNow,
 * which writes it, to RandomShow, which reads it.
 */
#include "game/ui/popups/dialogs/rate_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// The English text is both the lookup key and the fallback, so without a translator the dialog
// still reads correctly in English.
std::string Translated(const std::string& english) {
  const TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

}  // namespace

// Lookup keys of the translations: the English texts.
const std::string RatePopup::enjoy = "Do you enjoy the game, or would you like more songs?";
const std::string RatePopup::like = "Would you leave us a review on the app's store page?";
const std::string RatePopup::dont_like = "All right, thanks for playing!";

void RatePopup::ShowLikeQuestion() {
  SetStep(enjoy, "Yes, I do", &RatePopup::ShowLike, "Not really", &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
  SetStep(like, "Review now", &RatePopup::RateNow, "Later", &RatePopup::RemindLater);
  // The step is filled in first, so the popup comes up again with the new texts and actions
  // already in place.
  ReShow();
}

void RatePopup::showUnlike() {
  SetStep(dont_like, "Ok, sure", &RatePopup::RateNow, "No, thanks", &RatePopup::RemindLater);
  ReShow();
}

void RatePopup::RateNow() {
  hidePopup();
  if (engine::Status opened = engine::Services::Urls().Open(GameConfig::GAME_URL()); !opened)
    engine::Log::Warning("Store page not opened: " + opened.ErrorMessage());
  engine::PlayerPrefs::SetInt(kRatedKey, 1);
}

void RatePopup::NotRate() {
  hidePopup();
}

void RatePopup::RemindLater() {
  hidePopup();
  if (engine::SceneManager::ActiveSceneName() == kQuitScene &&
      engine::Services::Device().Platform() == engine::RuntimePlatform::Android)
    engine::Application::Quit();
}

void RatePopup::RandomShow() {
  // An absent key reads as 0, so a player who has never rated counts as not rated.
  const bool rated = engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1;
  engine::Log::Info(std::string(" Is rate ") + (rated ? "True" : "False"));
  // Range leaves out its upper bound: it draws 0, 1 or 2, and only 0 goes on.
  if (rated || engine::Random::Range(0, 3) != 0) return;
  // An earlier showing may have stopped at a later step, so the dialog goes back to its first
  // question.
  ShowLikeQuestion();
  showPopup();
}

void RatePopup::Start() {
  init();
  ShowLikeQuestion();
}

void RatePopup::SetStep(const std::string& text, const std::string& yesLabel, Step yes,
                        const std::string& noLabel, Step no) {
  if (status) status->SetText(Translated(text));
  SetButton(btnYes.Get(), Translated(yesLabel), yes);
  SetButton(btnNo.Get(), Translated(noLabel), no);
}

void RatePopup::SetButton(engine::Button* button, const std::string& label, Step action) {
  if (!button) return;
  if (auto* text = button->GetGameObject()->GetComponentInChildren<engine::UiText>()) text->SetText(label);
  // Without this, a click would also run the actions of the earlier steps.
  button->onClick.RemoveAllListeners();
  // The buttons may outlive the panel.
  button->onClick.AddListener([self = engine::Ref<RatePopup>(this), action] {
    if (self) (self.Get()->*action)();
  });
}

void RatePopup::Describe(engine::TypeBuilder<RatePopup>& type) {
  type.Inherit<Popup>()
      .Field("status", &RatePopup::status)
      .Field("btnYes", &RatePopup::btnYes)
      .Field("btnNo", &RatePopup::btnNo)
      .Operation("RandomShow", &RatePopup::RandomShow)
      .Operation("showUnlike", &RatePopup::showUnlike);
}

}  // namespace tapline
