#include "game/ui/popups/dialogs/rate_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"

namespace tapline {

const std::string RatePopup::enjoy = "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?";
const std::string RatePopup::like = "Hãy bình luận trên trang ứng dụng giúp mình nhé?";
const std::string RatePopup::dont_like = "Méo thích thì thôi :))";

void RatePopup::ShowLikeQuestion() {
  SetStep(enjoy, "Có chứ <3", &RatePopup::ShowLike, "Ghét vãi", &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
  SetStep(like, "Ngay và luôn", &RatePopup::RateNow, "Biến !!!", &RatePopup::RemindLater);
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
  const bool rated = engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1;
  engine::Log::Info(std::string(" Is rate ") + (rated ? "True" : "False"));
  if (rated || engine::Random::Range(0, 3) != 0) return;
  ShowLikeQuestion();
  showPopup();
}

void RatePopup::Start() {
  init();
  ShowLikeQuestion();
}

void RatePopup::SetStep(const std::string& text, const std::string& yesLabel, Step yes,
                        const std::string& noLabel, Step no) {
  if (status) status->SetText(text);
  SetButton(btnYes.Get(), yesLabel, yes);
  SetButton(btnNo.Get(), noLabel, no);
}

void RatePopup::SetButton(engine::Button* button, const std::string& label, Step action) {
  if (!button) return;
  if (auto* text = button->GetGameObject()->GetComponentInChildren<engine::UiText>()) text->SetText(label);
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
