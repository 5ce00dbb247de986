#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

// A scroll position 0..1 shown by a handle whose length is `size` of the track (the handle's parent);
// dragging the handle sets the value. onValueChanged runs on each change, with the new value.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  EventList<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);
  BarDirection Direction() const { return direction_; }
  void SetDirection(BarDirection direction);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

  void OnEnable() override;
  static void Describe(TypeBuilder<Scrollbar>& type);

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  // The pointer along the track as the handle's centre would follow it.
  std::optional<float> PointerOnTrack(const PointerEventData& data);

  Ref<RectTransform> handleRect_;
  BarDirection direction_ = BarDirection::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  float grabOffset_ = 0;  // from the pointer to the handle's centre, while dragging
};

}  // namespace engine
