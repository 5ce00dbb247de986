#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

class BannerArea;
class SettingController;

// The drag screen of the custom tap line: while the player holds a finger down, the preview follows its
// height within the lower half of the screen, clear of the banner. Closing the screen in any way stores the
// preview's height as the custom tap line. Its canvas draws in screen pixels, so the preview's position and
// the pointer's share one space.
class AdjustTapAreaPositionController : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SettingAdjustTapAreaPositionScreen";

  engine::Ref<SettingController> settingController;
  engine::Ref<engine::RectTransform> tapArea;
  // Where Show put the preview; the drag changes only its height.
  engine::Vector3 startPosition;
  // Pixels the banner takes; 0 without one.
  float bannerHeight = 0;

  // Places the preview at the stored height, or 300 pixels without one, centred across.
  void Show();
  void UpdateBannerHeight();
  // Stores the preview's height and closes the screen.
  void OnClickApply();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(engine::TypeBuilder<AdjustTapAreaPositionController>& type);

 private:
  void StoreHeight();

  engine::Ref<BannerArea> bannerArea_;
  engine::EventList<>::ListenerId bannerListener_{};
};

}  // namespace tapline
