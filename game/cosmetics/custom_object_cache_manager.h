#pragma once

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"

namespace tapline {

// The selected items' template objects preloaded before a song, so the song's load need not fetch them.
// The select screens also store an item here when it is put in use.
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

  // Loads the items in use that differ from their defaults into their slots: the characters (player,
  // opponent, companion), then the note theme and the five play items whose switches are on. Each load is
  // stepped across frames, its waits honoured; the last result of a load stays in its slot, and an empty one
  // empties it; a load without a result leaves the slot as it was.
  engine::Routine PreloadAll();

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
