#include "game/ui/popups/ads/ad_panel_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

engine::Ref<AdPanelView>& Current() {
  static engine::Ref<AdPanelView> instance;
  return instance;
}

const char* KindTitle(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Rewarded:
      return "Rewarded video";
    case engine::AdKind::RewardedInterstitial:
      return "Rewarded interstitial";
    case engine::AdKind::AppOpen:
      return "App-open ad";
    case engine::AdKind::Banner:
      return "Banner";
    case engine::AdKind::Interstitial:
      break;
  }
  return "Interstitial";
}

}  // namespace

AdPanelView* AdPanelView::Instance() {
  if (!Current()) Current() = InstantiateKeptComponent<AdPanelView>(kTemplatePath);
  return Current().Get();
}

std::string AdPanelView::CountdownText(bool rewarded, double remainingSeconds) {
  if (!rewarded) return "";
  if (remainingSeconds <= 0) return "Reward earned";
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(remainingSeconds))) + " s";
}

void AdPanelView::Awake() {
  if (AdPanelView* live = Current().Get(); live && live != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  Current() = this;
}

void AdPanelView::Start() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([] { engine::AdPanel::Close(); });
  Follow();
}

void AdPanelView::LateUpdate() {
  Follow();
}

void AdPanelView::Follow() {
  const engine::AdPanelState& state = engine::AdPanel::State();
  engine::GameObject* shown = panel.Get();
  if (!shown) return;
  if (shown->ActiveSelf() != state.visible) shown->SetActive(state.visible);
  if (!state.visible) return;
  if (engine::UiText* kind = kindText.Get()) kind->SetText(KindTitle(state.kind));
  if (engine::UiText* countdown = countdownText.Get())
    countdown->SetText(
        CountdownText(engine::IsRewardedKind(state.kind), engine::AdPanel::RemainingWatchSeconds()));
}

void AdPanelView::Describe(engine::TypeBuilder<AdPanelView>& type) {
  type.Field("panel", &AdPanelView::panel)
      .Field("kindText", &AdPanelView::kindText)
      .Field("countdownText", &AdPanelView::countdownText)
      .Field("closeButton", &AdPanelView::closeButton);
}

}  // namespace tapline
