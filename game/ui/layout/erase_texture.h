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

// A scratch-off layer on a world sprite with a 2D collider: while a finger (or the mouse button) is held
// on it, the pixels under a round brush become transparent, on a private copy of the sprite's texture.
// Once more than `transparentThreshold` of the pixels visible at start are gone, every erase that removes
// pixels fires `onComplete`. A sprite whose texture refuses pixel access stays as it is (logged).
class EraseTexture : public engine::Component {
 public:
  int brushRadius = 10;  // texture pixels
  engine::Vector3 offsetTouch;
  engine::Ref<engine::Transform> circleTransform;  // follows the finger, on the sprite or not
  float transparentThreshold = 0.9f;
  engine::Ref<LogicTrigger> onComplete;

  EraseTexture() = default;
  // Copies start without the private texture; they make their own at start.
  EraseTexture(const EraseTexture& other);

  void Start() override;
  void Update() override;

  // Erases the brush circle around texture pixel (cx, cy), rim included; uploads only on change.
  void EraseAt(int cx, int cy);

  int ErasedPixelCount() const { return erasedPixelCount; }
  int OpaquePixelCount() const { return opaquePixelCount; }
  engine::Texture2D* ErasableTexture() const { return erasableTexture.get(); }

  static void Describe(engine::TypeBuilder<EraseTexture>& type);

 private:
  SpriteBrush brush;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::unique_ptr<engine::Texture2D> erasableTexture;
  std::unique_ptr<engine::Sprite> erasableSprite;
  std::vector<uint8_t> erasedPixels;  // by y * width + x: transparent from the start, or erased
  int opaquePixelCount = 0;
  int erasedPixelCount = 0;
};

}  // namespace tapline
