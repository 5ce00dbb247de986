#pragma once

#include <array>

#include "engine/render/bounds.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"

namespace engine {

// Draws a sprite at its transform: texels × colour × the material's tint, plus the material's flash.
// Flips mirror the sprite about its pivot.
class SpriteRenderer : public Drawable {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite);
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  // A picture that repeats along its width is kept as one tile and drawn `tiles` times side by side,
  // every other tile mirrored when `mirrorTiles` (a picture symmetric about its middle kept as its left
  // half): one device copy of the tile, not of the whole row. The pivot, the flips and the bounds are
  // those of the whole row. Counts below 1 draw one tile.
  int Tiles() const { return tiles_ < 1 ? 1 : tiles_; }
  void SetTiles(int tiles) { tiles_ = tiles; }
  bool MirrorTiles() const { return mirrorTiles_; }
  void SetMirrorTiles(bool mirror) { mirrorTiles_ = mirror; }
  SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

  // The world-space box around the placed sprite (its whole frame when trimmed); a point at the position
  // when there is no sprite.
  Bounds WorldBounds() const;

  void Submit(const RenderView& view, DrawList& out) const override;
  void OnEnable() override;

 private:
  // Before the first frame, the shown picture starts decoding (Renderer::DecodeAheadOfFirstFrame).
  void DecodeShownAhead() const;
  // World positions of the whole row's lower-left, lower-right and upper-left corners.
  std::array<Vector3, 3> WorldCorners() const;
  // Adds one placed item, cut to the mask cells it shows in when it interacts with masks.
  void AddMasked(const DrawItem& item, const RenderView& view, DrawList& out) const;

  Ref<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int tiles_ = 1;
  bool mirrorTiles_ = false;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
