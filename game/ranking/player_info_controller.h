#pragma once

#include <string>

#include "game/ranking/player_pp_system.h"

namespace tapline {

// The player's profile data kept on the device: so far the play-count table, one entry per song in the
// order the songs were first played, stored as an object file.
class PlayerInfoController {
 public:
  // One more play of the song; the table is saved at once (a failed save is logged).
  static void CountTimePlaySong(const std::string& songId);
  // The stored table; a missing or unreadable file reads as an empty one.
  static ListPlayerPPData GetNumTimePlaySongData();
  static void SetListTimePlaySongData(const ListPlayerPPData& table);
  // The object-file name of the table.
  static std::string NumTimePlaySongTableKey();
};

}  // namespace tapline
