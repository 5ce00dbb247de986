#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "game/core/singleton.h"
#include "game/ranking/avatar_icon_record.h"
#include "game/ranking/leaderboard_entries.h"
#include "game/ranking/player_info_row.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

class PlayerInfo;

// What the profile needs from the floors above it (server clients, the song catalogue, downloads, the
// loading overlay); game/scenes hands it in. A member left empty makes its use do nothing (a lookup: no
// sprite, no song; a request: no callback).
struct PlayerInfoServices {
  using Done = std::function<void()>;
  using SpriteReady = std::function<void(std::unique_ptr<engine::Sprite>)>;

  // The catalogue's character icon named by the id, else its first icon; null without icons.
  std::function<engine::Sprite*(std::string_view iconId)> characterIcon;
  // Whether the id names a song the game ships (the songs the player-information service knows).
  std::function<bool(std::string_view songId)> isBuiltInSong;
  // The shown name of a song id; the id itself for a song the catalogue lacks.
  PlayerStatistics::SongNamer songName;
  // Posts one row of the device's own player; success is any accepted request.
  std::function<void(const PlayerInfoRowData& row, Done onSuccess, Done onFailed)> postRow;
  // A player's song-PP board: its entries and the answer's JSON text.
  std::function<void(
      const std::string& playerId,
      std::function<void(const std::vector<LeaderboardSongPP>& board, const std::string& json)> onSuccess,
      Done onFailed)>
      getSongPPBoard;
  // A player's statistics rows (none when the answer had no board); the empty id is the own player.
  std::function<void(const std::string& playerId,
                     std::function<void(const std::vector<PlayerInfoRowData>& rows)> onSuccess,
                     Done onFailed)>
      getPlayerInfo;
  std::function<void(bool withBackground)> showSmallLoading;
  // A toast of the English text in the player's language.
  std::function<void(const std::string& englishText)> toast;
  // The coin header's offer of coins for a rewarded ad.
  std::function<void()> offerCoins;
  // The main interstitial, when the ad rules let one show; nothing waits for it.
  std::function<void()> showInterstitial;
  // The catalogue's character icons in order, each with the song that first used it.
  std::function<std::vector<AvatarIconRecord>()> avatarIcons;
  std::function<void()> hideSmallLoading;
  // The address the custom avatar pictures are served under ("<base>/avatars/<id>.jpeg").
  std::function<std::string()> avatarImageBaseUrl;
  // A routine that reads the picture kept at `path`, else downloads it from `url` and keeps it there.
  std::function<engine::Routine(std::string url, std::string path, SpriteReady onSprite, Done onFailed)>
      downloadImage;
};

// The player's profile on the device and its copy on the player-information service: the coin headers on
// screen, the play counts (one entry per song in the order first played, an object file), the avatar
// pictures, and once per run the statistics rows posted where they changed since last accepted.
class PlayerInfoController : public Singleton<PlayerInfoController> {
 public:
  inline static PlayerInfoServices services;

  // Set once this run's cloud update has started; the controller lives for the rest of the run.
  bool IsUpdatePlayerInfoToCloud = false;

  // GameConfig::PLAYER_INFO_CLOUD_ENABLE above 0.
  static bool IsPlayerInfoCloudEnable();

  // Hands `onSprite` the avatar's picture. A built-in character icon (any id not starting "custom")
  // comes before this returns; without icons `onFailed` runs instead. A custom avatar comes later, read
  // from its copy on the device or downloaded once and kept there; an id the path guard refuses, or a
  // picture that cannot be had, logs and runs `onFailed`. Absent callbacks are skipped.
  void GetAvatarIcon(const std::string& avatarId, std::function<void(engine::Sprite*)> onSprite,
                     std::function<void()> onFailed = {});
  // The device copy of a custom avatar: data folder + "/custom_avatars/" + id + ".jpeg"; none when the id
  // would name a file outside that folder.
  static std::optional<std::string> MakeCustomAvatarPath(std::string_view avatarId);
  // The custom avatar's address: the avatar base, "/avatars/", the id as one escaped segment, ".jpeg".
  static std::string CustomAvatarUrl(std::string_view avatarId);

  // Once each; a header that is gone is skipped.
  void Register(PlayerInfo* header);
  void Unregister(PlayerInfo* header);
  // Every registered header, in registration order.
  void UpdatePlayerCoin();
  void UpdatePlayerInfo();

  // One more play of the song; the table is saved at once (a failed save is logged).
  static void CountTimePlaySong(const std::string& songId);
  // The stored table; a missing or unreadable file reads as an empty one (an unreadable one is logged
  // and moved aside to "<file>.unreadable").
  static ListPlayerPPData GetNumTimePlaySongData();
  static void SetListTimePlaySongData(const ListPlayerPPData& table);
  // The object-file name of the table.
  static std::string NumTimePlaySongTableKey();
  // The most played song; the first counted among equal counts; none for an empty table.
  static std::optional<PlayerPPData> GetSongPlayMost();

  // With the cloud on: the derivation, then (first call of the run only) the statistics posts.
  void CheckAndUpdatePlayerInfoCloud();
  // Once per installation (the mark is set first): rebuilds the all-song PP list and the play counts
  // from the local top-PP list, else from the player's song-PP board on the server.
  void CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard();

 private:
  static void KeepAsideUnreadableTable();
  void Refresh(void (PlayerInfo::*update)());
  void PostStatistics();

  std::vector<engine::Ref<PlayerInfo>> headers_;
  // Custom avatar pictures handed out this run, by id: widgets may still show them.
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> customAvatars_;
};

}  // namespace tapline
