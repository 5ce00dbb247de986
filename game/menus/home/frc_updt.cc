/*
 * Builds a full-screen button from a banner and opens the banner's address on a touch. SetData
 * stores the banner and then adds the canvas, the black cover and the message in that order, as
 * the message is placed from the measured canvas size. OnClickBanner reads the stored copy, so the
 * caller's banner need not outlive the call. GetRequest is separate from this and forwards to
 * GSRestAPI with the component's own stage and backup flag.
 */
#include "game/menus/home/frc_updt.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/analytics_hub.h"

namespace tapline {
namespace {

constexpr engine::Vector2 kReferenceResolution{720, 1280};

// With both anchors on the same point, the size delta is the rect's actual size, and positions
// count from the parent's bottom-left corner.
engine::RectTransform* MakeCornerRect(const char* name, engine::Transform* parent, engine::Vector2 size) {
  auto* rect = engine::CreateUiObject(name, parent)->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta(size);
  return rect;
}

}  // namespace

void FrcUpdt::GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                         std::function<void()> failCallback, std::string backupObject) {
  GSRestAPI::SendRequest(*this, stage, isUseBackupServer, std::move(json), std::move(successCallback),
                         std::move(failCallback), std::move(backupObject));
}

void FrcUpdt::SetData(const BannerData& banner) {
  engine::Log::Info("Force update " + engine::ToJson(banner).dump());
  banner_ = banner;
  engine::GameObject* self = GetGameObject();
  // The rect must exist before its size is read below, where the result is used without a null
  // check.
  if (!engine::RectTransform::Of(*self)) self->AddComponent<engine::RectTransform>();
  auto* layer = self->AddComponent<engine::Canvas>();
  layer->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  layer->SetSortingOrder(kSortingOrder);
  auto* scaler = self->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceResolution);
  self->AddComponent<engine::GraphicRaycaster>();

  // Both pieces hang from the bottom-left corner: the button grows from it over the whole screen, and the
  // line sits at the screen's centre, so that neither lies off screen around the corner.
  engine::Canvas::ForceUpdateCanvases();
  // Read only after the forced update, so that the scaler set up above is reflected in it. A
  // canvas of 720 by 1280 puts the message at (360, 640).
  const engine::Vector2 screen = engine::RectTransform::Of(*self)->Size();
  engine::RectTransform* cover = MakeCornerRect("ForceUpdateButton", GetTransform(), {2000, 2000});
  // The cover's own bottom-left corner sits on the canvas corner, so it spans 0 to 2000 on both
  // axes.
  cover->SetPivot({0, 0});
  auto* black = cover->GetGameObject()->AddComponent<engine::UiImage>();
  black->SetColor({0, 0, 0, 1});
  auto* button = cover->GetGameObject()->AddComponent<engine::Button>();
  button->onClick.AddListener([self = engine::Ref<FrcUpdt>(this)] {
    if (const FrcUpdt* overlay = self.Get()) overlay->OnClickBanner();
  });

  engine::RectTransform* line = MakeCornerRect("Message", cover->GetTransform(), {500, 100});
  line->SetAnchoredPosition({screen.x / 2, screen.y / 2});
  auto* text = line->GetGameObject()->AddComponent<engine::UiText>();
  text->SetText(kMessage);
  text->SetBestFit(true);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  // The text lies over the button, so it is kept from catching touches meant for it.
  text->SetRaycastTarget(false);
}

void FrcUpdt::OnClickBanner() const {
  // A refused address is logged by the opener.
  (void)engine::Services::Urls().Open(banner_.url);
  // The click is logged whether or not the address opened; a banner without an ad id is logged
  // with an empty one.
  AnalyticsHub::Instance().BannerClicks().LogBannerClick(banner_.adsId.value_or(""));
}

}  // namespace tapline
