/*
 * Fills a panel with one row per song of a character and shows it. Show rebuilds the icon and rows
 * when the index differs from charId and otherwise just reveals what is there, so stars and ad
 * counts date from the last build. Songs are looked up through the level controller, and BuildRows
 * leaves out those it cannot find. Start publishes the panel through ins.
 */
#include "game/menus/home/character_detail_ui.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_object_extensions.h"
#include "game/core/game_static_store.h"
#include "game/menus/character_test/character_test_song_ui.h"
#include "game/ui/layout/image_util.h"

namespace tapline {

void CharacterDetailUI::Describe(engine::TypeBuilder<CharacterDetailUI>& type) {
  type.Field("icon", &CharacterDetailUI::icon)
      .Field("container", &CharacterDetailUI::container)
      .Field("listSongContainer", &CharacterDetailUI::listSongContainer)
      .Field("songUIPrefab", &CharacterDetailUI::songUIPrefab)
      .Operation("Hide", &CharacterDetailUI::Hide);
}

void CharacterDetailUI::Start() {
  ins = this;
}

void CharacterDetailUI::Show(int index, const CharacterData& character) {
  if (index != charId) {
    charId = index;
    if (engine::UiImage* image = icon.Get()) {
      image->SetSprite(character.characterIcon.Get());
      ImageUtil::FitHeightToSpriteAspect(image);
    }
    BuildRows(character);
  }
  SetShown(container, true);
}

void CharacterDetailUI::BuildRows(const CharacterData& character) {
  engine::Transform* parent = listSongContainer.Get();
  if (!parent) return;
  // Destroy takes effect at the end of the frame, so the children keep their indexes during this
  // loop.
  for (int i = 0; i < parent->ChildCount(); ++i) engine::Destroy(parent->GetChild(i)->GetGameObject());
  const engine::GameObject* prototype = songUIPrefab.Get();
  // Checked after the old rows are given up: a bad template leaves an empty list, not another
  // character's songs.
  if (!prototype || !prototype->GetComponent<CharacterTestSongUI>()) {
    engine::Log::Error(
        "Character test: the song row template is not a character test song row; no songs "
        "are listed");
    return;
  }
  const LevelController* level = LevelController::ins.Get();
  int shown = 0;
  for (const std::string& songId : character.songIds) {
    // Without a level controller each song counts as missing and is logged.
    const SongPtr song = level ? level->GetSong(songId) : nullptr;
    if (!song) {
      engine::Log::Error("Character test: song " + songId + " of " + character.characterID +
                         " is not in the character test's catalogue; it is left out");
      continue;
    }
    auto* row = engine::Instantiate(prototype, parent)->GetComponent<CharacterTestSongUI>();
    row->GetGameObject()->SetActive(true);
    row->SetCurrentCharacter(character);
    // The number rises only for rows built, so with the second of three songs missing the rows
    // read 1 and 2.
    row->SetInfo(std::to_string(++shown), song, GameStaticStore::getHighScoreStar(songId),
                 CharacterTestSongUI::AdsRemaining(*song, character.characterID), false,
                 CharacterTestSongUI::IsUnlockedFor(*song, character.characterID),
                 CharacterTestSongUI::AdsNeeded(*song), nullptr);
  }
}

void CharacterDetailUI::Hide() {
  SetShown(container, false);
}

}  // namespace tapline
