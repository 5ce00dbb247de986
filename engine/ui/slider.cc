/*
 * Holds a number between two limits and shows it by moving a fill and a handle along a track. New
 * values, pointer input and changed limits all go through Set, which limits the value, stores it,
 * refreshes the visuals and then tells the listeners. Pointer input comes in as a screen position,
 * which UpdateDrag turns into a fraction of the track and SetNormalizedValue into a value.
 * UpdateVisuals goes the other way, from value to fraction to anchors.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_image.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Inherit<Selectable>()
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("direction", &Slider::direction_)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation<float>("SetValue", &Slider::SetValue)
      .Operation<float>("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Operation<float>("SetNormalizedValue", &Slider::SetNormalizedValue);
}

// The limits are ordered first because std::clamp needs low <= high, while minValue_ may be the
// larger of the two.
float Slider::Clamped(float value) const {
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float v = Clamped(value);
  // An unchanged value stops here, so a listener that sets the same value again does not start
  // another round.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero below. With the limits swapped the formula still holds: min
  // 10, max 0, value 4 gives -6 / -10 = 0.6.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
  minValue_ = min;
  Set(value_, true);
  // Set refreshes the visuals just when the value changes, but a new limit moves the fraction even
  // if the value stays: 5 in 0..10 sits at 0.5, in 4..10 at about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(BarDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so enabling the slider does not call the listeners.
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Axis();
  if (RectTransform* fill = fillRect_.Get()) {
    UiImage* image = fill->GetComponent<UiImage>();
    if (image && image->Type() == ImageType::Filled) {
      // A filled image keeps its anchors; its own fill method and origin decide which side it
      // grows from, not direction_.
      image->SetFillAmount(n);
    } else {
      Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
      // The other axis keeps its anchors. At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
      // reversed.
      SetAxis(lo, axis, Reversed() ? 1 - n : 0);
      SetAxis(hi, axis, Reversed() ? 1 : n);
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    // Both anchors land on the same point of the axis, so the handle follows the value without
    // stretching.
    SetAxis(lo, axis, Reversed() ? 1 - n : n);
    SetAxis(hi, axis, Reversed() ? 1 - n : n);
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* track = nullptr;
  if (RectTransform* handle = handleRect_.Get()) track = handle->ParentRect();
  if (!track)
    if (RectTransform* fill = fillRect_.Get()) track = fill->ParentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  const std::optional<Vector2> local = track->ScreenPointToLocalPoint(data.position, data.PressEventCamera());
  if (!local) return;
  const Rect rect = track->GetRect();
  const int axis = Axis();
  const float length = axis == 0 ? rect.width : rect.height;
  if (length <= 0) return;
  // The position is measured from the track's low edge: with rect.x = -100, width 200 and a local
  // x of 50, n is 0.75, and 0.25 is passed on when reversed. Positions beyond the ends stop at 0
  // or 1.
  const float n = std::clamp((AxisOf(*local, axis) - (axis == 0 ? rect.x : rect.y)) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The base class gets the press even when the slider is not interactable; just the value change
  // is held back.
  Selectable::OnPointerDown(data);
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  // Checked again on every drag event, since the slider may be disabled while the pointer is still
  // down.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

}  // namespace engine
