#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine {

enum class RenderMode {
  // Over every camera, in screen pixels.
  ScreenSpaceOverlay,
  // In front of a world camera at `planeDistance`, filling its view, sorted with that camera's sprites.
  ScreenSpaceCamera,
};

// The root of a widget tree. A root canvas sizes its RectTransform to the screen (or its camera's target)
// divided by the scale factor of its CanvasScaler, so the widgets below lay out in canvas units. A canvas
// below another one is part of it, unless it overrides sorting: then it draws (and is hit) in its own
// place of the canvas order. Canvases draw by sorting layer and order, then in hierarchy order; inside a
// canvas, objects draw in hierarchy order, later siblings on top.
class Canvas : public Component {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool override) { overrideSorting_ = override; }

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;
  // The canvas whose sorting this one draws with: itself when root or overriding, else the nearest such
  // canvas above.
  Canvas* SortingCanvas() const;
  SortKey Key() const;
  // Canvas units to pixels, from the root canvas's scaler (1 without one), as of its last fit.
  float ScaleFactor() const;
  // The pixels the root canvas covers.
  Rect PixelRect() const;
  // The camera that draws it and sees its events: null for the overlay (and for a camera canvas with no
  // camera, which draws as an overlay).
  Camera* ViewCamera() const;

  // A root canvas takes the size of its screen (or camera target) over its scale factor, and its place:
  // the screen itself for the overlay, the camera's view at the plane distance otherwise. Layout passes
  // and world-corner queries call it; others do nothing.
  void FitToScreen();

  // Lays out every canvas now, so sizes and positions read after it are current.
  static void ForceUpdateCanvases();
  // A screen-space overlay canvas made at run time: sort order 100, scaled with the screen to the
  // reference resolution, receiving touches.
  static Canvas* CreateOverlay(std::string name, Vector2 referenceResolution = {1080, 1920},
                               float matchWidthOrHeight = 0.5f);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Canvas>& type);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  std::string sortingLayerName_{"Default"};
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;  // of a root canvas, from its last fit
  Vector2 pixelSize_;      // of a root canvas, from its last fit
};

// Marks a canvas as one the EventSystem routes pointer events into. Goes on the root canvas's object.
class GraphicRaycaster : public Component {};

}  // namespace engine

template <>
struct engine::EnumNames<engine::RenderMode> {
  static constexpr engine::EnumName<engine::RenderMode> kNames[] = {
      {engine::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
      {engine::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}};
};
