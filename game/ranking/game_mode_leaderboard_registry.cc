/*
 * Maps game modes to shared leaderboard sources and falls back to one shared empty source, so a
 * lookup gives a usable reference for any mode.
 */
#include "game/ranking/game_mode_leaderboard_registry.h"

#include <map>
#include <utility>

namespace tapline {
namespace {

class EmptyLeaderboardSource : public ILeaderboardSource {
 public:
  std::vector<LeaderboardPlayer> TopPlayers() const override { return {}; }
  void PostScore(int, std::function<void()>, std::function<void()>) override {}
};

// Built on first use, so it is ready even for a call made during static initialization.
std::map<GameMode, std::shared_ptr<ILeaderboardSource>>& Sources() {
  static std::map<GameMode, std::shared_ptr<ILeaderboardSource>> sources;
  return sources;
}

}  // namespace

ILeaderboardSource& GameModeLeaderboardRegistry::GetSource(GameMode mode) {
  static EmptyLeaderboardSource empty;
  const auto found = Sources().find(mode);
  return found == Sources().end() ? static_cast<ILeaderboardSource&>(empty) : *found->second;
}

void GameModeLeaderboardRegistry::SetSource(GameMode mode, std::shared_ptr<ILeaderboardSource> source) {
  // A null is erased, not stored, because GetSource dereferences whatever it finds.
  if (source)
    Sources()[mode] = std::move(source);
  else
    Sources().erase(mode);
}

}  // namespace tapline
