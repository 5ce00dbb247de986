#pragma once

#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace engine {

class Canvas;

// One widget under a screen point. Lists of hits run topmost first.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Canvas> canvas;  // the canvas it sorts with
  Ref<Camera> camera;  // null on the overlay
  Vector2 screenPosition;
  Vector3 worldPosition;
  int canvasRank = 0;  // place of its canvas in the canvas order, higher on top
  int depth = 0;       // place in its canvas's drawing order, higher on top
};

// What selection events carry; pointer events carry more.
struct BaseEventData {};

// One pointer (a finger; finger 0 is also the mouse) as the handlers see it. Positions are screen pixels
// from the lower left.
struct PointerEventData : BaseEventData {
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // A potential-drag handler may turn it off to start dragging at the first move (sliders do).
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // got the press (a down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // The camera of the canvas pressed (null on the overlay), for turning positions into local points.
  Camera* PressEventCamera() const { return pointerPressRaycast.camera.Get(); }
};

// Handlers are interfaces on components; the EventSystem calls every enabled component of the receiving
// object that has the interface. Events go to the first object from the hit upwards that handles them.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Up over the object that got the press, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// At the press, on the object that would get the drag.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& data) = 0;
};

}  // namespace engine
