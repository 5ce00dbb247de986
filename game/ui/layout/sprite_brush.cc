/*
 * Turns a held touch or mouse button into a pixel of the sprite texture under it. FindCameras has
 * to run first, since TouchedPixel finds nothing without a camera. TouchedPixel then goes from
 * screen to world, checks the collider there, and maps the hit through the owner's local space to
 * texture pixels. ReadableTexture is a separate check that logs why a texture cannot be painted.
 */
#include "game/ui/layout/sprite_brush.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"

namespace tapline {

void SpriteBrush::FindCameras() {
  mainCamera = engine::Camera::Main();
  // Without such an object `mapCamera` keeps what it had; while it is empty, TouchedPixel falls
  // back to the main camera.
  if (engine::GameObject* holder = engine::GameObject::Find("MapCamera"))
    mapCamera = holder->GetComponent<engine::Camera>();
}

const engine::Texture2D* SpriteBrush::ReadableTexture(const engine::Component& owner, const char* type,
                                                      const engine::SpriteRenderer* renderer) {
  const engine::Sprite* sprite = renderer ? renderer->GetSprite() : nullptr;
  const engine::Texture2D* texture = sprite ? sprite->GetTexture() : nullptr;
  if (!texture) {
    engine::Log::Error(std::string(type) + " on " + owner.ObjectName() + " has no sprite texture to paint");
    return nullptr;
  }
  if (!texture->IsReadable()) {
    engine::Log::Error(std::string(type) + " on " + owner.ObjectName() +
                       ": the sprite's texture refuses pixel access");
    return nullptr;
  }
  return texture;
}

std::optional<SpriteBrush::Pixel> SpriteBrush::TouchedPixel(engine::Component& owner,
                                                            const engine::SpriteRenderer& renderer,
                                                            engine::Vector3 offset,
                                                            engine::Transform* marker) const {
  const int touches = engine::Input::TouchCount();
  // A first touch that has just ended no longer counts as held, though a pressed mouse button
  // still does.
  const bool touching = touches > 0 && engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended;
  if (!engine::Input::GetMouseButton(0) && !touching) return std::nullopt;
  const engine::Vector2 screen =
      touches > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();

  const bool onMap = engine::Layers::LayerToName(owner.GetGameObject()->Layer()) == "Map";
  const engine::Camera* camera = onMap && mapCamera ? mapCamera.Get() : mainCamera.Get();
  if (!camera) return std::nullopt;
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  engine::Transform* transform = owner.GetTransform();
  if (marker) marker->SetPosition({world.x, world.y, transform->Position().z});

  // The offset shifts only the tested point; the marker above stays at the touch itself.
  const engine::PointHit2D hit = engine::Physics2D::OverlapPoint({world.x + offset.x, world.y + offset.y});
  // Another object's collider at this point blocks the touch, even if the owner lies there too.
  if (!hit || hit.gameObject.Get() != owner.GetGameObject()) return std::nullopt;
  const engine::Sprite* sprite = renderer.GetSprite();
  const engine::Texture2D* texture = sprite ? sprite->GetTexture() : nullptr;
  if (!texture) return std::nullopt;

  const engine::Vector3 local = transform->InverseTransformPoint({hit.point.x, hit.point.y, 0});
  const engine::Vector3 size = sprite->LocalBounds().Size();
  const engine::Vector2 pivot = sprite->Pivot();
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // Local units to pixels plus the pivot; the default rounding mode takes halves to the even neighbour.
  const float x = (local.x + size.x * pivot.x / w) * w / size.x;
  // With size.y 2, h 200, pivot.y 100 and local.y 0.5 this is (0.5 + 1) * 200 / 2 = 150. The
  // bounds are taken to span the whole texture.
  const float y = (local.y + size.y * pivot.y / h) * h / size.y;
  // Zero-sized bounds give infinity or NaN, and converting a float outside int's range is
  // undefined, so both are refused before the casts.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f)
    return std::nullopt;
  // The pixel is not clamped to the texture; ForEachPixel clips the brush around it.
  return Pixel{static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

}  // namespace tapline
