/*
 * Start copies the sprite's texture, shows the copy through a new sprite and counts the pixels
 * that can be erased. Update then asks the brush for the touched pixel and passes it to EraseAt,
 * which clears pixels on the copy and checks progress against that count. If no readable texture
 * is found, erasableTexture stays null, and both Update and EraseAt return at once.
 */
#include "game/ui/layout/erase_texture.h"

#include "engine/core/game_object.h"

namespace tapline {

// The unique_ptr members rule out a default copy, so the configured fields are copied by hand; a
// new one must be added here too. The rest keeps its defaults for Start to fill.
EraseTexture::EraseTexture(const EraseTexture& other)
    : Component(other),
      brushRadius(other.brushRadius),
      offsetTouch(other.offsetTouch),
      circleTransform(other.circleTransform),
      transparentThreshold(other.transparentThreshold),
      onComplete(other.onComplete) {}

void EraseTexture::Start() {
  brush.FindCameras();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  const engine::Texture2D* source = SpriteBrush::ReadableTexture(*this, "EraseTexture", spriteRenderer.Get());
  if (!source) return;
  const engine::Sprite* sprite = spriteRenderer->GetSprite();
  const int width = source->Width(), height = source->Height();
  const std::vector<engine::Color32> pixels = source->GetPixels32();
  erasableTexture = std::make_unique<engine::Texture2D>(width, height, source->Format(),
                                                        source->MipmapCount() > 1 ? -1 : 1);
  erasableTexture->SetPixels32(pixels);
  erasableTexture->Apply();
  const engine::Vector2 pivot = sprite->Pivot();
  // The pivot is read in pixels but passed as a share of the size: 64 on a width of 256 becomes
  // 0.25.
  erasableSprite = engine::Sprite::Create(erasableTexture.get(),
                                          {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                          {pivot.x / width, pivot.y / height}, sprite->PixelsPerUnit());
  spriteRenderer->SetSprite(erasableSprite.get());

  erasedPixels.assign(pixels.size(), 0);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Pixels already transparent are marked as erased and left out of the total; a partly
    // transparent one counts as opaque.
    if (pixels[i].a == 0)
      erasedPixels[i] = 1;
    else
      ++opaquePixelCount;
  }
}

void EraseTexture::Update() {
  if (!erasableTexture || !spriteRenderer) return;
  if (const auto pixel = brush.TouchedPixel(*this, *spriteRenderer, offsetTouch, circleTransform.Get()))
    EraseAt(pixel->x, pixel->y);
}

void EraseTexture::EraseAt(int cx, int cy) {
  if (!erasableTexture) return;
  bool changed = false;
  SpriteBrush::ForEachPixel(
      cx, cy, brushRadius, erasableTexture->Width(), erasableTexture->Height(), [&](int x, int y) {
        uint8_t& erased =
            erasedPixels[static_cast<size_t>(y) * static_cast<size_t>(erasableTexture->Width()) +
                         static_cast<size_t>(x)];
        // Brush circles of successive frames overlap, so a pixel must be counted only the first
        // time.
        if (erased || erasableTexture->GetPixel32(x, y).a == 0) return;
        erasableTexture->SetPixel32(x, y, {0, 0, 0, 0});
        erased = 1;
        ++erasedPixelCount;
        changed = true;
      });
  // Past this point at least one pixel counted at start was erased, so the division below never
  // has a zero divisor.
  if (!changed) return;
  erasableTexture->Apply();
  // The comparison is strict: with 1000 opaque pixels and a threshold of 0.9, 900 erased do not
  // fire but 901 do.
  if (static_cast<float>(erasedPixelCount) / static_cast<float>(opaquePixelCount) > transparentThreshold)
    if (LogicTrigger* trigger = onComplete.Get()) trigger->Trigger();
}

void EraseTexture::Describe(engine::TypeBuilder<EraseTexture>& type) {
  type.Field("brushRadius", &EraseTexture::brushRadius)
      .Field("offsetTouch", &EraseTexture::offsetTouch)
      .Field("circleTransform", &EraseTexture::circleTransform)
      .Field("transparentThreshold", &EraseTexture::transparentThreshold)
      .Field("onComplete", &EraseTexture::onComplete);
}

}  // namespace tapline
