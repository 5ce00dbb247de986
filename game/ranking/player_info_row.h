#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"
#include "game/ranking/game_player.h"

namespace tapline {

// The kind of a player-information row, stored as its number (so it has no name table; its names are
// part of the rows' user keys, see PlayerInfoRowData::UserKey).
enum class PlayerInfoRowType : int32_t { TotalPP = 0, MaxPPOfSong = 1, FavoriteSong = 2 };

// One statistics row of a player: a kind, the song it is about (empty for the total) and its value. Rows
// the service returns carry the row's user key in `playerId` and its value in `score`.
struct PlayerInfoRowData : GamePlayer {
  PlayerInfoRowType type = PlayerInfoRowType::TotalPP;
  std::string subData;
  int32_t score = 0;

  PlayerInfoRowData() = default;
  // A row of the device's own player.
  PlayerInfoRowData(PlayerInfoRowType type, int32_t score, std::string subData);

  // The kind's name, "_", then `subData`: "TotalPP_" for the total.
  std::string UserKey() const;
  // `playerId` split at every "_", empty parts kept; worked out once.
  const std::vector<std::string>& PlayerInfo() const;
  int32_t Score() const { return score; }

  static void Describe(engine::RecordBuilder<PlayerInfoRowData>& r);

 private:
  mutable std::optional<std::vector<std::string>> playerInfo_;
};

// The summary of one player's rows that the statistics popup shows.
struct PlayerStatistics {
  // The shown name of a song id; the id itself when the catalogue has no such song.
  using SongNamer = std::function<std::string(std::string_view songId)>;

  int32_t totalPP = 0;
  std::string maxPPSongName = "???";
  int32_t maxPP = -1;
  int32_t favoriteSongPlays = -1;
  std::string favoriteSongName = "???";

  // Rows in order: the last total wins; a song row replaces the kept best only with a higher score.
  explicit PlayerStatistics(const std::vector<PlayerInfoRowData>& rows, const SongNamer& songName = {});
};

}  // namespace tapline
