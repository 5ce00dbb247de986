#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

class PlayerInfo;

// The player's profile data kept on the device: so far the play-count table, one entry per song in the
// order the songs were first played, stored as an object file; and the coin headers on screen, refreshed
// by whoever changes the coins.
class PlayerInfoController {
 public:
  static PlayerInfoController& Instance();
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
