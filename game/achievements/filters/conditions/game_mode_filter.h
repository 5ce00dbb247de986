#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_keyword_filter.h"
#include "game/core/game_mode.h"

namespace tapline {

// A play in the mode, or, with `playedInMode` false, in any other mode. The mode is the record's own
// answer, so a two-player record always reports its mode.
class GameModeFilter : public BaseAchievementFilter, public IKeywordFilter {
 public:
  GameMode gameMode = GameMode::FreePlay;
  bool playedInMode = true;

  GameMode Mode() const { return gameMode; }
  bool PlayedInMode() const { return playedInMode; }

  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // Every "~mode~" becomes the mode's name in green.
  std::string ReplaceKeywords(const std::string& text) const override;

  // The mode as the player reads it; "" for a value outside the enum.
  static std::string DisplayName(GameMode mode);

  static void Describe(engine::RecordBuilder<GameModeFilter>& r);
};

}  // namespace tapline
