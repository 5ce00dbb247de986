#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/stage/character_data.h"

namespace tapline {

// One character of the character test list: its icon, and either the lock (a rewarded ad opens it) or the
// button to its songs.
class CharacterItemUI : public engine::Component {
 public:
  // The character's index in the character list.
  int id = 0;
  engine::Ref<engine::UiImage> icon;
  CharacterData data;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::GameObject> btnDetail;

  static void Describe(engine::TypeBuilder<CharacterItemUI>& type);

  // Stores the character unlocked together with its first song, as the first opening and an ad do.
  static void StoreUnlocked(const CharacterData& character);

  void SetInfo(int index, const CharacterData& character);
  // A rewarded ad; once watched the character opens with its first song.
  void UnlockCharacter();
  // The character test plays with this character; its songs are shown.
  void ShowCharacterDetail();

 private:
  void ShowUnlocked(bool unlocked);
};

}  // namespace tapline
