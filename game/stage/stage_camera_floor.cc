/*
 * Recomputes the camera's position in each late update from the rest point, the view's size and
 * the box around the shown characters. The x and y never build on the previous frame's result, so
 * corrections don't pile up; only z is carried over. Without a carrier, a map or a shown
 * character, the floor rule alone decides.
 */
#include "game/stage/stage_camera_floor.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The lowest and highest corner of what the stage's shown characters draw; none without one.
struct Extent {
  engine::Vector3 min, max;
};

void Include(std::optional<Extent>& extent, const Character* character) {
  // Hidden characters and renderers without a sprite are left out so that they can't stretch the
  // box. A character listed twice changes nothing, because minimum and maximum ignore repeats.
  if (!character || !character->GetGameObject()->ActiveInHierarchy()) return;
  const engine::SpriteRenderer* sprite = character->spriteRenderer.Get();
  if (!sprite || !sprite->GetGameObject()->ActiveInHierarchy() || !sprite->GetSprite()) return;
  const engine::Bounds bounds = sprite->WorldBounds();
  if (!extent) {
    extent = Extent{bounds.Min(), bounds.Max()};
    return;
  }
  extent->min = {std::min(extent->min.x, bounds.Min().x), std::min(extent->min.y, bounds.Min().y), 0};
  extent->max = {std::max(extent->max.x, bounds.Max().x), std::max(extent->max.y, bounds.Max().y), 0};
}

std::optional<Extent> CharactersExtent(const MapData& map) {
  std::optional<Extent> extent;
  for (const Character* main : {map.myPlayer.Get(), map.opPlayer.Get(), map.selkaPlayer.Get()})
    Include(extent, main);
  for (const auto* side : {&map.myPlayers, &map.opPlayers, &map.selkaPlayers})
    for (const engine::Ref<Character>& character : *side) Include(extent, character.Get());
  return extent;
}

// The point nearest `rest` within [low, high]; their middle when the range is empty.
float Nearest(float rest, float low, float high) {
  return low <= high ? std::clamp(rest, low, high) : (low + high) / 2;
}

}  // namespace

void StageCameraFloor::LateUpdate() {
  const engine::Camera* camera = GetGameObject()->GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Transform* t = GetTransform();
  const engine::Transform* carrier = stage.Get();
  const float halfHeight = camera->OrthographicSize(), halfWidth = halfHeight * camera->Aspect();
  const float design = designHalfHeight * (carrier ? carrier->LossyScale().y : 1.0f);
  engine::Vector3 at = t->Position();
  at.x = restX;
  // With restY 0, a design half height of 5 and a half height of 4, y becomes -1 and the lower
  // edge stays at -5. A half height of 6 would give 1, so the minimum keeps the rest height.
  at.y = std::min(restY, restY - design + halfHeight);
  const MapData* map = carrier ? carrier->GetGameObject()->GetComponentInChildren<MapData>() : nullptr;
  if (const std::optional<Extent> shown = map ? CharactersExtent(*map) : std::nullopt) {
    // For characters spanning -3 to 3 and a half width of 5, any x from -2 to 2 shows them whole.
    at.x = Nearest(at.x, shown->max.x - halfWidth, shown->min.x + halfWidth);
    // The highest camera y that keeps the margin: feet at -4, half height 5 and clearBelow 0.1
    // give 0, whose lower edge at -5 lies 1 below the feet, a tenth of the view's 10.
    const float feetHigh = shown->min.y + halfHeight * (1 - 2 * clearBelow);
    // When the range is empty, Nearest returns a middle above feetHigh; the outer minimum brings
    // it back down so the feet keep their margin.
    at.y = std::min(Nearest(at.y, shown->max.y - halfHeight, feetHigh), feetHigh);
  }
  t->SetPosition(at);
}

}  // namespace tapline
