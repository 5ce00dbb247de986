#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ranking/leaderboard_source.h"

namespace tapline {

// A game mode's board on the leaderboard service. It caches the board last received in this run (never
// refetched once filled) and keeps the player's best posted score in the preferences under
// BestScoreKey(). A score goes out only when it beats that best and can enter the cached top list.
class GameModeLeaderboard : public ILeaderboardSource {
 public:
  // The size of a full board: below it any score enters.
  static constexpr size_t kTopSize = 100;

  void GetTopPlayers(PlayersLoaded onSuccess, Failed onFailed) override;
  void PostScore(int score, PlayersLoaded onSuccess, Failed onFailed) override;
  // Stable by score, highest first: equal scores keep the service's order.
  std::vector<LeaderboardPlayer> TopPlayers() const override;

  // The service took `score`: its board becomes the cache and the stored best rises to the score. A
  // late answer to an earlier, lower post never lowers it.
  void OnScorePosted(const std::vector<LeaderboardPlayer>& board, int score);

  // "Leaderboard" + the mode's enumeration name.
  static std::string BestScoreKey(tapline::GameMode mode);

 private:
  float LowestTopScore() const;
  bool QualifiesForTop(int score) const;

  std::vector<LeaderboardPlayer> players_;
  // Lets an answer that arrives after the source is gone find that out.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The board of one mode, fixed by the type.
template <tapline::GameMode Mode>
class FixedModeLeaderboard final : public GameModeLeaderboard {
 public:
  tapline::GameMode GameMode() const override { return Mode; }
};

using StoryModeLeaderboard = FixedModeLeaderboard<GameMode::StoryMode>;
using FreePlayModeLeaderboard = FixedModeLeaderboard<GameMode::FreePlay>;
using FreePlayNoteUpModeLeaderboard = FixedModeLeaderboard<GameMode::FreePlayNoteUp>;
using RiduzIvuFreePlayModeLeaderboard = FixedModeLeaderboard<GameMode::RiduzIvuFreePlay>;

}  // namespace tapline
