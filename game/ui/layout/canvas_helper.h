#pragma once

#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Keeps a canvas's direct child "SafeArea" inside the device safe area, and watches once per frame for
// changes of orientation, screen size and safe area. The records are shared by every canvas for the whole
// run; only the first registered helper polls, and only while its object is active. The desktop checks the
// resolution only (a new size refits every safe-area child); a phone the orientation, then in the same
// frame the safe area.
class CanvasHelper : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Fits this canvas's safe-area child to the device safe area as it is now.
  void ApplySafeArea();

  // False until the first detected change, whatever the orientation at start.
  static bool isLandscape() { return Shared().isLandscape; }
  // The size delta of the first registered canvas; zero when none is registered.
  static engine::Vector2 GetCanvasSize();
  // The size delta of the first registered safe-area child; GetCanvasSize() when no canvas has one.
  static engine::Vector2 GetSafeAreaSize();
  static engine::CallbackList<>& onOrientationChange() { return Shared().onOrientationChange; }
  static engine::CallbackList<>& onResolutionChange() { return Shared().onResolutionChange; }

  // Forgets the shared records and subscribers, as at the start of a run.
  static void ResetShared() { Shared() = {}; }

 private:
  struct SharedState {
    std::vector<engine::Ref<CanvasHelper>> registeredCanvases;
    bool screenChangeVarsInitialized = false;
    engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;
    engine::Vector2 lastScreenSize;
    engine::ScreenRect lastSafeArea;
    bool isLandscape = false;
    engine::CallbackList<> onOrientationChange;
    engine::CallbackList<> onResolutionChange;
  };
  static SharedState& Shared();
  static CanvasHelper* First();

  static void OrientationChange();
  static void ResolutionChange();
  static void SafeAreaChange();
  // Fits every registered canvas's safe-area child, in registration order.
  static void RefitAll();

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> safeArea;
};

}  // namespace tapline
