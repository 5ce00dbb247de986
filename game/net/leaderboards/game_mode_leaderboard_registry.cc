/*
 * Keeps one shared source per board mode in a registry made on first use, and finds a source by
 * asking each for its GameMode. Scores accepted outside a source's own PostScore are passed on to
 * that source, so that its cache and stored best follow.
 */
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"

#include "game/net/leaderboards/game_mode_leaderboard.h"

namespace tapline {
namespace {

std::unique_ptr<GameModeLeaderboardRegistry>& Held() {
  static std::unique_ptr<GameModeLeaderboardRegistry> registry;
  return registry;
}

}  // namespace

GameModeLeaderboardRegistry::GameModeLeaderboardRegistry()
    : sources_{std::make_shared<StoryModeLeaderboard>(), std::make_shared<FreePlayModeLeaderboard>(),
               std::make_shared<FreePlayNoteUpModeLeaderboard>(),
               std::make_shared<RiduzIvuFreePlayModeLeaderboard>()} {}

GameModeLeaderboardRegistry& GameModeLeaderboardRegistry::Instance() {
  if (!Held()) Held() = std::make_unique<GameModeLeaderboardRegistry>();
  return *Held();
}

void GameModeLeaderboardRegistry::Forget() {
  Held().reset();
}

std::shared_ptr<ILeaderboardSource> GameModeLeaderboardRegistry::GetSource(GameMode mode) const {
  for (const std::shared_ptr<ILeaderboardSource>& source : sources_)
    if (source->GameMode() == mode) return source;
  return std::make_shared<EmptyLeaderboardSource>();
}

void GameModeLeaderboardRegistry::OnScorePosted(GameMode mode, const std::vector<LeaderboardPlayer>& board,
                                                int score) const {
  // The cast fails for the empty source, so a mode without a board is skipped. For the others the
  // raw pointer stays valid after the temporary shared_ptr is gone, because sources_ holds the
  // object too.
  if (auto* source = dynamic_cast<GameModeLeaderboard*>(GetSource(mode).get()))
    source->OnScorePosted(board, score);
}

}  // namespace tapline
