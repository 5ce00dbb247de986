/*
 * Builds the device owner's player record and recognises that player by the device's unique id,
 * showing the stored name in place of the recorded one.
 */
#include "game/ranking/game_player.h"

#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/storage/storage_registry.h"

namespace tapline {

GamePlayer GamePlayer::Own() {
  GamePlayer player;
  player.name = StorageRegistry::Instance().PlayerSelections().PlayerName();
  player.playerId = engine::Services::Device().DeviceUniqueId();
  player.gamePackageId = engine::Application::Identifier();
  return player;
}

std::string GamePlayer::Name() const {
  return IsMainPlayer() ? StorageRegistry::Instance().PlayerSelections().PlayerName() : name;
}

bool GamePlayer::IsMainPlayer() const {
  // Asks the virtual PlayerId(), not the field, so an entry that keeps a whole descriptor in
  // `playerId` is compared by the id read from it.
  return PlayerId() == engine::Services::Device().DeviceUniqueId();
}

void GamePlayer::Describe(engine::RecordBuilder<GamePlayer>& r) {
  r.Field("name", &GamePlayer::name)
      .Field("playerId", &GamePlayer::playerId)
      .Field("gamePackageId", &GamePlayer::gamePackageId)
      .Field("avatarId", &GamePlayer::avatarId);
}

}  // namespace tapline
