/*
 * Moves the tap-line preview with a held pointer and hands its height to the settings controller.
 * Awake reads the banner's height and subscribes to its size changes. Enabling the screen places
 * the preview through Show, then Update moves it while the pointer is held inside the allowed
 * band. The height lives in the preview itself: StoreHeight reads it back from there, both on the
 * apply button and on disable.
 */
#include "game/menus/home/adjust_tap_area_position_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_area.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {
namespace {

// Marks that no custom height is stored; Show then starts from kFirstHeight.
constexpr float kNoCustomHeight = -999;
constexpr float kFirstHeight = 300;
// The band the line may take: above the banner with room for the lane keys, below the screen's middle.
constexpr float kAboveBanner = 125;
constexpr float kBelowMiddle = 150;

// The primary pointer's height while it is held: the first touch, else the left mouse button.
bool HeldPointerHeight(float& y) {
  if (engine::Input::TouchCount() > 0) {
    y = engine::Input::GetTouch(0).position.y;
    return true;
  }
  if (!engine::Input::GetMouseButton(0)) return false;
  y = engine::Input::MousePosition().y;
  return true;
}

}  // namespace

void AdjustTapAreaPositionController::Awake() {
  UpdateBannerHeight();
  if (BannerArea* area = BannerArea::ins.Get()) {
    // Kept so that OnDestroy unsubscribes from the area it subscribed to, even if BannerArea::ins
    // has changed by then.
    bannerArea_ = area;
    bannerListener_ =
        area->onSizeChanged.AddListener([self = engine::Ref<AdjustTapAreaPositionController>(this)] {
          if (AdjustTapAreaPositionController* screen = self.Get()) screen->UpdateBannerHeight();
        });
  }
}

void AdjustTapAreaPositionController::OnDestroy() {
  if (BannerArea* area = bannerArea_.Get()) area->onSizeChanged.RemoveListener(bannerListener_);
}

void AdjustTapAreaPositionController::UpdateBannerHeight() {
  const AdsManager* ads = AdsManager::ins.Get();
  // Needs both a positive ratio and an ads manager; otherwise the height is 0 and the band starts
  // at 125.
  bannerHeight = BannerArea::heightDevideWidth > 0 && ads ? ads->GetBannerHeight() : 0;
}

void AdjustTapAreaPositionController::OnEnable() {
  Show();
}

void AdjustTapAreaPositionController::Show() {
  float height = SettingController::CustomTapAreaPosition();
  if (height == kNoCustomHeight) height = kFirstHeight;
  startPosition = {static_cast<float>(engine::Screen::Width() / 2), height, 0};
  if (engine::RectTransform* preview = tapArea.Get()) preview->SetAnchoredPosition3D(startPosition);
}

void AdjustTapAreaPositionController::Update() {
  float y = 0;
  engine::RectTransform* preview = tapArea.Get();
  if (!preview || !HeldPointerHeight(y)) return;
  // On a screen 1920 high with a banner of 150 the band runs from 275 to 810. Outside it the
  // preview keeps its last height rather than being clamped to the edge.
  const float highest = static_cast<float>(engine::Screen::Height()) * 0.5f - kBelowMiddle;
  if (y >= bannerHeight + kAboveBanner && y <= highest)
    preview->SetAnchoredPosition3D({startPosition.x, y, startPosition.z});
}

void AdjustTapAreaPositionController::OnClickApply() {
  StoreHeight();
  // Deactivating runs OnDisable, which stores the same height a second time.
  GetGameObject()->SetActive(false);
}

void AdjustTapAreaPositionController::OnDisable() {
  StoreHeight();
}

void AdjustTapAreaPositionController::StoreHeight() {
  const engine::RectTransform* preview = tapArea.Get();
  SettingController* settings = settingController.Get();
  if (!preview || !settings) return;
  // Drops the fraction toward zero, so 412.7 is stored as 412.
  settings->OnUpdateCustomTapAreaPosition(std::trunc(preview->AnchoredPosition().y));
}

void AdjustTapAreaPositionController::Describe(engine::TypeBuilder<AdjustTapAreaPositionController>& type) {
  type.Field("settingController", &AdjustTapAreaPositionController::settingController)
      .Field("tapArea", &AdjustTapAreaPositionController::tapArea)
      .Field("startPosition", &AdjustTapAreaPositionController::startPosition)
      .Field("bannerHeight", &AdjustTapAreaPositionController::bannerHeight)
      .Operation("Show", &AdjustTapAreaPositionController::Show)
      .Operation("OnClickApply", &AdjustTapAreaPositionController::OnClickApply);
}

}  // namespace tapline
