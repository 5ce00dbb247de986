#pragma once

#include <memory>
#include <vector>

#include "game/ranking/leaderboard_source.h"

namespace tapline {

// The source of a mode without a board: no players, every fetch answers an empty board at once, every
// post ends silently.
class EmptyLeaderboardSource : public ILeaderboardSource {
 public:
  tapline::GameMode GameMode() const override { return GameMode::FreePlay; }
  void GetTopPlayers(PlayersLoaded onSuccess, Failed) override {
    if (onSuccess) onSuccess({});
  }
  void PostScore(int, PlayersLoaded, Failed) override {}
  std::vector<LeaderboardPlayer> TopPlayers() const override { return {}; }
};

// The game-mode boards of the run: story mode, free play, note-up free play and riduz-ivu free play, each
// one source made with the registry and kept with its cache for the rest of the run.
class GameModeLeaderboardRegistry {
 public:
  GameModeLeaderboardRegistry();

  // The run's registry, made on first use.
  static GameModeLeaderboardRegistry& Instance();
  // The next Instance() makes a new registry with empty caches, as a new run of the game does.
  static void Forget();

  // The mode's source; for a mode without a board a new empty source on every call.
  std::shared_ptr<ILeaderboardSource> GetSource(GameMode mode) const;
  // A score of the mode the service took after the first try (GameModeLeaderboard::OnScorePosted).
  void OnScorePosted(GameMode mode, const std::vector<LeaderboardPlayer>& board, int score) const;

 private:
  std::vector<std::shared_ptr<ILeaderboardSource>> sources_;
};

}  // namespace tapline
