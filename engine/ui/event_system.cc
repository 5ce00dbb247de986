/*
 * Turns the frame's touches and the mouse position into handler calls on widgets. Process runs
 * from the Input phase hook, or earlier through PressedOnUI, and routes a frame once. A touch that
 * begins gets an entry in pointers_, which Press fills, Move and Release read, and the end or
 * cancelling of the touch removes. Each step finds its target with TopHit and keeps the hovered
 * chain current through ChangeHover. Hover comes after the touches, because it stands down while
 * the mouse finger has an entry.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
  hookId_ = world_.AddPhaseHook(World::Phase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
  // The hook's lambda holds this, so it must not outlive the service.
  world_.RemovePhaseHook(hookId_);
}

EventSystem& EventSystem::Current() {
  return World::Current().Service<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
  CanvasSystem& canvases = world_.Service<CanvasSystem>();
  // Inside a frame the Input phase has laid out already when pointers were about.
  if (!world_.InFrame() || layoutFrame_ != Time::FrameCount()) {
    // Within a frame one layout serves all raycasts; outside a frame every call lays out again,
    // since the frame count cannot tell whether widgets changed in between.
    canvases.UpdateLayout();
    layoutFrame_ = Time::FrameCount();
  }
  return canvases.Raycast(screen);
}

bool EventSystem::IsPointerOverUI(int fingerId) {
  Vector2 position = Input::MousePosition();
  if (fingerId >= 0) {
    const auto& touches = Input::Touches();
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it != touches.end()) position = it->position;
  }
  return !RaycastAll(position).empty();
}

bool EventSystem::PressedOnUI(int fingerId) {
  // Does nothing if the frame is already routed. A finger that ended this frame has lost its entry
  // by then, so the answer for it is false.
  if (world_.InFrame()) Process();
  auto it = pointers_.find(fingerId);
  return it != pointers_.end() && it->second.pressedOnUI;
}

RaycastResult EventSystem::TopHit(Vector2 screen) {
  std::vector<RaycastResult> hits = RaycastAll(screen);
  return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selected_.Get() == object) return;
  GameObject* old = selected_.Get();
  // Stored before the handlers run, so they read the new selection, and a handler that selects the
  // same object again returns at the first check instead of recursing.
  selected_ = object;
  BaseEventData data;
  Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::Process() {
  if (processedFrame_ == Time::FrameCount()) return;
  // Marked before routing, so a handler that calls PressedOnUI during it does not route the same
  // touches twice.
  processedFrame_ = Time::FrameCount();
  const std::vector<Touch>& touches = Input::Touches();
  for (const Touch& touch : touches) {
    if (LaneKeyBinding::IsLaneKeyFinger(touch.fingerId)) continue;
    if (touch.phase == TouchPhase::Began) {
      Pointer& pointer = pointers_[touch.fingerId];
      // Starts clean, so nothing of an earlier press with the same finger id carries over.
      pointer = Pointer{};
      // The pressed pointer takes over the mouse's hovered chain. Objects already under the mouse
      // then get no second enter, and mouse_ is left with an empty chain while the button is down.
      if (touch.fingerId == InputState::kMouseFingerId) std::swap(pointer.hovered, mouse_.hovered);
      pointer.data.pointerId = touch.fingerId;
      pointer.data.position = touch.position;
      pointer.data.clickCount = touch.tapCount;
      Press(pointer);
      continue;
    }
    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) continue;  // went down before there were widgets to route it to
    Pointer& pointer = it->second;
    // Taken before the position is overwritten, which would make it zero.
    pointer.data.delta = touch.position - pointer.data.position;
    pointer.data.position = touch.position;
    if (touch.phase == TouchPhase::Moved) {
      Move(pointer);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Release(pointer, touch.phase == TouchPhase::Canceled);
      pointers_.erase(it);
    }
  }
  Hover();
}

void EventSystem::Press(Pointer& pointer) {
  PointerEventData& data = pointer.data;
  data.pressPosition = data.position;
  data.delta = {};
  data.eligibleForClick = true;
  data.useDragThreshold = true;
  data.dragging = false;
  data.pointerCurrentRaycast = TopHit(data.position);
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
  pointer.pressedOnUI = target != nullptr;
  ChangeHover(pointer, target);

  // Pressing anything but the selection (or its own select handler) ends the selection.
  if (FindHandler<ISelectHandler>(target) != selected_.Get()) SetSelectedGameObject(nullptr);

  // A down handler anywhere up the chain wins over a click handler, even one nearer to the hit.
  // The click handler is looked up only when no object takes the down.
  GameObject* press =
      ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!press) press = FindHandler<IPointerClickHandler>(target);
  data.pointerPress = press;
  data.rawPointerPress = target;
  GameObject* drag = FindHandler<IDragHandler>(target);
  data.pointerDrag = drag;
  // Comes after useDragThreshold was set to true above, so a handler that turns it off has the
  // last word.
  Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& pointer) {
  PointerEventData& data = pointer.data;
  data.pointerCurrentRaycast = TopHit(data.position);
  ChangeHover(pointer, data.pointerCurrentRaycast.gameObject.Get());
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  // Distance is measured straight from the press point, not summed over moves: pressed at (100,
  // 100) and now at (106, 108) gives exactly 10, which starts a drag at the default threshold.
  if (!data.dragging &&
      (!data.useDragThreshold || (data.position - data.pressPosition).Magnitude() >= dragThreshold_)) {
    // Begin-drag handlers still see dragging as false; it turns true before the first OnDrag,
    // which follows in the same move.
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  // A drag takes over: whatever else was pressed is released without a click.
  if (data.pointerPress != data.pointerDrag) {
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, bool cancelled) {
  PointerEventData& data = pointer.data;
  data.pointerCurrentRaycast = TopHit(data.position);
  GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
  GameObject* pressed = data.pointerPress.Get();
  // Up is sent before the click and also for a cancelled touch; only the click depends on
  // cancelled.
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Compares click handlers, not the objects hit: pressing a button's background and releasing
  // over its label still clicks, as both lead up to the button.
  if (!cancelled && pressed && data.eligibleForClick && FindHandler<IPointerClickHandler>(target) == pressed)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared before the exits below, so exit handlers see a pointer with no press or drag.
  data.dragging = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  // A null target gives an empty chain, so every object still hovered gets its exit.
  ChangeHover(pointer, nullptr);
}

void EventSystem::Hover() {
  const Vector2 position = Input::MousePosition();
  // lastMousePosition_ is not updated while the button is down, so after a drag the release frame
  // already sees a changed position and hovers what is under the mouse.
  if (position == lastMousePosition_ || pointers_.count(InputState::kMouseFingerId)) return;
  lastMousePosition_ = position;
  mouse_.data.pointerId = -1;
  mouse_.data.delta = position - mouse_.data.position;
  mouse_.data.position = position;
  mouse_.data.pointerCurrentRaycast = TopHit(position);
  ChangeHover(mouse_, mouse_.data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ChangeHover(Pointer& pointer, GameObject* target) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* go = target; go; go = go->ParentObject()) chain.emplace_back(go);
  const std::vector<Ref<GameObject>> old = std::move(pointer.hovered);
  // Stored before any handler runs. For siblings A and B under P, going from A to B makes {A, P}
  // into {B, P}: A gets exit, then B gets enter, and P gets neither because it is in both chains.
  pointer.hovered = chain;
  PointerEventData& data = pointer.data;
  data.pointerEnter = target;
  auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& go) {
    return std::find(list.begin(), list.end(), go) != list.end();
  };
  for (const Ref<GameObject>& go : old)
    if (!contains(chain, go))
      Execute<IPointerExitHandler>(go.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const Ref<GameObject>& go : chain)
    if (!contains(old, go))
      Execute<IPointerEnterHandler>(go.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 delta) {
  // A scroll uses its own event data with pointerId at -1, so it leaves presses, drags and hover
  // untouched.
  PointerEventData data;
  data.position = position;
  data.scrollDelta = delta;
  data.pointerCurrentRaycast = TopHit(position);
  ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                   [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
