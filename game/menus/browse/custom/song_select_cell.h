#pragma once

#include <string>
#include <string_view>

#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/menus/home/character_select_cell.h"

namespace tapline {

// A cell of the music list: a song whose music the next plays use, shown by its opponent's icon and a
// label of singer and name.
class SongSelectCell : public CharacterSelectCell {
 public:
  static constexpr int kLabelHyphens = 9;

  engine::Ref<engine::UiText> text;

  static void Describe(engine::TypeBuilder<SongSelectCell>& type);

  // The owner is set by SetInfo, not looked up.
  void Start() override;
  void SetInfo(CharacterSelect* owner, const Song& song);

  // Fills a song-entry cell of either custom list: the description ("Use default song!" for the default
  // id), the owner, the icon fitted to its sprite, the label (singer, `hyphens` hyphens, name) and the id.
  // Singer, a line of `hyphens` hyphens, name, on three lines; a default entry's one name alone.
  static std::string EntryLabel(const Song& song, int hyphens);
  static void FillSongEntry(CharacterSelectCell& cell, engine::UiText* label, CharacterSelect* owner,
                            const Song& song, std::string_view defaultId, int hyphens);
};

}  // namespace tapline
