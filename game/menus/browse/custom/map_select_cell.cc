/*
 * Fills a stage cell through the entry code it shares with the music cell, passing the default
 * map's id and its own hyphen count for the label.
 */
#include "game/menus/browse/custom/map_select_cell.h"

#include "game/menus/browse/custom/song_select_cell.h"
#include "game/storage/player_selection_storage.h"

namespace tapline {

void MapSelectCell::Describe(engine::TypeBuilder<MapSelectCell>& type) {
  type.Inherit<CharacterSelectCell>().Field("text", &MapSelectCell::text);
}

void MapSelectCell::SetInfo(CharacterSelect* owner, const Song& song) {
  SongSelectCell::FillSongEntry(*this, text.Get(), owner, song, PlayerSelectionStorage::DEFAULT_MAP,
                                kLabelHyphens);
}

}  // namespace tapline
