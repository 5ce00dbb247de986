/*
 * Moves an object tree to a named layer, honouring exemptions. The checks on the target and the
 * layer name come first, so a refused call leaves the whole tree as it was.
 */
#include "game/core/game_object_extensions.h"

#include <algorithm>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace tapline {
namespace {

bool Listed(const std::vector<engine::Transform*>& exclusions, const engine::Transform* transform) {
  return std::find(exclusions.begin(), exclusions.end(), transform) != exclusions.end();
}

}  // namespace

void GameObjectExtensions::SetLayerRecursively(engine::GameObject* target, std::string_view layerName,
                                               const std::vector<engine::Transform*>* exclusions) {
  if (!target) return;
  if ((exclusions && Listed(*exclusions, target->GetTransform())) || target->CompareTag(kLayerSkipTag))
    return;
  // Looked up only after the target's own exemption, so an exempt target logs no warning even for
  // an unknown name.
  const int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Warning("SetLayerRecursively: no layer is named '" + std::string(layerName) + "'");
    return;
  }
  target->SetLayer(layer);
  // The walk is flat, so skipping one object does not skip those under it.
  for (engine::Transform* transform : target->GetComponentsInChildren<engine::Transform>(true)) {
    engine::GameObject* go = transform->GetGameObject();
    if (!exclusions || (!Listed(*exclusions, transform) && !go->CompareTag(kLayerSkipTag)))
      go->SetLayer(layer);
  }
}

}  // namespace tapline
