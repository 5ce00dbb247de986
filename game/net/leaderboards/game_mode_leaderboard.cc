/*
 * Answers reads from the cached board of one mode and lets a score out only after two checks,
 * against the stored best and against the cached board. The first non-empty fetch fills players_,
 * and each accepted post replaces it through OnScorePosted, which also raises the stored best. The
 * callbacks of both requests test alive_ before they touch the object.
 */
#include "game/net/leaderboards/game_mode_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/prefs/player_prefs.h"
#include "game/net/application_client.h"

namespace tapline {

std::string GameModeLeaderboard::BestScoreKey(tapline::GameMode mode) {
  return "Leaderboard" + engine::EnumToName(mode);
}

std::vector<LeaderboardPlayer> GameModeLeaderboard::TopPlayers() const {
  std::vector<LeaderboardPlayer> sorted = players_;
  // A score that is no number (server data) sorts last, so the order stays well defined.
  const auto key = [](float score) {
    return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score;
  };
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [&key](const LeaderboardPlayer& a, const LeaderboardPlayer& b) { return key(a.score) > key(b.score); });
  return sorted;
}

float GameModeLeaderboard::LowestTopScore() const {
  // Zero for a board under 100 players makes any score from 1 up qualify. A full board is scanned
  // in whole because players_ keeps the service's order and TopPlayers sorts only a copy.
  if (players_.size() < kTopSize) return 0;
  float lowest = players_.front().score;
  for (const LeaderboardPlayer& player : players_) lowest = std::min(lowest, player.score);
  return lowest;
}

bool GameModeLeaderboard::QualifiesForTop(int score) const {
  // A tie with the lowest score of a full board does not enter: with a lowest of 500, 500 fails
  // and 501 passes.
  return (score >= 1 && players_.empty()) || LowestTopScore() < static_cast<float>(score);
}

void GameModeLeaderboard::OnScorePosted(const std::vector<LeaderboardPlayer>& board, int score) {
  players_ = board;
  const std::string key = BestScoreKey(GameMode());
  engine::PlayerPrefs::SetInt(key, std::max(engine::PlayerPrefs::GetInt(key, 0), score));
}

void GameModeLeaderboard::GetTopPlayers(PlayersLoaded onSuccess, Failed onFailed) {
  // An empty board counts as not loaded, so the next call asks again.
  if (!players_.empty()) {
    if (onSuccess) onSuccess(TopPlayers());
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ApplicationClient::Instance()->LeaderboardClient().GetGameModeLeaderboard(
      GetGameModeLeaderboardRequest(GameMode()),
      [this, alive, onSuccess = std::move(onSuccess)](const GetGameModeLeaderboardResponse& response) {
        if (alive.expired()) return;
        players_ = response.topPlayers;
        if (onSuccess) onSuccess(TopPlayers());
      },
      std::move(onFailed));
}

void GameModeLeaderboard::PostScore(int score, PlayersLoaded onSuccess, Failed onFailed) {
  // Ends without either callback. With no stored best, the default 0 also stops scores of 0 and
  // below.
  if (engine::PlayerPrefs::GetInt(BestScoreKey(GameMode()), 0) >= score) return;
  if (!players_.empty() && !QualifiesForTop(score)) return;
  std::weak_ptr<bool> alive = alive_;
  ApplicationClient::Instance()->LeaderboardClient().PostGameModeScore(
      PostGameModeScoreRequest(GameMode(), score),
      [this, alive, score, onSuccess = std::move(onSuccess)](const PostGameModeScoreResponse& response) {
        if (alive.expired()) return;
        OnScorePosted(response.topPlayers, score);
        if (onSuccess) onSuccess(TopPlayers());
      },
      std::move(onFailed));
}

}  // namespace tapline
