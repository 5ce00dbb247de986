#pragma once

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/singleton.h"

namespace tapline {

// The selected items' template objects preloaded before a song, so the song's load need not fetch them.
class CustomObjectCacheManager : public Singleton<CustomObjectCacheManager> {
 public:
  // The in-use note theme's object; none when not preloaded.
  engine::Ref<engine::GameObject> noteTheme;

  static void Describe(engine::TypeBuilder<CustomObjectCacheManager>& type) {
    type.Field("noteTheme", &CustomObjectCacheManager::noteTheme);
  }
};

}  // namespace tapline
