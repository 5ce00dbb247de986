/*
 * Fills the song entries of both the music and the stage list. SetInfo passes the cell's label,
 * the default song's id and the hyphen count to FillSongEntry, which writes the texts, owner, icon
 * and id into the cell. EntryLabel needs no cell, so code that fills cells in its own way can
 * build the same label.
 */
#include "game/menus/browse/custom/song_select_cell.h"

#include <string>

#include "game/menus/home/character_select.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void SongSelectCell::Describe(engine::TypeBuilder<SongSelectCell>& type) {
  type.Inherit<CharacterSelectCell>().Field("text", &SongSelectCell::text);
}

void SongSelectCell::Start() {}

void SongSelectCell::SetInfo(CharacterSelect* owner, const Song& song) {
  FillSongEntry(*this, text.Get(), owner, song, PlayerSelectionStorage::DEFAULT_SONG, kLabelHyphens);
}

std::string SongSelectCell::EntryLabel(const Song& song, int hyphens) {
  // A default entry is named once: its singer and name are one text.
  if (song.songName.empty() || song.songName == song.singer) return song.singer;
  // Singer "A", name "B" and 3 hyphens give the lines "A", "---" and "B".
  return song.singer + "\n" + std::string(hyphens, '-') + "\n" + song.songName;
}

void SongSelectCell::FillSongEntry(CharacterSelectCell& cell, engine::UiText* label, CharacterSelect* owner,
                                   const Song& song, std::string_view defaultId, int hyphens) {
  if (song.id == defaultId) {
    cell.characterDescription = TranslatedToast::Translate("Use default song!");
  } else {
    // Translated first, so braces in the song's name are never read as a placeholder.
    std::string description = TranslatedToast::Translate(
        "The music of song <color=#FF9800>{0}</color> will be used for any other songs!");
    // Replaces the three characters of the first placeholder with the name; a translation without
    // a placeholder is used unchanged.
    if (const size_t slot = description.find("{0}"); slot != std::string::npos)
      description.replace(slot, 3, song.songName);
    cell.characterDescription = std::move(description);
  }
  cell.BGSelect = owner;
  if (engine::UiImage* icon = cell.image.Get()) {
    icon->SetSprite(song.opCharacterIcon.Get());
    ImageUtil::FitHeightToSpriteAspect(icon);
  }
  if (label) label->SetText(EntryLabel(song, hyphens));
  cell.characterModel = song.id;
}

}  // namespace tapline
