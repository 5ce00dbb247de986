/*
 * Hides a sprite's picture behind a transparent working copy and gives pixels their opacity back
 * under a brush. Start builds the copy and two per-pixel tables, Update turns a touch into a
 * texture pixel, and PaintAt reveals the circle around it and measures progress. paintTexture
 * doubles as the ready flag: while it is null, after a failed Start for example, the other methods
 * do nothing.
 */
#include "game/stage/effects/fill_texture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tapline {

FillTexture::FillTexture(const FillTexture& other)
    : Component(other),
      brushRadius(other.brushRadius),
      offsetTouch(other.offsetTouch),
      circleTransform(other.circleTransform),
      fillThreshold(other.fillThreshold),
      onComplete(other.onComplete) {}

void FillTexture::Start() {
  brush.FindCameras();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  const engine::Texture2D* source = SpriteBrush::ReadableTexture(*this, "FillTexture", spriteRenderer.Get());
  if (!source) return;
  const engine::Sprite* sprite = spriteRenderer->GetSprite();
  width = source->Width();
  height = source->Height();
  const engine::Rect rect = sprite->TextureRect();
  // Brush positions and the tables are indexed over the whole texture, so a sprite cut from part
  // of it would not line up.
  if (rect.x != 0 || rect.y != 0 || rect.width != static_cast<float>(width) ||
      rect.height != static_cast<float>(height)) {
    engine::Log::Error("FillTexture on " + ObjectName() + ": the sprite must show its whole texture");
    return;
  }
  // The pixels must be copied out before the decoded ones are released below.
  std::vector<engine::Color32> pixels = source->GetPixels32();
  // The picture is not drawn from here on; its file still holds its pixels.
  source->ReleaseDecodedPixels();
  paintTexture = std::make_unique<engine::Texture2D>(width, height, source->Format(),
                                                     source->MipmapCount() > 1 ? -1 : 1);
  // Pivot is in pixels while Create is given a fraction of the size: 128 on a 256 wide texture
  // becomes 0.5.
  const engine::Vector2 pivot = sprite->Pivot();
  paintSprite = engine::Sprite::Create(
      paintTexture.get(), {0, 0, static_cast<float>(width), static_cast<float>(height)},
      {pivot.x / static_cast<float>(width), pivot.y / static_cast<float>(height)}, sprite->PixelsPerUnit());
  spriteRenderer->SetSprite(paintSprite.get());

  sourceAlpha.assign(pixels.size(), 0);
  revealed.assign(pixels.size(), false);
  // The alpha is saved before it is zeroed. Red, green and blue stay in the working texture, so
  // revealing a pixel later needs only its alpha. Pixels with no alpha of their own count as
  // revealed from the start.
  for (size_t i = 0; i < pixels.size(); ++i) {
    sourceAlpha[i] = pixels[i].a;
    revealed[i] = pixels[i].a == 0;
    pixels[i].a = 0;
  }
  paintTexture->SetPixels32(pixels);
  paintTexture->Apply();
}

void FillTexture::Update() {
  if (!paintTexture || !spriteRenderer) return;
  if (const auto pixel = brush.TouchedPixel(*this, *spriteRenderer, offsetTouch, circleTransform.Get()))
    PaintAt(pixel->x, pixel->y);
}

bool FillTexture::IsRevealed(int x, int y) const {
  return paintTexture && x >= 0 && y >= 0 && x < width && y < height && revealed[Index(x, y)];
}

void FillTexture::PaintAt(int x, int y) {
  if (!paintTexture) return;
  bool changed = false;
  SpriteBrush::ForEachPixel(x, y, brushRadius, width, height, [&](int px, int py) {
    const size_t i = Index(px, py);
    // Skipping what already shows keeps changed false when a finger rests on a finished spot,
    // which spares the upload and the full count below.
    if (sourceAlpha[i] == 0 || revealed[i]) return;
    engine::Color32 color = paintTexture->GetPixel32(px, py);
    color.a = sourceAlpha[i];
    paintTexture->SetPixel32(px, py, color);
    revealed[i] = true;
    changed = true;
  });
  if (!changed) return;
  paintTexture->Apply();

  // The total cannot be 0 here, since a change means at least one visible pixel exists.
  int total = 0, shown = 0;
  for (size_t i = 0; i < sourceAlpha.size(); ++i) {
    if (sourceAlpha[i] == 0) continue;
    ++total;
    if (revealed[i]) ++shown;
  }
  const float share = static_cast<float>(shown) / static_cast<float>(total);
  // Strictly more: of 1000 visible pixels at threshold 0.9, 900 do not fire and 901 do. A
  // threshold of 1 can never be passed.
  if (fillThreshold < share)
    if (LogicTrigger* trigger = onComplete.Get()) trigger->Trigger();
}

void FillTexture::Describe(engine::TypeBuilder<FillTexture>& type) {
  type.Field("brushRadius", &FillTexture::brushRadius)
      .Field("offsetTouch", &FillTexture::offsetTouch)
      .Field("circleTransform", &FillTexture::circleTransform)
      .Field("fillThreshold", &FillTexture::fillThreshold)
      .Field("onComplete", &FillTexture::onComplete);
}

}  // namespace tapline
