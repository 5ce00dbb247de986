#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/ranking/game_player.h"

namespace tapline {

// The pieces of a posted descriptor: the text split at every "_", empty pieces kept.
std::vector<std::string> DescriptorPieces(const std::string& descriptor);

// An entry of a game-mode board.
struct LeaderboardPlayer : GamePlayer {
  float score = 0;

  // The stored avatar for the device's own player.
  std::string AvatarId() const override;

  static void Describe(engine::RecordBuilder<LeaderboardPlayer>& r);
};

// An entry of a board whose `playerId` is a player descriptor: device id "_" name "_" avatar id. A name
// holding "_" splits the descriptor early; the avatar is then the rest after the first two pieces.
class PlayerDescriptor {
 public:
  static std::string PlayerId(const std::string& descriptor);
  // The stored name for the device's own player; empty with fewer than two pieces.
  static std::string Name(const std::string& descriptor);
  // The stored avatar for the device's own player; empty with fewer than three pieces.
  static std::string AvatarId(const std::string& descriptor);
};

// An entry of a song's board.
struct SongLeaderboardPlayer : LeaderboardPlayer {
  std::string PlayerId() const override { return PlayerDescriptor::PlayerId(playerId); }
  std::string Name() const override { return PlayerDescriptor::Name(playerId); }
  std::string AvatarId() const override { return PlayerDescriptor::AvatarId(playerId); }

  static void Describe(engine::RecordBuilder<SongLeaderboardPlayer>& r);
};

// An entry of the total-PP board.
struct LeaderboardPlayerPP : GamePlayer {
  int index = 0;
  float score = 0;

  std::string PlayerId() const override { return PlayerDescriptor::PlayerId(playerId); }
  std::string Name() const override { return PlayerDescriptor::Name(playerId); }
  std::string AvatarId() const override { return PlayerDescriptor::AvatarId(playerId); }

  static void Describe(engine::RecordBuilder<LeaderboardPlayerPP>& r);
};

// An entry of a player's song-PP board, whose `playerId` is a song descriptor: song id (its "_" as "+"),
// difficulty, difficulty max PP, speed.
struct LeaderboardSongPP : GamePlayer {
  float score = 0;
  int index = 0;

  // The song id.
  std::string PlayerId() const override;
  // The record's own name: the screen writes the song's shown name there.
  std::string Name() const override { return name; }
  // 0 when the piece is missing or no decimal integer.
  int GameDifficult() const;
  int MaxScore() const;
  // The speed as posted, "," read as "."; "1" when missing.
  std::string Speed() const;

  static void Describe(engine::RecordBuilder<LeaderboardSongPP>& r);
};

}  // namespace tapline
