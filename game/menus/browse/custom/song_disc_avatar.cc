/*
 * Publishes itself on waking and picks a disc picture by searching a song's id for each fragment
 * in turn.
 */
#include "game/menus/browse/custom/song_disc_avatar.h"

namespace tapline {

void SongDiscAvatar::Describe(engine::TypeBuilder<SongDiscAvatar>& type) {
  type.Field("listId", &SongDiscAvatar::listId).Field("listAvatar", &SongDiscAvatar::listAvatar);
}

void SongDiscAvatar::Awake() {
  ins = this;
}

engine::Sprite* SongDiscAvatar::getAvatar(const std::string& songId) const {
  if (listAvatar.empty()) return nullptr;
  // List order decides: with fragments "ab" and "abc", the id "abcd" gets the picture of "ab".
  for (size_t i = 0; i < listId.size(); ++i)
    if (songId.find(listId[i]) != std::string::npos)
      return (i < listAvatar.size() ? listAvatar[i] : listAvatar.front()).Get();
  return listAvatar.front().Get();
}

}  // namespace tapline
