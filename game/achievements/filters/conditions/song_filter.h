#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"
#include "game/catalogue/song.h"

namespace tapline {

// A play of one song of the current song list, named by id or by place. The song is looked up on every
// call, so the same filter by place can name another song once the game mode changes the list.
class SongFilter : public BaseAchievementFilter, public IAvatarFilter, public IKeywordFilter {
 public:
  bool targetSpecificSong = false;
  int songIndex = 0;
  std::string songId;

  bool TargetSpecificSong() const { return targetSpecificSong; }
  // By id: the first song with `songId`, or none. By place: the song at `songIndex`; past the end of the
  // list an error is logged and the last song stands in. None for an empty list.
  SongPtr TargetSong() const;

  // With no song: the format with nothing filled in.
  std::string Description() const override;
  // False when no song is named.
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // The named song's opponent picture; null with no song.
  engine::Sprite* Icon() const override;
  // "~songName~", "~singer~" and "~week~" of the named song, in that order; with no song the text stays.
  std::string ReplaceKeywords(const std::string& text) const override;

  static void Describe(engine::RecordBuilder<SongFilter>& r);
};

}  // namespace tapline
