/*
 * Moves a content rect inside a view rect and keeps scrollbars and listeners informed. Drags, the
 * wheel, scrollbar events and the normalized setters write the content's anchored position as they
 * arrive; LateUpdate then adds the spring or the glide, measures the drag speed and reports what
 * changed since the last recorded frame. The steps share two cached boxes, both in the view's
 * local space, so UpdateBounds has to run before CalculateOffset or other arithmetic on them.
 * Scrollbars feed back through SetNormalizedAxis, and are themselves updated without notification
 * so that the two do not drive each other.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {

namespace {

// Repeated multiplication only brings a speed near zero, so LateUpdate needs this cut-off to stop
// moving the content.
constexpr float kStopSpeed = 1;  // units per second below which motion ends

// Critically damped spring towards `target` (the usual game-programming smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the elasticity is 0; the spring then reaches its target almost at
  // once.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // No overshoot.
  if ((target - current > 0) == (output > target)) {
    // Reached when the step crossed the target or landed on it; leftover velocity would carry the
    // content out again next frame.
    output = target;
    velocity = 0;
  }
  return output;
}

// How far a drag past the edge shows: less and less of the overstretch, never more than the view.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // With a view of 100, a pull of 100 shows as (1 - 1 / 1.55) * 100 = 35.5, with the sign of the
  // pull.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Listener ids stay 0 in the copy: the source's subscriptions capture the source's `this`, and the
// copy makes its own in OnEnable.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      onValueChanged(other.onValueChanged),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_),
      verticalScrollbar_(other.verticalScrollbar_),
      horizontalScrollbar_(other.horizontalScrollbar_) {}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Operation<float>("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Operation<float>("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Operation("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::ViewRect() const {
  RectTransform* view = viewport_.Get();
  return view ? view : GetComponent<RectTransform>();
}

// The old bar must be left before the reference changes, because StopListeningToScrollbars finds
// the bar through it. Both bars are dropped and joined again; on an inactive component, joining
// waits for OnEnable.
void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
  StopListeningToScrollbars();
  verticalScrollbar_ = scrollbar;
  if (IsActiveAndEnabled()) ListenToScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
  StopListeningToScrollbars();
  horizontalScrollbar_ = scrollbar;
  if (IsActiveAndEnabled()) ListenToScrollbars();
}

// Axis 0 is horizontal and 1 vertical, as in the other per-axis code here. The lambdas hold
// `this`, so the ids are kept for OnDisable to remove them.
void ScrollRect::ListenToScrollbars() {
  if (Scrollbar* bar = verticalScrollbar_.Get())
    verticalListener_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(v, 1); });
  if (Scrollbar* bar = horizontalScrollbar_.Get())
    horizontalListener_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(v, 0); });
}

void ScrollRect::StopListeningToScrollbars() {
  if (Scrollbar* bar = verticalScrollbar_.Get()) bar->onValueChanged.RemoveListener(verticalListener_);
  if (Scrollbar* bar = horizontalScrollbar_.Get()) bar->onValueChanged.RemoveListener(horizontalListener_);
  verticalListener_ = horizontalListener_ = 0;
}

void ScrollRect::OnEnable() {
  ListenToScrollbars();
}

void ScrollRect::OnDisable() {
  StopListeningToScrollbars();
  dragging_ = false;
  velocity_ = {};
  // Makes the first LateUpdate after enabling again record the state without raising
  // onValueChanged.
  hasPrevious_ = false;
}

// Without a view the boxes keep their last values. The content box encloses all four corners after
// conversion to view space, so a rotated or scaled content is measured by its extent there.
void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  if (!view) return;
  const Rect v = view->GetRect();
  viewBounds_ = {{v.x, v.y}, {v.XMax(), v.YMax()}};
  RectTransform* content = content_.Get();
  if (!content) {
    contentBounds_ = {};
    return;
  }
  const Transform* space = view->GetTransform();
  // Starts inside out, so the first corner sets both sides.
  Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector2 p = space->InverseTransformPoint(corner).XY();
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its pivot, so it rests against the
  // edge its pivot is on.
  Vector2 size = box.Size();
  Vector2 centre = (box.min + box.max) * 0.5f;
  const Vector2 viewSize = viewBounds_.Size();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = AxisOf(viewSize, axis) - AxisOf(size, axis);
    if (excess <= 0) continue;
    // For a view spanning 0 to 100 and a content of 40 with pivot 1 at the top (60 to 100, centre
    // 80), the excess is 60 and the centre moves by -30 to 50. The box becomes 0 to 100, which
    // counts as in place.
    SetAxis(centre, axis, AxisOf(centre, axis) - excess * (AxisOf(content->Pivot(), axis) - 0.5f));
    SetAxis(size, axis, AxisOf(viewSize, axis));
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Works on the cached boxes, so they must describe the content's present position and `delta` must
// be relative to it. A zero result means that no edge is pulled inside the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal_) {
    // A negative toMin is a gap at the left, a positive toMax one at the right: view min 0 and
    // content min 30 give -30, which moves the content back left. The 0.001 margins keep rounding
    // from counting as a gap.
    const float toMin = viewBounds_.min.x - min.x, toMax = viewBounds_.max.x - max.x;
    if (toMin < -0.001f)
      offset.x = toMin;
    else if (toMax > 0.001f)
      offset.x = toMax;
  }
  if (vertical_) {
    const float toMin = viewBounds_.min.y - min.y, toMax = viewBounds_.max.y - max.y;
    if (toMax > 0.001f)
      offset.y = toMax;
    else if (toMin < -0.001f)
      offset.y = toMin;
  }
  return offset;
}

// The content must be set; callers check it. An axis that is switched off keeps its current
// coordinate, whatever was asked.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  const Vector2 current = content->AnchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  // LateUpdate compares and reports the boxes after this call, so they have to follow the move.
  UpdateBounds();
}

float ScrollRect::NormalizedAxis(int axis) {
  UpdateBounds();
  const float content = AxisOf(contentBounds_.Size(), axis), view = AxisOf(viewBounds_.Size(), axis);
  const float viewMin = AxisOf(viewBounds_.min, axis), contentMin = AxisOf(contentBounds_.min, axis);
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (content <= view) return viewMin > contentMin ? 1.0f : 0.0f;
  // With a content of 300, a view of 100 and the content starting 50 before the view, this is 50 /
  // 200 = 0.25. During an elastic pull it can leave 0..1.
  return (viewMin - contentMin) / (content - view);
}

// The inverse of NormalizedAxis: 0.25 with 200 hidden puts the content's lower edge 50 before the
// view's. The value is not clamped here, so one outside 0..1 places the content past an edge.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  const float hidden = AxisOf(contentBounds_.Size(), axis) - AxisOf(viewBounds_.Size(), axis);
  const float contentMin = AxisOf(viewBounds_.min, axis) - value * hidden;
  Vector2 position = content->AnchoredPosition();
  // Shifts the anchored position by the distance the box has to travel, so anchors and pivot need
  // no handling of their own.
  const float target = AxisOf(position, axis) + contentMin - AxisOf(contentBounds_.min, axis);
  if (std::fabs(AxisOf(position, axis) - target) <= 0.01f) return;
  SetAxis(position, axis, target);
  content->SetAnchoredPosition(position);
  // Otherwise a running glide would carry the content away from the position just set.
  SetAxis(velocity_, axis, 0);
  UpdateBounds();
}

Vector2 ScrollRect::NormalizedPosition() {
  return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedAxis(position.x, 0);
  SetNormalizedAxis(position.y, 1);
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
    if (!bar) continue;
    const float content = AxisOf(contentBounds_.Size(), axis);
    // Pulling past an edge shortens the handle: a view of 100 on a content of 400 gives 0.25, and
    // 0.2 when pulled 20 too far.
    const float visible = AxisOf(viewBounds_.Size(), axis) - std::fabs(AxisOf(offset, axis));
    bar->SetSize(content > 0 ? std::clamp(visible / content, 0.0f, 1.0f) : 1.0f);
    // A notifying call would come back through the listener into SetNormalizedAxis, which can move
    // the content and clear its velocity.
    bar->SetValueWithoutNotify(NormalizedAxis(axis));
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
  velocity_ = {};
}

// Records where pointer and content began. If a check fails, dragging_ is not set here, and OnDrag
// ignores moves while it is false.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* content = content_.Get();
  RectTransform* view = ViewRect();
  if (!IsActiveAndEnabled() || !content || !view) return;
  const std::optional<Vector2> local = view->ScreenPointToLocalPoint(data.position, data.PressEventCamera());
  if (!local) return;
  UpdateBounds();
  pointerStart_ = *local;
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* content = content_.Get();
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  const std::optional<Vector2> local =
      ViewRect()->ScreenPointToLocalPoint(data.position, data.PressEventCamera());
  if (!local) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so edge corrections do not add
  // up and the content meets the pointer again on the way back.
  Vector2 position = contentStart_ + (*local - pointerStart_);
  // The boxes describe the content where it is now, hence the difference from its current
  // position.
  const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  // The full correction has put the content at the edge; part of the pull is now given back.
  // Wanting 100 too far in a view of 100 gives an offset of -100, and the content ends 35.5 past
  // the edge.
  if (movementType_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (AxisOf(offset, axis) != 0)
        SetAxis(position, axis,
                AxisOf(position, axis) - RubberDelta(AxisOf(offset, axis), AxisOf(viewBounds_.Size(), axis)));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
  // velocity_ stays as LateUpdate measured it, and becomes the glide.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* content = content_.Get();
  if (!IsActiveAndEnabled() || !content) return;
  UpdateBounds();
  // The y sign is flipped because showing more of the top means moving the content down.
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // A list that scrolls on one axis takes the larger wheel movement on it.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
  // Only Clamped is corrected here; an Elastic content may pass the edge and is drawn back by
  // LateUpdate.
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  const float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // A drag owns the position while it lasts, so spring and glide wait for its end. A zero dt is
  // skipped too, as no time has passed.
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float speed = AxisOf(velocity_, axis);
      if (movementType_ == MovementType::Elastic && AxisOf(offset, axis) != 0) {
        // The spring's target is the position plus its offset, which is the edge itself. `speed`
        // goes in and comes out changed, so a fast glide runs on past the edge before turning
        // back.
        SetAxis(position, axis,
                SmoothDamp(AxisOf(position, axis), AxisOf(position, axis) + AxisOf(offset, axis), speed,
                           elasticity_, dt));
      } else if (inertia_) {
        // The rate is per second, so the power makes the slowdown independent of frame rate: two
        // half-second steps at 0.135 leave 0.367 * 0.367 = 0.135.
        speed *= std::pow(decelerationRate_, dt);
        SetAxis(position, axis, AxisOf(position, axis) + speed * dt);
      } else {
        speed = 0;
      }
      SetAxis(velocity_, axis, std::fabs(speed) < kStopSpeed ? 0 : speed);
    }
    if (movementType_ == MovementType::Clamped) {
      offset = CalculateOffset(position - content->AnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  const Vector2 position = content->AnchoredPosition();
  // Moves the velocity part of the way to the measured speed, a fifth at dt = 0.02, which evens
  // out jerky input. Holding still measures 0 and wears the velocity down, so a pause before
  // release means little glide. The cap of 1 prevents overshoot on long frames.
  if (dragging_ && inertia_ && dt > 0) {
    const Vector2 measured = (position - previousPosition_) / dt;
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
  }
  const bool changed =
      position != previousPosition_ || viewBounds_ != previousView_ || contentBounds_ != previousContent_;
  if (hasPrevious_ && !changed) return;
  // The first frame only takes note of where things are.
  const bool report = hasPrevious_;
  // The state is stored before the listeners run, so a move made by one of them shows up as a
  // change in the next frame.
  hasPrevious_ = true;
  previousPosition_ = position;
  previousView_ = viewBounds_;
  previousContent_ = contentBounds_;
  UpdateScrollbars(offset);
  if (report) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
