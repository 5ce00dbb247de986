#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {

enum class MovementType {
  Unrestricted,  // the content goes anywhere
  Elastic,       // past the edges it stretches and springs back
  Clamped,       // it stops at the edges
};

// Scrolls its content (a child of the viewport) by dragging: the content follows the pointer, keeps
// moving with decelerating velocity when let go (inertia), and an elastic one springs back within the
// viewport. Moves are in real time, so menus scroll while the game is paused. Normalized positions are 0
// at the left/bottom and 1 at the right/top. onValueChanged runs with the normalized position in the
// frame's LateUpdate whenever the content or the view moved or changed size.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() = default;
  // Copies the settings, not the motion.
  ScrollRect(const ScrollRect& other);

  EventList<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // Null: its own rect.
  RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* ViewRect() const;
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic spring takes, about.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The part of the velocity left after one second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }
  Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* scrollbar);
  Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* scrollbar);

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() { return NormalizedAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
  float VerticalNormalizedPosition() { return NormalizedAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // A positive y scrolls towards the top of the content.
  void OnScroll(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<ScrollRect>& type);

 private:
  struct Box {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    bool operator==(const Box&) const = default;
  };

  void UpdateBounds();
  // How far the content must move back inside the view after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedAxis(int axis);
  void SetNormalizedAxis(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void ListenToScrollbars();
  void StopListeningToScrollbars();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Ref<Scrollbar> verticalScrollbar_;
  Ref<Scrollbar> horizontalScrollbar_;

  Box viewBounds_;
  Box contentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  bool hasPrevious_ = false;
  Vector2 previousPosition_;
  Box previousView_;
  Box previousContent_;
  int verticalListener_ = 0;
  int horizontalListener_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::MovementType> {
  static constexpr engine::EnumName<engine::MovementType> kNames[] = {
      {engine::MovementType::Unrestricted, "Unrestricted"},
      {engine::MovementType::Elastic, "Elastic"},
      {engine::MovementType::Clamped, "Clamped"}};
};
