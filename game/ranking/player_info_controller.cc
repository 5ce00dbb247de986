#include "game/ranking/player_info_controller.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info.h"
#include "game/storage/dat_file_store.h"

namespace tapline {

PlayerInfoController& PlayerInfoController::Instance() {
  static PlayerInfoController controller;
  return controller;
}

bool PlayerInfoController::IsPlayerInfoCloudEnable() {
  return GameConfig::PLAYER_INFO_CLOUD_ENABLE > 0;
}

void PlayerInfoController::GetAvatarIcon(const std::string& avatarId,
                                         const std::function<void(engine::Sprite*)>& onSprite,
                                         const std::function<void()>& onFailed) {
  const bool custom = avatarId.starts_with("custom");
  engine::Sprite* icon = characterIcon ? characterIcon(custom ? std::string_view() : avatarId) : nullptr;
  if (icon) {
    if (onSprite) onSprite(icon);
  } else if (onFailed) {
    onFailed();
  }
}

void PlayerInfoController::Register(PlayerInfo* header) {
  const engine::Ref<PlayerInfo> ref(header);
  if (std::find(headers_.begin(), headers_.end(), ref) == headers_.end()) headers_.push_back(ref);
}

void PlayerInfoController::Unregister(PlayerInfo* header) {
  std::erase(headers_, engine::Ref<PlayerInfo>(header));
}

void PlayerInfoController::UpdatePlayerCoin() {
  Refresh(&PlayerInfo::UpdateCoinInfo);
}

void PlayerInfoController::UpdatePlayerInfo() {
  Refresh(&PlayerInfo::UpdateInfo);
}

// Over a copy: a refresh may register or unregister headers.
void PlayerInfoController::Refresh(void (PlayerInfo::*update)()) {
  std::erase_if(headers_, [](const engine::Ref<PlayerInfo>& header) { return !header; });
  for (const engine::Ref<PlayerInfo>& header : std::vector(headers_))
    if (PlayerInfo* shown = header.Get()) (shown->*update)();
}

void PlayerInfoController::CountTimePlaySong(const std::string& songId) {
  ListPlayerPPData table = GetNumTimePlaySongData();
  auto entry = std::find_if(table.listPlayerPP.begin(), table.listPlayerPP.end(),
                            [&songId](const PlayerPPData& data) { return data.songId == songId; });
  if (entry != table.listPlayerPP.end())
    ++entry->pp;
  else
    table.listPlayerPP.push_back({songId, 1});
  SetListTimePlaySongData(table);
}

ListPlayerPPData PlayerInfoController::GetNumTimePlaySongData() {
  std::optional<ListPlayerPPData> stored =
      DatFileStore::Instance().Load<ListPlayerPPData>(NumTimePlaySongTableKey());
  return stored ? *stored : ListPlayerPPData{};
}

void PlayerInfoController::SetListTimePlaySongData(const ListPlayerPPData& table) {
  if (engine::Status saved = DatFileStore::Instance().Save(table, NumTimePlaySongTableKey()); !saved)
    engine::Log::Error("Play-count table not saved: " + saved.ErrorMessage());
}

std::string PlayerInfoController::NumTimePlaySongTableKey() {
  return GameConfig::PLAYER_INFO_TABLE_KEY + "_NumTimePlaySongData";
}

}  // namespace tapline
