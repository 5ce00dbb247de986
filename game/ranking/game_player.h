#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// A player as the leaderboard services know one: shown name, id, application and avatar.
struct GamePlayer {
  std::string name;
  std::string playerId;
  std::string gamePackageId;
  std::string avatarId;

  GamePlayer() = default;
  // The device's own player: the stored name, the device's unique id, this application, no avatar.
  static GamePlayer Own();

  static void Describe(engine::RecordBuilder<GamePlayer>& r);
};

}  // namespace tapline
