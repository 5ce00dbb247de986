#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/services/banner_view.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Draws the test network's ad panel over every screen: "Test ad", the kind, the watch countdown of a
// rewarded kind and a Close button. While the panel is up its backdrop takes every touch. Under it, the
// visible bottom banner is a "Test banner" strip of the banner's size centred at the screen's foot, and a tap
// on the strip is a click on that banner. One kept copy follows the panel and the banners each frame.
class AdPanelView : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "AdPanelCanvas";

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::UiText> kindText;
  engine::Ref<engine::UiText> countdownText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> bannerStrip;
  engine::Ref<engine::Button> bannerButton;

  // The kept view, made from the template when there is none; null (logged) when the template is missing.
  static AdPanelView* Instance();

  // The strip's size in canvas units: the banner's pixels, as the network draws it, on a canvas of
  // `scaleFactor` pixels per unit.
  static engine::Vector2 StripSize(float scaleFactor, const engine::BannerView& banner);

  // What the countdown line reads `remainingSeconds` before a rewarded kind pays ("" for other kinds).
  static std::string CountdownText(bool rewarded, double remainingSeconds);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<AdPanelView>& type);

 private:
  void Follow();
  void FollowBanner();

  // The banner the strip draws now.
  std::weak_ptr<engine::BannerView> banner_;
};

}  // namespace tapline
