/*
 * Resolves which song of the level controller's list the filter names, then uses it for matching,
 * the picture and the texts. Description, IsMatch, Icon and ReplaceKeywords each begin with
 * TargetSong, so they share its fallback, and each handles a null song itself. The play is
 * compared by song id, not by place in the list.
 */
#include "game/achievements/filters/conditions/song_filter.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/text/strings.h"
#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/catalogue/level_controller.h"
#include "game/core/text_translation.h"

namespace tapline {

SongPtr SongFilter::TargetSong() const {
  LevelController* level = LevelController::ins.Get();
  // Callers see the same null here as for an id that is not in the list.
  if (!level) return nullptr;
  const std::vector<SongPtr>& songs = level->listSong;
  if (targetSpecificSong) {
    for (const SongPtr& song : songs)
      if (song && song->id == songId) return song;
    return nullptr;
  }
  // The sign is tested before the cast, since a negative int would become a huge size_t. In a list
  // of three, indexes 0 to 2 return here; 3 and -1 are both logged and give the last song.
  if (songIndex >= 0 && static_cast<size_t>(songIndex) < songs.size()) return songs[songIndex];
  engine::Log::Error(
      engine::TextFormat::Format("Song filter {0} has index is out of range{1}", Name(), songIndex));
  return songs.empty() ? nullptr : songs.back();
}

std::string SongFilter::Description() const {
  const SongPtr song = TargetSong();
  return engine::TextFormat::Format(TextTranslation::Translate("Play {0} song"),
                                    song ? song->songName : std::string());
}

bool SongFilter::IsMatch(const IActivityPayload* payload) {
  const SongPtr song = TargetSong();
  if (!song) return false;
  const MatchRecorder* play = FinishedPlay(payload);
  return play && play->songId == song->id;
}

engine::Sprite* SongFilter::Icon() const {
  const SongPtr song = TargetSong();
  return song ? song->opCharacterIcon.Get() : nullptr;
}

std::string SongFilter::ReplaceKeywords(const std::string& text) const {
  const SongPtr song = TargetSong();
  if (!song) return text;
  // Each replacement works on the result of the one before, so a song name containing "~singer~"
  // would have that part filled in as well.
  std::string replaced = engine::Strings::Replace(text, "~songName~", song->songName);
  replaced = engine::Strings::Replace(replaced, "~singer~", song->singer);
  return engine::Strings::Replace(replaced, "~week~", std::to_string(song->week));
}

void SongFilter::Describe(engine::RecordBuilder<SongFilter>& r) {
  r.Field("targetSpecificSong", &SongFilter::targetSpecificSong)
      .Field("songIndex", &SongFilter::songIndex)
      .Field("songId", &SongFilter::songId);
}

}  // namespace tapline
