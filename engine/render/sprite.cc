#include "engine/render/sprite.h"

namespace engine {

namespace {
Rect WholeRect(const Texture* texture) {
  return texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                 : Rect();
}
}  // namespace

Sprite::Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit) {
  rect_ = texture ? rect.Intersect(WholeRect(texture)) : rect;
  if (texture) SetName(texture->Name());
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  return std::unique_ptr<Sprite>(new Sprite(texture, rect, pivot, pixelsPerUnit));
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture) {
  return Create(texture, WholeRect(texture), {0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::Owning(std::unique_ptr<Texture2D> texture, float pixelsPerUnit) {
  Texture2D* raw = texture.get();
  auto sprite = Create(raw, WholeRect(raw), {0.5f, 0.5f}, pixelsPerUnit);
  sprite->ownedTexture_ = std::move(texture);
  return sprite;
}

Bounds Sprite::LocalBounds() const {
  const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0);
  return {{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0}, size * 0.5f};
}

}  // namespace engine
