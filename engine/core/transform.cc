/*
 * Derives world placement by walking the parent links, and edits the hierarchy those links form.
 * Only local values are stored: world getters compose them up the chain, and world setters convert
 * back through the parent. Siblings are the parent's children or, without a parent, the scene's
 * roots, and both SetParent and SetSiblingIndex take the transform out of its list before
 * inserting it again.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform::Transform() {
  isBehaviour_ = false;
}

// A copied transform keeps its placement; the hierarchy links are rebuilt by Instantiate.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
  isBehaviour_ = false;
}

Vector3 Transform::LocalEulerAngles() const {
  return localRotation_.EulerAngles();
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localRotation_ = Quaternion::Euler(degrees);
}

// Each level scales, then rotates, then moves, from this transform up to the root. Without
// rotation, x = 1 under scale 2 and position 5 becomes 7; a parent of scale 3 at the origin makes
// it 21.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
}

// Undoes TransformPoint in reverse: the recursion strips the outermost ancestor first, then this
// level takes off position, rotation and scale. With scale 2 and position 5, x = 7 gives back 1.
// An axis of scale 0 has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  Quaternion q = localRotation_;
  // Quaternion products depend on order, so each ancestor's rotation goes on the left.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

// Multiplies axis by axis and leaves rotations out, so below a rotated parent with uneven scale it
// is only an approximation.
Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

std::vector<Transform*>& Transform::SiblingList() {
  return parent_ ? parent_->children_ : GetGameObject()->GetScene()->roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A parent inside our own subtree would make a cycle; refuse it like a bad argument.
  if (parent && parent->IsChildOf(this)) return;
  GameObject* go = GetGameObject();
  // World values come from the parent chain, so they must be read before parent_ changes.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();

  // SiblingList follows parent_, so the old list has to be fetched before the new parent is set.
  auto& oldList = SiblingList();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
  parent_ = parent;
  if (parent) {
    // Objects follow their parent into its scene (kept across loads, or the template store).
    Scene* scene = parent->GetGameObject()->GetScene();
    std::vector<GameObject*> subtree;
    go->Walk(true, [&](const GameObject& o) {
      subtree.push_back(const_cast<GameObject*>(&o));
      return true;
    });
    for (GameObject* o : subtree) o->scene_ = scene;
  }
  // Without a parent this is the root list of the scene the object is already in, since only a new
  // parent changes scene_.
  SiblingList().push_back(this);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
    // World scale 6 under a parent of scale 3 becomes local 2. Where the parent's scale is 0, the
    // world value is kept as the local one.
    auto safeDiv = [](float v, float s) { return s == 0 ? v : v / s; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // A root counts as having an active parent, so only its own state decides.
  go->RefreshActiveInHierarchy(parent_ ? parent_->GetGameObject()->ActiveInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

// Takes one name per step and the first child that bears it, without going back to try a later
// sibling of the same name. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->GetGameObject()->Name() == part) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts places among the other siblings, because this one is removed before the clamp:
// with four siblings, 9 becomes 3, the last place. SetAsLastSibling relies on that clamp, as the
// size it passes still includes this transform.
void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

}  // namespace engine
