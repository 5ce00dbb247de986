#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

class PlayerInfo;

// The player's profile data kept on the device: so far the play-count table, one entry per song in the
// order the songs were first played, stored as an object file; the coin headers on screen, refreshed
// by whoever changes the coins; and the avatar pictures of the leaderboard rows.
class PlayerInfoController {
 public:
  // The song catalogue's character icon named by the id, else its first icon; null without icons. The
  // catalogue stands above this floor: the composition root hands it in.
  using CharacterIconLookup = std::function<engine::Sprite*(std::string_view iconId)>;
  inline static CharacterIconLookup characterIcon;

  static PlayerInfoController& Instance();

  // GameConfig::PLAYER_INFO_CLOUD_ENABLE above 0.
  static bool IsPlayerInfoCloudEnable();
  // Hands `onSprite` the avatar's picture: a built-in character icon, before returning. Uploaded
  // pictures ("custom…") are not fetched yet; they show the first icon too. Without any icon `onFailed`
  // runs when given.
  static void GetAvatarIcon(const std::string& avatarId, const std::function<void(engine::Sprite*)>& onSprite,
                            const std::function<void()>& onFailed = {});
  // Once each; a header that is gone is skipped.
  void Register(PlayerInfo* header);
  void Unregister(PlayerInfo* header);
  // Every registered header, in registration order.
  void UpdatePlayerCoin();
  void UpdatePlayerInfo();

  // One more play of the song; the table is saved at once (a failed save is logged).
  static void CountTimePlaySong(const std::string& songId);
  // The stored table; a missing or unreadable file reads as an empty one.
  static ListPlayerPPData GetNumTimePlaySongData();
  static void SetListTimePlaySongData(const ListPlayerPPData& table);
  // The object-file name of the table.
  static std::string NumTimePlaySongTableKey();

 private:
  void Refresh(void (PlayerInfo::*update)());

  std::vector<engine::Ref<PlayerInfo>> headers_;
};

}  // namespace tapline
