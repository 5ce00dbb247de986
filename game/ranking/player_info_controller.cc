#include "game/ranking/player_info_controller.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "game/core/game_config.h"
#include "game/storage/dat_file_store.h"

namespace tapline {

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
