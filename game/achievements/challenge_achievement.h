#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/base_achievement.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_activity.h"
#include "game/core/game_mode.h"

namespace tapline {

// One step of a challenge: an achievement whose filters one won play must all meet. Its pass is kept in
// the challenge storage per challenge and step, never in the achievement storage. The song, difficulty and
// modes say what to play; only the filters judge a play.
class ChallengeAchievement : public BaseAchievement {
 public:
  // Designates the step's song; also fills the placeholders no other filter filled.
  engine::Ref<SongFilter> songFilter;
  DifficultMode difficultMode = DifficultMode::normal;
  // The base modes the step may be played in; none authored means free play.
  std::vector<GameMode> gameModes;

  // The designated song's id; "" (logged) when the step has no song filter or it names no song.
  std::string SongId() const;
  // Never empty: `gameModes`, or free play alone.
  std::vector<GameMode> GameModes() const;
  DifficultMode GetDifficultMode() const { return difficultMode; }
  // Every filter's description, one per line.
  std::string Description() const;

  // A finished song that meets every filter. Each filter is asked with a payload of its own, also after
  // one has failed (counting filters must see every play); no filters pass any finished song. Writes no
  // flag.
  bool IsMatch(const IGameActivity* activity) override;
  // The running play can no longer pass: the first progress filter that says so.
  bool IsBroken(const MatchRecorder& matchRecorder) const;
  // Steps are always listed.
  bool Show() const override { return true; }
  // The text of each progress filter for a running play, one line each; "" without progress filters.
  std::string GetProgressText(const MatchRecorder& matchRecorder) const;
  // "- " and the text of each progress filter, one line each; "" without progress filters.
  std::string GetContextProgressText(const AchievementContext* context) const;

  bool IsPassed(std::string_view challengeId) const;
  bool IsPassedByAds(std::string_view challengeId) const;
  // Passed by a play: passed, and no longer by an ad.
  void MarkPassed(std::string_view challengeId) const;
  // Passed, and by an ad.
  void MarkPassedByAds(std::string_view challengeId) const;

  static void Describe(engine::RecordBuilder<ChallengeAchievement>& r);

 protected:
  // The record's keyword filters, then the song filter.
  std::vector<const IKeywordFilter*> KeyworkFilters() const override;
};

}  // namespace tapline
