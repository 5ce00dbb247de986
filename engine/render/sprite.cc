/*
 * Builds sprites as rectangles of a texture and turns their texel measures into world units around
 * the pivot. Construction clamps the rect first and fits the border second, since the border is
 * limited by the final rect. The bounds then derive from rect, pivot, pixels per unit and, for a
 * trimmed frame, the frame's box.
 */
#include "engine/render/sprite.h"

#include <cmath>

namespace engine {

namespace {
float Inset(float side) {
  return std::isfinite(side) && side > 0 ? side : 0.0f;
}

// Both insets of one axis, shrunk together when they would not fit in `extent` texels.
void FitInsets(float& low, float& high, float extent) {
  low = Inset(low);
  high = Inset(high);
  if (low + high <= extent) return;
  // Insets 12 and 8 in an extent of 10 give k = 0.5, so 6 and 4; an extent of 0 clears both.
  const float k = extent > 0 ? extent / (low + high) : 0.0f;
  low *= k;
  high *= k;
}

Rect WholeRect(const Texture* texture) {
  return texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                 : Rect();
}
}  // namespace

Sprite::Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit) {
  // Without a texture there is nothing to clamp to, so the rect stays as given.
  rect_ = texture ? rect.Intersect(WholeRect(texture)) : rect;
  if (texture) SetName(texture->Name());
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  std::unique_ptr<Sprite> sprite(new Sprite(texture, rect, pivot, pixelsPerUnit));
  sprite->SetBorder(border);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture) {
  return Create(texture, WholeRect(texture), {0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::Owning(std::unique_ptr<Texture2D> texture, float pixelsPerUnit) {
  // Taken before the move below empties `texture`.
  Texture2D* raw = texture.get();
  auto sprite = Create(raw, WholeRect(raw), {0.5f, 0.5f}, pixelsPerUnit);
  sprite->ownedTexture_ = std::move(texture);
  return sprite;
}

void Sprite::SetBorder(SpriteBorder border) {
  FitInsets(border.left, border.right, rect_.width);
  FitInsets(border.bottom, border.top, rect_.height);
  border_ = border;
}

Bounds Sprite::LocalBounds() const {
  const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0);
  // 200 by 100 texels at 100 per unit with pivot (0.5, 0) make a 2 by 1 box centred on (0, 0.5).
  return {{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0}, size * 0.5f};
}

Rect Sprite::FrameRect() const {
  if (!trim_) return rect_;
  return {rect_.x + trim_->x, rect_.y + trim_->y, trim_->width, trim_->height};
}

Bounds Sprite::FrameBounds() const {
  if (!trim_) return LocalBounds();
  const Vector2 pivot = Pivot();
  const Vector3 size(trim_->width / pixelsPerUnit_, trim_->height / pixelsPerUnit_, 0);
  // The pivot stays relative to the rect, not the frame: a rect 20 wide with pivot 0.5 (10 texels)
  // and a frame from -10, 40 wide, centres at -10 + 20 - 10 = 0.
  const Vector3 centre((trim_->x + trim_->width / 2 - pivot.x) / pixelsPerUnit_,
                       (trim_->y + trim_->height / 2 - pivot.y) / pixelsPerUnit_, 0);
  return {centre, size * 0.5f};
}

Vector3 ScaleToSize(Vector2 texels, float pixelsPerUnit, Vector2 size, float parentScale) {
  if (texels.x <= 0 || texels.y <= 0 || pixelsPerUnit <= 0 || parentScale == 0) return {1, 1, 1};
  const float x = size.x * pixelsPerUnit / (texels.x * parentScale);
  // 200 by 100 texels at 100 per unit over size (4, 0) give x = 2 and the same y, so 4 by 2 units.
  const float y = size.y == 0 ? x : size.y * pixelsPerUnit / (texels.y * parentScale);
  return {x, y, 1};
}

}  // namespace engine
