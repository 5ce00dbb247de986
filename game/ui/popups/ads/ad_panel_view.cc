/*
 * Mirrors the state of the ad panel and of the bottom banner onto widgets by polling: Start and
 * each LateUpdate run Follow, which updates the banner strip first and the panel after it. Input
 * goes the other way through the two listeners connected in Start, to the ad panel's Close and to
 * the banner's Click. The view holds the banner weakly, so drawing it does not keep it alive.
 */
#include "game/ui/popups/ads/ad_panel_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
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
  // Rounded up, so a running countdown never reads 0: 4.2 s left gives "Reward in 5 s" and 0.3 s
  // gives "Reward in 1 s".
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(remainingSeconds))) + " s";
}

void AdPanelView::Awake() {
  // The first live view keeps the place; a later copy destroys its own object and leaves the kept
  // reference alone.
  if (AdPanelView* live = Current().Get(); live && live != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  Current() = this;
}

engine::Vector2 AdPanelView::StripSize(float scaleFactor, const engine::BannerView& banner) {
  // Guards the divisions below. For example, a banner of 640 by 100 pixels at scale factor 2 gives
  // a strip of 320 by 50 units.
  if (scaleFactor <= 0) return {};
  return {static_cast<float>(banner.WidthInPixels()) / scaleFactor,
          static_cast<float>(banner.HeightInPixels()) / scaleFactor};
}

void AdPanelView::Start() {
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([] { engine::AdPanel::Close(); });
  if (engine::Button* strip = bannerButton.Get())
    strip->onClick.AddListener([self = engine::Ref<AdPanelView>(this)] {
      if (AdPanelView* view = self.Get())
        if (std::shared_ptr<engine::BannerView> banner = view->banner_.lock()) banner->Click();
    });
  Follow();
}

void AdPanelView::LateUpdate() {
  Follow();
}

void AdPanelView::Follow() {
  // Comes before the early returns below, so the strip is kept up to date while the panel is
  // hidden or unset.
  FollowBanner();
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

void AdPanelView::FollowBanner() {
  engine::GameObject* strip = bannerStrip.Get();
  if (!strip) return;
  const std::shared_ptr<engine::BannerView> banner =
      engine::BannerView::Visible(engine::BannerPosition::Bottom);
  // Stored even when null, so the click listener cannot reach a banner that is no longer visible.
  banner_ = banner;
  if (strip->ActiveSelf() != (banner != nullptr)) strip->SetActive(banner != nullptr);
  if (!banner) return;
  auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
  auto* rect = strip->GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  // In canvas units, as of the screen now.
  canvas->FitToScreen();
  const engine::Vector2 size = StripSize(canvas->ScaleFactor(), *banner);
  if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

void AdPanelView::Describe(engine::TypeBuilder<AdPanelView>& type) {
  type.Field("panel", &AdPanelView::panel)
      .Field("kindText", &AdPanelView::kindText)
      .Field("countdownText", &AdPanelView::countdownText)
      .Field("closeButton", &AdPanelView::closeButton)
      .Field("bannerStrip", &AdPanelView::bannerStrip)
      .Field("bannerButton", &AdPanelView::bannerButton);
}

}  // namespace tapline
