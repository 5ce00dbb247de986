/*
 * Compares the shared banner ratio with the one last applied and lays the strip out again when
 * they differ. Update and LateUpdate run the same check, so whichever sees a change first applies
 * it and the other finds nothing left to do. The layout helper is static and needs no area;
 * ApplyBannerRatio adds the area's own height and the events.
 */
#include "game/ads/banner_area.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace tapline {

// The margin is added before the fraction is cut: 1085 units at a ratio of 0.1 give 118.5, so 118.
int BannerArea::StripHeight(float canvasWidth, float ratio) {
  return static_cast<int>(canvasWidth * ratio + kMargin);
}

void BannerArea::Describe(engine::TypeBuilder<BannerArea>& type) {
  type.Field("appliedRatio", &BannerArea::appliedRatio)
      .Field("listReposition", &BannerArea::listReposition)
      .Field("onShowBanner", &BannerArea::onShowBanner)
      .Field("onHideBanner", &BannerArea::onHideBanner);
}

void BannerArea::Awake() {
  ins = this;
  // Drawn above its siblings.
  GetTransform()->SetAsLastSibling();
}

void BannerArea::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::B)) heightDevideWidth = kFakeRatio;
  ApplyIfChanged();
}

void BannerArea::LateUpdate() {
  ApplyIfChanged();
}

void BannerArea::ApplyIfChanged() {
  if (heightDevideWidth != appliedRatio) {
    // Stored before it is applied, so a listener that leads back here does not start the same
    // layout again.
    appliedRatio = heightDevideWidth;
    ApplyBannerRatio(appliedRatio);
  }
}

void BannerArea::Show() {
  GetGameObject()->SetActive(true);
}

void BannerArea::Hide() {
  GetGameObject()->SetActive(false);
}

float BannerArea::RaiseOnStrip(engine::GameObject& within,
                               const std::vector<engine::Ref<engine::RectTransform>>& widgets, float ratio) {
  engine::Canvas* canvas = within.GetComponentInParent<engine::Canvas>();
  if (canvas) canvas = canvas->RootCanvas();
  // In canvas units, as of the screen now.
  if (canvas) canvas->FitToScreen();
  const engine::RectTransform* canvasRect =
      canvas ? canvas->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Without a canvas the width counts as 0, which leaves just the margin.
  const float height = static_cast<float>(StripHeight(canvasRect ? canvasRect->GetRect().width : 0, ratio));
  for (const engine::Ref<engine::RectTransform>& widget : widgets)
    if (engine::RectTransform* moved = widget.Get()) moved->SetOffsetMin({moved->OffsetMin().x, height});
  return height;
}

void BannerArea::ApplyBannerRatio(float ratio) {
  const float height = RaiseOnStrip(*GetGameObject(), listReposition, ratio);
  // A strip 118 high with the area anchored at y 20 gives a size of 98.
  if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({rect->SizeDelta().x, height - rect->AnchoredPosition().y});
  onSizeChanged.Invoke();
  if (ratio > 0)
    onShowBanner.Invoke();
  else
    onHideBanner.Invoke();
}

}  // namespace tapline
