#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

class PlayerInfo;

// The player's profile data kept on the device: so far the play-count table, one entry per song in the
// order the songs were first played, stored as an object file; and the coin headers on screen, refreshed
// by whoever changes the coins.
class PlayerInfoController {
 public:
  static PlayerInfoController& Instance();
  // The song catalogue's character icons, in catalogue order; handed in by the composition root.
  using CharacterIcons = std::function<std::vector<engine::Ref<engine::Sprite>>()>;
  inline static CharacterIcons characterIcons;

  // The picture of a player's avatar. A built-in id names a character icon: `onPicture` runs within the
  // call with the icon of that name, or the first icon when none has it. Uploaded pictures ("custom…")
  // cannot be had yet: `onFailed` runs (when given), as it does when there are no icons.
  static void GetAvatarIcon(const std::string& avatarId,
                            const std::function<void(engine::Sprite*)>& onPicture,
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
