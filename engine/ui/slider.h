#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

namespace engine {

// Which way a slider or scrollbar grows from its start.
enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int BarAxis(BarDirection d) {
  return d == BarDirection::LeftToRight || d == BarDirection::RightToLeft ? 0 : 1;
}
inline bool BarReversed(BarDirection d) {
  return d == BarDirection::RightToLeft || d == BarDirection::TopToBottom;
}

// A value between min and max, set by pressing or dragging along its track (the handle's or the fill's
// parent rect, else its own). The fill spans from the start to the value (a filled image gets the
// fill amount instead), the handle sits at the value. onValueChanged runs on each change, with the new
// value; releasing the pointer is a pointer-up like any selectable's.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  EventList<float> onValueChanged;

  float Value() const { return value_; }
  // Kept within min and max (and whole when asked).
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  float MinValue() const { return minValue_; }
  void SetMinValue(float min);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  BarDirection Direction() const { return direction_; }
  void SetDirection(BarDirection direction);
  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

  void OnEnable() override;
  static void Describe(TypeBuilder<Slider>& type);

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int Axis() const { return BarAxis(direction_); }
  bool Reversed() const { return BarReversed(direction_); }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  BarDirection direction_ = BarDirection::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::BarDirection> {
  static constexpr engine::EnumName<engine::BarDirection> kNames[] = {
      {engine::BarDirection::LeftToRight, "LeftToRight"},
      {engine::BarDirection::RightToLeft, "RightToLeft"},
      {engine::BarDirection::BottomToTop, "BottomToTop"},
      {engine::BarDirection::TopToBottom, "TopToBottom"}};
};
