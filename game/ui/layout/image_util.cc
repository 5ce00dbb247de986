#include "game/ui/layout/image_util.h"

#include "engine/core/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform.h"

namespace tapline {
namespace {

// The engine's vector equality: a squared distance below 1e-10.
bool Same(engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 d{a.x - b.x, a.y - b.y};
  return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

void ImageUtil::FitHeightToSpriteAspect(engine::UiImage* image) {
  const engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
  if (!sprite) return;
  const engine::Vector3 size = sprite->LocalBounds().Size();
  // Zero width (a ratio of 0) changes nothing; nor does zero height, whose ratio is no number.
  if (!(size.x > 0) || !(size.y > 0)) return;
  auto* rect = image->GetGameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float width = rect->SizeDelta().x;
  rect->SetSizeDelta({width, width * size.y / size.x});
}

engine::GameObject* ImageUtil::AddChild(const engine::GameObject* source, engine::Vector3 position,
                                        engine::Vector3 scale, engine::Transform* parent,
                                        bool keepWorldPosition) {
  if (!source) return nullptr;
  engine::GameObject* copy = engine::Instantiate(source, engine::Vector3{}, engine::Quaternion::Identity());
  return AttachToParent(copy, position, scale, parent, keepWorldPosition);
}

engine::GameObject* ImageUtil::AttachToParent(engine::GameObject* object, engine::Vector3 position,
                                              engine::Vector3 scale, engine::Transform* parent,
                                              bool keepWorldPosition) {
  if (!object) return nullptr;
  engine::Transform* transform = object->GetTransform();
  transform->SetParent(parent, keepWorldPosition);
  transform->SetLocalScale(scale);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition3D(position);
    if (Same(rect->AnchorMax(), {1, 1}) && Same(rect->AnchorMin(), {0, 0})) rect->SetSizeDelta({0, 0});
  } else {
    transform->SetLocalPosition(position);
  }
  return object;
}

}  // namespace tapline
