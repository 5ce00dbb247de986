#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/render/renderer.h"

namespace engine {

void SpriteRenderer::SetSprite(Sprite* sprite) {
  sprite_ = sprite;
  if (IsActiveAndEnabled()) DecodeShownAhead();
}

void SpriteRenderer::OnEnable() {
  Drawable::OnEnable();
  DecodeShownAhead();
}

void SpriteRenderer::DecodeShownAhead() const {
  if (const Sprite* shown = sprite_.Get()) Renderer::DecodeAheadOfFirstFrame(shown->GetTexture());
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
  type.Inherit<Drawable>()
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_)
      .Field("tiles", &SpriteRenderer::tiles_)
      .Field("mirrorTiles", &SpriteRenderer::mirrorTiles_);
}

std::array<Vector3, 3> SpriteRenderer::WorldCorners() const {
  const Bounds b = sprite_->FrameBounds();
  // The frame's box reaches from the pivot; the row's is the tiles' widths from the same pivot.
  Vector3 lo = b.Min(), hi = b.Max();
  lo.x *= static_cast<float>(Tiles());
  hi.x *= static_cast<float>(Tiles());
  const float left = flipX_ ? -lo.x : lo.x, right = flipX_ ? -hi.x : hi.x;
  const float bottom = flipY_ ? -lo.y : lo.y, top = flipY_ ? -hi.y : hi.y;
  const Transform* t = GetTransform();
  return {t->TransformPoint({left, bottom, 0}), t->TransformPoint({right, bottom, 0}),
          t->TransformPoint({left, top, 0})};
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite_) return {GetTransform()->Position(), {}};
  const auto [ll, lr, ul] = WorldCorners();
  const Vector3 corners[] = {ll, lr, ul, lr + ul - ll};
  return Bounds::Around(corners);
}

void SpriteRenderer::Submit(const RenderView& view, DrawList& out) const {
  const Sprite* sprite = sprite_.Get();
  // A sprite whose texture is gone draws nothing (a null texture would mean a solid rectangle).
  if (!sprite || !sprite->GetTexture() || !view.camera) return;
  const Material* material = SharedMaterial();
  DrawItem item;
  // A main texture on the material (a video's picture) is drawn whole in the sprite's place.
  if (Texture* picture = material->MainTexture()) {
    item.texture = picture;
  } else {
    item.texture = sprite->GetTexture();
    item.source = sprite->FrameRect();
    if (sprite->Trim()) item.texels = sprite->TextureRect();
  }
  item.color = Modulate(color_, material->Tint());
  item.flash = material->Flash();
  item.key = Key();
  const auto [ll, lr, ul] = WorldCorners();
  const Camera& camera = *view.camera;
  const int tiles = Tiles();
  const Vector3 step = (lr - ll) / static_cast<float>(tiles);
  const auto along = [&step](Vector3 from, int i) { return from + step * static_cast<float>(i); };
  for (int i = 0; i < tiles; ++i) {
    // The row's last corner as it is, so one tile lands exactly where a plain sprite does.
    const Vector2 left = camera.WorldToScreenPoint(along(ll, i)).XY(),
                  right = camera.WorldToScreenPoint(i + 1 == tiles ? lr : along(ll, i + 1)).XY(),
                  top = camera.WorldToScreenPoint(along(ul, i)).XY();
    if (mirrorTiles_ && i % 2 == 1)  // its texture's left edge on the tile's right
      item.SetQuad(right, left, top + right - left);
    else
      item.SetQuad(left, right, top);
    if (item.Extent().Overlaps(view.Area())) AddMasked(item, view, out);
  }
}

void SpriteRenderer::AddMasked(const DrawItem& item, const RenderView& view, DrawList& out) const {
  if (maskInteraction_ == SpriteMaskInteraction::None) {
    out.Add(item);
    return;
  }
  const auto& cells =
      maskInteraction_ == SpriteMaskInteraction::VisibleInsideMask ? view.insideMasks : view.outsideMasks;
  const Rect extent = item.Extent();
  for (const Rect& cell : cells) {
    if (!cell.Overlaps(extent)) continue;
    DrawItem part = item;
    part.clip = cell;
    out.Add(std::move(part));
  }
}

}  // namespace engine
