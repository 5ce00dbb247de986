/*
 * Derives a widget's size and its Transform's local position from anchors, pivot, size delta and
 * anchored position. UpdatePlacement() writes the position and remembers it in written_; a
 * Transform found elsewhere later was moved from outside, and Adopt() turns that move into a new
 * anchored position. Changes that affect size or anchoring go through ChangeGeometry(), which
 * adopts such moves, applies the change and places the subtree again. World and screen queries
 * first refresh the chain up to the root.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("pivot", &RectTransform::pivot_);
}

RectTransform* RectTransform::Of(const GameObject& object) {
  // The type is final, so its exact type id identifies it without a dynamic_cast.
  for (const auto& c : object.Components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
  // Looks at the direct parent alone; under a plain Transform the parent size counts as zero.
  return parent ? Of(*parent->GetGameObject()) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::Size() const {
  const Vector2 parent = ParentSize();
  // Anchors at 0.25 and 0.75 of a parent 400 wide span 200, so a size delta of 20 gives 220. With
  // the anchors together the size delta is the whole size.
  return {parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  // Local space has its origin at the pivot: 100 wide with pivot 0.5 runs from -50 to 50.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const Rect rect = parent->GetRect();
  // The pivot picks the point between the anchors. In a parent running from -200 to 200 with
  // anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 0.5 gives 0.
  const Vector2 at{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {rect.x + rect.width * at.x, rect.y + rect.height * at.y};
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector2 local = GetTransform()->LocalPosition().XY();
  // Reports an outside move without storing it, which keeps the getter const.
  if (hasWritten_ && local != written_) return local - AnchorReference();
  return anchoredPosition_;
}

void RectTransform::Adopt() {
  // Until the first write the stored anchored position wins over whatever the Transform holds.
  if (!hasWritten_ || GetTransform()->LocalPosition().XY() == written_) return;
  anchoredPosition_ = GetTransform()->LocalPosition().XY() - AnchorReference();
  // anchoredPosition_ is now the truth; left set, the flag would make the next read derive it from
  // the Transform again.
  hasWritten_ = false;
}

void RectTransform::UpdatePlacement() {
  Adopt();
  Transform* t = GetTransform();
  // Anchoring covers x and y; z is carried over as it was.
  Vector3 local = t->LocalPosition();
  const Vector2 placed = AnchorReference() + anchoredPosition_;
  local.x = placed.x;
  local.y = placed.y;
  t->SetLocalPosition(local);
  written_ = placed;
  hasWritten_ = true;
}

void RectTransform::UpdatePlacementChain() {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
  // `chain` holds at least this object, and its last entry is the topmost rect. A canvas there is
  // fitted before the placements, which depend on its size.
  if (Canvas* canvas = chain.back()->GetComponent<Canvas>(); canvas && canvas->Enabled())
    canvas->FitToScreen();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->UpdatePlacement();
}

void RectTransform::CollectTree(std::vector<RectTransform*>& out) {
  out.push_back(this);
  // The walk stops at a child without a RectTransform: rects below it see no parent rect, so their
  // placement does not depend on this one.
  for (Transform* child : GetTransform()->Children())
    if (RectTransform* rect = Of(*child->GetGameObject())) rect->CollectTree(out);
}

template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  std::vector<RectTransform*> tree;
  CollectTree(tree);
  // Outside moves must be converted while the old geometry stands. After change() the anchor
  // references differ, and the same local position would yield a wrong anchored position.
  // Descendants are included because their references follow this rect's size and pivot.
  for (RectTransform* r : tree) r->Adopt();
  change();
  for (RectTransform* r : tree) r->UpdatePlacement();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  ChangeGeometry([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  ChangeGeometry([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
  ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  hasWritten_ = false;  // the new value wins over any earlier move of the Transform
  // Moving this rect changes neither its size nor its pivot, so the children's local positions
  // stay valid and need no walk.
  UpdatePlacement();
}

Vector3 RectTransform::AnchoredPosition3D() const {
  const Vector2 p = AnchoredPosition();
  return {p.x, p.y, GetTransform()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  Transform* t = GetTransform();
  Vector3 local = t->LocalPosition();
  local.z = position.z;
  t->SetLocalPosition(local);
  SetAnchoredPosition(position.XY());
}

void RectTransform::SetSizeDelta(Vector2 size) {
  ChangeGeometry([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::OffsetMin() const {
  const Vector2 p = AnchoredPosition();
  // The lower left corner measured from the lower left anchor; the anchor span cancels out,
  // leaving just the size delta.
  return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
  const Vector2 p = AnchoredPosition();
  return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  ChangeGeometry([&] {
    const Vector2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    // Moves the pivot so that the opposite corner stays put. With pivot 0.5, size delta 100 and
    // position 0, raising the left offset from -50 to -30 gives size delta 80 and position 10, and
    // the right offset is still 50.
    anchoredPosition_ += Vector2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
  });
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  ChangeGeometry([&] {
    const Vector2 change = offset - OffsetMax();
    sizeDelta_ += change;
    // The mirror case, weighted by the pivot itself so that the lower left corner stays.
    anchoredPosition_ += Vector2{change.x * pivot_.x, change.y * pivot_.y};
  });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int a = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Solves Size() for the size delta: a size of 300 over an anchor span of 200 needs 100.
  SetAxis(delta, a, size - AxisOf(ParentSize(), a) * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a)));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  ChangeGeometry([&] {
    const int axis = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool far = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    SetAxis(anchorMin_, axis, anchor);
    SetAxis(anchorMax_, axis, anchor);
    SetAxis(sizeDelta_, axis, size);
    const float pivot = AxisOf(pivot_, axis);
    // The anchored position is the pivot's, so the inset is extended by the part of the size
    // between edge and pivot. Right edge, inset 10, size 100, pivot 0.5: position -60, which puts
    // the right side at -10.
    SetAxis(anchoredPosition_, axis, far ? -inset - size * (1 - pivot) : inset + size * pivot);
  });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  // Lower left, upper left, upper right, lower right.
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
          Vector3{r.XMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  // An ancestor may have moved or been resized since the last placement, so the corners are taken
  // after a refresh.
  UpdatePlacementChain();
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Transform* t = GetTransform();
  for (Vector3& c : corners) c = t->TransformPoint(c);
  return corners;
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera) {
  UpdatePlacementChain();
  const Transform* t = GetTransform();
  const Vector3 origin = t->TransformPoint({0, 0, 0});
  // Left unnormalised: its length appears in both `facing` and the numerator of `distance` and
  // cancels out.
  const Vector3 normal = Cross(t->TransformPoint({1, 0, 0}) - origin, t->TransformPoint({0, 1, 0}) - origin);
  Vector3 from{screen.x, screen.y, 0};
  Vector3 direction{0, 0, 1};
  if (camera) {
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    from = ray.origin;
    direction = ray.direction;
  }
  const float facing = Dot(normal, direction);
  // The line runs along the rect's plane, or a zero scale has flattened the normal; either way
  // there is no single hit point.
  if (std::fabs(facing) < 1e-12f) return std::nullopt;
  const float distance = Dot(origin - from, normal) / facing;
  // The overlay looks along a line through the screen; a camera only sees what is in front of it.
  if (camera && distance < 0) return std::nullopt;
  return t->InverseTransformPoint(from + direction * distance).XY();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) {
  const std::optional<Vector2> local = ScreenPointToLocalPoint(screen, camera);
  if (!local) return false;
  // The conversion above has already refreshed the chain, so this rect is up to date.
  const Rect r = GetRect();
  // Edges count as inside, so a point on the boundary of two rects hits both.
  return local->x >= r.x && local->x <= r.XMax() && local->y >= r.y && local->y <= r.YMax();
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name));
  go->AddComponent<RectTransform>();
  // A null parent leaves the new object without one.
  if (parent) go->GetTransform()->SetParent(parent, false);
  return go;
}

}  // namespace engine
