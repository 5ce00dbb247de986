/*
 * Shows a value and a size, both 0..1, by setting the handle's anchors along one axis of its
 * parent, the track. Dragging runs the same mapping backwards, from pointer to value, and goes
 * through SetValue so that listeners hear of it. An owner such as ScrollRect can set the value
 * silently. The anchors are derived from value, size and direction, so the setters for these end
 * in UpdateVisuals.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
  type.Inherit<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect_)
      .Field("direction", &Scrollbar::direction_)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Operation<float>("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::Set(float value, bool notify) {
  // Clamped before the comparison, so pushing further past an end counts as no change and raises
  // no event.
  const float v = std::clamp(value, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetDirection(BarDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  const int axis = BarAxis(direction_);
  const float moved = value_ * (1 - size_);
  const float start = BarReversed(direction_) ? 1 - moved - size_ : moved;
  Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
  SetAxis(lo, axis, start);
  SetAxis(hi, axis, start + size_);
  handle->SetAnchorMin(lo);
  handle->SetAnchorMax(hi);
}

// The result is in the track's local units, before the grab offset. It is empty without a handle
// or a parent rect, or when the screen point cannot be converted.
std::optional<float> Scrollbar::PointerOnTrack(const PointerEventData& data) {
  RectTransform* handle = handleRect_.Get();
  RectTransform* track = handle ? handle->ParentRect() : nullptr;
  if (!track) return std::nullopt;
  const std::optional<Vector2> local = track->ScreenPointToLocalPoint(data.position, data.PressEventCamera());
  if (!local) return std::nullopt;
  return AxisOf(*local, BarAxis(direction_));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
  // Cleared first, so a start that is refused leaves no offset from an earlier drag.
  grabOffset_ = 0;
  RectTransform* handle = handleRect_.Get();
  RectTransform* track = handle ? handle->ParentRect() : nullptr;
  const std::optional<float> pointer = PointerOnTrack(data);
  if (!IsInteractable() || !track || !pointer) return;
  const auto corners = handle->GetWorldCorners();
  const Vector3 centre = track->GetTransform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  // Gripping a handle centred at 50 by its point 58 stores -8; OnDrag adds it, so the handle does
  // not jump to the pointer.
  grabOffset_ = AxisOf(centre.XY(), BarAxis(direction_)) - *pointer;
}

void Scrollbar::OnDrag(PointerEventData& data) {
  RectTransform* handle = handleRect_.Get();
  RectTransform* track = handle ? handle->ParentRect() : nullptr;
  const std::optional<float> pointer = PointerOnTrack(data);
  if (!IsInteractable() || !track || !pointer) return;
  const int axis = BarAxis(direction_);
  const Rect rect = track->GetRect();
  const float length = axis == 0 ? rect.width : rect.height;
  const float travel = length * (1 - size_);
  // A handle as long as the track has nowhere to go, and the division below needs a positive
  // travel.
  if (travel <= 0) return;
  // The handle's centre can only go from half a handle inside one end to the same at the other. On
  // a track from 0 to 200 with size 0.2, lowest is 20 and travel 160, so a centre at 100 gives
  // 0.5.
  const float lowest = (axis == 0 ? rect.x : rect.y) + length * size_ / 2;
  const float v = std::clamp((*pointer + grabOffset_ - lowest) / travel, 0.0f, 1.0f);
  SetValue(BarReversed(direction_) ? 1 - v : v);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
  // Lets the handle follow from the first small movement.
  data.useDragThreshold = false;
}

}  // namespace engine
