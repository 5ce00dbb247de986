/*
 * Builds the statistics rows the player sends and reads the ones the service returns. A row to be
 * sent states its kind in `type` and forms its key with UserKey; a returned row carries that key
 * in `playerId`, which PlayerInfo splits and KindOf and SongIdOf interpret. PlayerStatistics runs
 * over returned rows and condenses them into one summary.
 */
#include "game/ranking/player_info_row.h"

#include <iterator>

#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {
namespace {

// The order must follow the numbers of PlayerInfoRowType: UserKey indexes this table by the kind,
// and KindOf turns an index back into one.
constexpr std::string_view kKindNames[] = {"TotalPP", "MaxPPOfSong", "FavoriteSong"};

// The kind a returned row's first part names in any letter case, or denotes by its number; anything else
// (also the empty text) counts as the total.
PlayerInfoRowType KindOf(std::string_view firstPart) {
  // "maxppofsong" gives MaxPPOfSong, "2" gives FavoriteSong, and "7" lies outside the table and so
  // gives TotalPP.
  const std::string_view trimmed = engine::Strings::Trim(firstPart);
  for (size_t i = 0; i < std::size(kKindNames); ++i) {
    if (engine::Strings::EqualsIgnoreCase(trimmed, kKindNames[i])) return static_cast<PlayerInfoRowType>(i);
  }
  const std::optional<int64_t> number =
      engine::NumberParse::TryParseInt64(trimmed, engine::CultureInfo::Invariant());
  if (number && *number >= 0 && *number < static_cast<int64_t>(std::size(kKindNames)))
    return static_cast<PlayerInfoRowType>(*number);
  return PlayerInfoRowType::TotalPP;
}

// Everything after the first part and its "_", so a song id holding "_" stays whole.
std::string SongIdOf(const PlayerInfoRowData& row) {
  // For "FavoriteSong_my_song" the first part has 12 characters, so the id starts at 13 and is
  // "my_song". The size test covers a key without "_", where cutting past the end would throw.
  const std::string& first = row.PlayerInfo().front();
  return row.playerId.size() > first.size() ? row.playerId.substr(first.size() + 1) : std::string();
}

}  // namespace

// The base is copied from the own player, so `playerId` here is a real player id and not a row
// key; the kind of such a row must be read from `type`.
PlayerInfoRowData::PlayerInfoRowData(PlayerInfoRowType type, int32_t score, std::string subData)
    : GamePlayer(GamePlayer::Own()), type(type), subData(std::move(subData)), score(score) {}

std::string PlayerInfoRowData::UserKey() const {
  const auto index = static_cast<size_t>(type);
  const std::string name =
      index < std::size(kKindNames) ? std::string(kKindNames[index]) : std::to_string(index);
  return name + "_" + subData;
}

const std::vector<std::string>& PlayerInfoRowData::PlayerInfo() const {
  // Split on the first call only: a later change of `playerId` is not seen.
  if (!playerInfo_) playerInfo_ = DescriptorPieces(playerId);
  return *playerInfo_;
}

void PlayerInfoRowData::Describe(engine::RecordBuilder<PlayerInfoRowData>& r) {
  r.Inherit<GamePlayer>()
      .Field("type", &PlayerInfoRowData::type)
      .Field("subData", &PlayerInfoRowData::subData)
      .Field("score", &PlayerInfoRowData::score);
}

PlayerStatistics::PlayerStatistics(const std::vector<PlayerInfoRowData>& rows, const SongNamer& songName) {
  auto nameOf = [&](const PlayerInfoRowData& row) {
    const std::string songId = SongIdOf(row);
    if (songId.empty()) return std::string("???");
    return songName ? songName(songId) : songId;
  };
  for (const PlayerInfoRowData& row : rows) {
    // The kind comes from the key, not from `type`. The song maxima start at -1, so a row with
    // score 0 still counts, and of scores 10, 30, 30 the first 30 is kept along with its song's
    // name.
    switch (KindOf(row.PlayerInfo().front())) {
      case PlayerInfoRowType::TotalPP:
        totalPP = row.score;
        break;
      case PlayerInfoRowType::MaxPPOfSong:
        if (row.score > maxPP) {
          maxPP = row.score;
          maxPPSongName = nameOf(row);
        }
        break;
      case PlayerInfoRowType::FavoriteSong:
        if (row.score > favoriteSongPlays) {
          favoriteSongPlays = row.score;
          favoriteSongName = nameOf(row);
        }
        break;
    }
  }
}

}  // namespace tapline
