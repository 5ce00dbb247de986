#pragma once

#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

// The 9-slice insets of a sprite, in texels in from the edges of its rect: a sliced image keeps these
// parts at their size and stretches the rest.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture placed in the world: its pivot is the point that sits on the transform's
// position, and `pixelsPerUnit` texels make one world unit.
class Sprite : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // `rect` is in texels from the texture's lower-left corner; `pivot` is normalised within it
  // ((0.5, 0.5): the centre). The rect is clamped to the texture; a pixels-per-unit <= 0 becomes the
  // default; the border is kept inside the rect as SetBorder says.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = kDefaultPixelsPerUnit,
                                        SpriteBorder border = {});
  // The whole texture, pivot in the centre.
  static std::unique_ptr<Sprite> Create(Texture2D* texture);
  // A sprite that owns its texture (images loaded as sprites).
  static std::unique_ptr<Sprite> Owning(std::unique_ptr<Texture2D> texture,
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);

  Texture2D* GetTexture() const { return texture_.Get(); }
  const Rect& TextureRect() const { return rect_; }
  // Normalised within the rect.
  Vector2 NormalizedPivot() const { return pivot_; }
  // In texels from the rect's lower-left corner.
  Vector2 Pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // In world units, relative to the pivot, before any transform.
  Bounds LocalBounds() const;
  // A trimmed frame (an atlas frame stored without its clear margins) has its whole box, in texels from
  // the rect's lower-left corner, reaching past the rect: renderers place and size the sprite by that box
  // as if the margins were stored, and read texels from the rect only. None: the rect is the whole frame.
  void SetTrim(Rect frame) { trim_ = frame; }
  const std::optional<Rect>& Trim() const { return trim_; }
  // The whole frame in texels from the texture's lower left: the rect unless trimmed.
  Rect FrameRect() const;
  // LocalBounds of the whole frame.
  Bounds FrameBounds() const;
  const SpriteBorder& Border() const { return border_; }
  // For sprites loaded without one. Negative or non-finite sides count as 0, and the two sides of an axis
  // shrink together to fit inside the rect, so the slices never overlap.
  void SetBorder(SpriteBorder border);

 private:
  Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

  Ref<Texture2D> texture_;
  std::unique_ptr<Texture2D> ownedTexture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  SpriteBorder border_;
  std::optional<Rect> trim_;
};

// The local scale that draws a picture `texels` large at `pixelsPerUnit` over `size` world units under a
// parent of uniform scale `parentScale`; a height of 0 keeps the picture's proportions at that width.
// Scene compositions and the content tools size their sprites through this one rule.
Vector3 ScaleToSize(Vector2 texels, float pixelsPerUnit, Vector2 size, float parentScale = 1);

}  // namespace engine
