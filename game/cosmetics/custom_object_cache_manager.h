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
  // The selected player, companion and opponent characters' template objects.
  engine::Ref<engine::GameObject> dorvin;
  engine::Ref<engine::GameObject> selka;
  engine::Ref<engine::GameObject> opponent;
  // The selected play items' template objects.
  engine::Ref<engine::GameObject> countDownStartGame;
  engine::Ref<engine::GameObject> comboText;
  engine::Ref<engine::GameObject> healthBar;
  engine::Ref<engine::GameObject> touchEffect;
  engine::Ref<engine::GameObject> comboTextEachTurn;

  static void Describe(engine::TypeBuilder<CustomObjectCacheManager>& type) {
    type.Field("noteTheme", &CustomObjectCacheManager::noteTheme);
    type.Field("dorvin", &CustomObjectCacheManager::dorvin);
    type.Field("selka", &CustomObjectCacheManager::selka);
    type.Field("opponent", &CustomObjectCacheManager::opponent);
    type.Field("countDownStartGame", &CustomObjectCacheManager::countDownStartGame);
    type.Field("comboText", &CustomObjectCacheManager::comboText);
    type.Field("healthBar", &CustomObjectCacheManager::healthBar);
    type.Field("touchEffect", &CustomObjectCacheManager::touchEffect);
    type.Field("comboTextEachTurn", &CustomObjectCacheManager::comboTextEachTurn);
  }
};

}  // namespace tapline
