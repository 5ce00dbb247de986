#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/logic_trigger.h"
#include "game/ui/layout/sprite_brush.h"

namespace tapline {

// A stage picture the player reveals by rubbing it: at start its sprite is swapped for a fully transparent
// copy, and while a finger (or the mouse button) is held on its 2D collider the pixels within the brush
// get their own opacity back. Every stroke that reveals something and leaves more than `fillThreshold` of
// the picture's visible pixels showing fires `onComplete`. A sprite whose texture refuses pixel access, or
// that shows only part of its texture, stays as it is (logged).
class FillTexture : public engine::Component {
 public:
  int brushRadius = 10;  // texture pixels
  engine::Vector3 offsetTouch;
  engine::Ref<engine::Transform> circleTransform;  // follows the finger, on the picture or not
  float fillThreshold = 0.9f;
  engine::Ref<LogicTrigger> onComplete;

  FillTexture() = default;
  // Copies start without the working texture; they make their own at start.
  FillTexture(const FillTexture& other);

  void Start() override;
  void Update() override;

  // Reveals the brush circle around texture pixel (x, y), rim included; uploads and checks the share only
  // when something was revealed.
  void PaintAt(int x, int y);

  engine::Texture2D* PaintTexture() const { return paintTexture.get(); }
  bool IsRevealed(int x, int y) const;

  static void Describe(engine::TypeBuilder<FillTexture>& type);

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }

  SpriteBrush brush;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::unique_ptr<engine::Texture2D> paintTexture;
  std::unique_ptr<engine::Sprite> paintSprite;
  int width = 0, height = 0;
  // By y * width + x: the pixel's alpha in the sprite's own texture, and whether it shows (or has nothing
  // to show).
  std::vector<uint8_t> sourceAlpha;
  std::vector<bool> revealed;
};

}  // namespace tapline
