#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/rect.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

// How a sprite renderer relates to the sprite masks of the scene.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A rectangular mask: sprites that interact with masks show only inside (or only outside) the union of
// every enabled mask. The rectangle is the sprite's bounds placed by the transform, or without a sprite
// one unit square centred on the position, both scaled by the transform.
class SpriteMask : public Component {
 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }

  // In world units (x, y), rotation ignored.
  Rect WorldRect() const;

 private:
  Ref<Sprite> sprite_;
};

// Splits `area` into clip rects that together cover exactly the part inside (or outside) the union of
// `masks`: the grid of every mask edge, with neighbouring cells of a row merged.
std::vector<Rect> MaskClipRects(std::span<const Rect> masks, Rect area, bool inside);

}  // namespace engine
