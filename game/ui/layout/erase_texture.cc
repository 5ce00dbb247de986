#include "game/ui/layout/erase_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"

namespace tapline {

EraseTexture::EraseTexture(const EraseTexture& other)
    : Component(other),
      brushRadius(other.brushRadius),
      offsetTouch(other.offsetTouch),
      circleTransform(other.circleTransform),
      transparentThreshold(other.transparentThreshold),
      onComplete(other.onComplete) {}

void EraseTexture::Start() {
  mainCamera = engine::Camera::Main();
  if (engine::GameObject* holder = engine::GameObject::Find("MapCamera"))
    mapCamera = holder->GetComponent<engine::Camera>();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  const engine::Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
  const engine::Texture2D* source = sprite ? sprite->GetTexture() : nullptr;
  if (!source) {
    engine::Log::Error("EraseTexture on " + ObjectName() + " has no sprite texture to erase");
    return;
  }
  if (!source->IsReadable()) {
    engine::Log::Error("EraseTexture on " + ObjectName() + ": the sprite's texture refuses pixel access");
    return;
  }
  const int width = source->Width(), height = source->Height();
  const std::vector<engine::Color32> pixels = source->GetPixels32();
  erasableTexture = std::make_unique<engine::Texture2D>(width, height, source->Format(),
                                                        source->MipmapCount() > 1 ? -1 : 1);
  erasableTexture->SetPixels32(pixels);
  erasableTexture->Apply();
  const engine::Vector2 pivot = sprite->Pivot();
  erasableSprite = engine::Sprite::Create(erasableTexture.get(),
                                          {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                          {pivot.x / width, pivot.y / height}, sprite->PixelsPerUnit());
  spriteRenderer->SetSprite(erasableSprite.get());

  erasedPixels.assign(pixels.size(), 0);
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i].a == 0)
      erasedPixels[i] = 1;
    else
      ++opaquePixelCount;
  }
}

bool EraseTexture::PressPoint(engine::Vector2& screen) const {
  const int touches = engine::Input::TouchCount();
  const bool touching = touches > 0 && engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended;
  if (!engine::Input::GetMouseButton(0) && !touching) return false;
  screen = touches > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
  return true;
}

void EraseTexture::Update() {
  engine::Vector2 screen;
  if (!erasableTexture || !PressPoint(screen)) return;
  const bool onMap = engine::Layers::LayerToName(GetGameObject()->Layer()) == "Map";
  const engine::Camera* camera = onMap && mapCamera ? mapCamera.Get() : mainCamera.Get();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  engine::Transform* transform = GetTransform();
  if (engine::Transform* marker = circleTransform.Get())
    marker->SetPosition({world.x, world.y, transform->Position().z});

  const engine::Vector2 probe{world.x + offsetTouch.x, world.y + offsetTouch.y};
  const engine::PointHit2D hit = engine::Physics2D::OverlapPoint(probe);
  if (!hit || hit.gameObject.Get() != GetGameObject()) return;

  const engine::Vector3 local = transform->InverseTransformPoint({hit.point.x, hit.point.y, 0});
  const engine::Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
  if (!sprite) return;
  const engine::Vector3 size = sprite->LocalBounds().Size();
  const engine::Vector2 pivot = sprite->Pivot();
  const float w = static_cast<float>(erasableTexture->Width()),
              h = static_cast<float>(erasableTexture->Height());
  // Local units to pixels plus the pivot; the default rounding mode takes halves to the even neighbour.
  const float x = (local.x + size.x * pivot.x / w) * w / size.x;
  const float y = (local.y + size.y * pivot.y / h) * h / size.y;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  EraseAt(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

void EraseTexture::EraseAt(int cx, int cy) {
  if (!erasableTexture) return;
  const int width = erasableTexture->Width(), height = erasableTexture->Height();
  bool changed = false;
  // Offsets that land outside the texture are skipped, so the walk keeps to the part inside it (a huge
  // radius from data costs no more than the texture).
  const int64_t r = brushRadius;
  const int64_t dxFrom = std::max(-r, -static_cast<int64_t>(cx)), dxTo = std::min(r, int64_t{width} - 1 - cx);
  const int64_t dyFrom = std::max(-r, -static_cast<int64_t>(cy)),
                dyTo = std::min(r, int64_t{height} - 1 - cy);
  for (int64_t dx = dxFrom; dx <= dxTo; ++dx) {
    for (int64_t dy = dyFrom; dy <= dyTo; ++dy) {
      if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) > static_cast<float>(brushRadius)) continue;
      const int x = static_cast<int>(cx + dx), y = static_cast<int>(cy + dy);
      uint8_t& erased =
          erasedPixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (erased || erasableTexture->GetPixel32(x, y).a == 0) continue;
      erasableTexture->SetPixel32(x, y, {0, 0, 0, 0});
      erased = 1;
      ++erasedPixelCount;
      changed = true;
    }
  }
  if (!changed) return;
  erasableTexture->Apply();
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
