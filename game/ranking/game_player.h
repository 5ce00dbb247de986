#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// A player as the leaderboard services know one: shown name, id, application and avatar. The entry
// records derive from it and read their id, name and avatar from the posted descriptor instead.
struct GamePlayer {
  std::string name;
  std::string playerId;
  std::string gamePackageId;
  std::string avatarId;

  GamePlayer() = default;
  GamePlayer(const GamePlayer&) = default;
  GamePlayer& operator=(const GamePlayer&) = default;
  virtual ~GamePlayer() = default;

  // The device's own player: the stored name, the device's unique id, this application, no avatar.
  static GamePlayer Own();

  virtual std::string PlayerId() const { return playerId; }
  // The stored name for the device's own player, else the record's.
  virtual std::string Name() const;
  virtual void SetName(std::string value) { name = std::move(value); }
  virtual std::string AvatarId() const { return avatarId; }
  bool IsMainPlayer() const;

  static void Describe(engine::RecordBuilder<GamePlayer>& r);
};

}  // namespace tapline
