/*
 * Takes the cloud route whenever cloudAssetUrl is set, the local one otherwise.
 */
#include "game/cosmetics/custom_object_resource.h"

namespace tapline {

engine::Routine CustomObjectResource::Load() const {
  if (!cloudAssetUrl.empty()) return LoadFromCloud();
  return LoadLocally();
}

}  // namespace tapline
