#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"

namespace engine {

// Routes this frame's touches (finger 0 is the mouse; the lane keys' fingers are left to the game) to the
// widgets, in the Input phase before any Update. Each pointer hits the topmost raycast target under it (see
// CanvasSystem::Raycast); events go to the first object from that target upwards with a handler for them:
//   press: enter (the hit and its ancestors), deselect of a selection elsewhere, down (or, with no down
//     handler, the click handler takes the press), potential drag;
//   moves: exit/enter as the target changes; past the drag threshold, begin-drag then drag on the drag
//     handler, which ends the press of any other object (no click after a drag);
//   release: up on the pressed object, click when released over the same click handler, end-drag, exit.
// Without a pressed button, the mouse's moves send enter and exit, so widgets can show a hover state.
class EventSystem : public WorldService {
 public:
  static constexpr float kDefaultDragThreshold = 10;  // pixels

  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Current();

  // Every raycast target under the screen point, topmost first; laid out first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen);
  // A raycast target is under the finger (or, for -1 or a finger not down, the mouse).
  bool IsPointerOverUI(int fingerId = -1);
  // The finger's touch is down and went down on a raycast target: the widgets took its press (lane-key
  // fingers are never theirs). Inside a frame this routes the frame's touches first if that has not
  // happened yet, so the answer does not depend on which Input-phase system asks.
  bool PressedOnUI(int fingerId);

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (each through its select handlers).
  void SetSelectedGameObject(GameObject* object);

  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // A wheel or two-finger scroll at a screen point, from the window backend.
  void ProcessScroll(Vector2 position, Vector2 delta);

  // The object from `from` upwards with an enabled component that has the handler; null if none.
  template <class Handler>
  static GameObject* FindHandler(GameObject* from) {
    for (GameObject* go = from; go; go = go->ParentObject())
      if (HasHandler<Handler>(*go)) return go;
    return nullptr;
  }
  template <class Handler>
  static bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
      if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
  }
  // Calls every enabled component of `target` that has the handler; false when none has it.
  template <class Handler, class Call>
  static bool Execute(GameObject* target, Call call) {
    if (!target) return false;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components())
      if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
      if (Component* c = r.Get()) Guarded("UI event handler", [&] { call(*dynamic_cast<Handler*>(c)); });
    return !receivers.empty();
  }
  // Execute on the first object from `from` upwards that handles it; that object, or null.
  template <class Handler, class Call>
  static GameObject* ExecuteHierarchy(GameObject* from, Call call) {
    GameObject* target = FindHandler<Handler>(from);
    Execute<Handler>(target, call);
    return target;
  }

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // got enter, leaf first
    bool pressedOnUI = false;
  };

  // Routes the frame's touches, once per frame.
  void Process();
  void Press(Pointer& pointer);
  void Move(Pointer& pointer);
  void Release(Pointer& pointer, bool cancelled);
  void Hover();
  // Sends exit to what the pointer leaves and enter to what it reaches (the target and its ancestors).
  void ChangeHover(Pointer& pointer, GameObject* target);
  RaycastResult TopHit(Vector2 screen);

  World& world_;
  int hookId_ = 0;
  std::map<int, Pointer> pointers_;
  Pointer mouse_;  // hover of the mouse while no button is down
  Vector2 lastMousePosition_;
  Ref<GameObject> selected_;
  int64_t layoutFrame_ = -1;
  int64_t processedFrame_ = -1;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
