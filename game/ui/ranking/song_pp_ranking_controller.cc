/*
 * Shows one player's song-PP board from two sources, the local cache and then the service. Open
 * switches the player, shows the cached board if one reads, and requests a fresh one; both go
 * through ShowEntries, which fills songEntries and reloads the list. shownPlayerId is the key that
 * decides whether an arriving answer may touch the list. CellView then hands each row its entry,
 * its index and the weight of its place.
 */
#include "game/ui/ranking/song_pp_ranking_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "game/catalogue/level_controller.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/player_pp_system.h"
#include "game/ranking/profile/player_statistics_ui.h"
#include "game/storage/player_data_store.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/ranking_support.h"
#include "game/ui/ranking/song_pp_ranking_item_ui.h"

namespace tapline {

void SongPPRankingController::Describe(engine::TypeBuilder<SongPPRankingController>& type) {
  type.Field("songPPRankingItemTemplate", &SongPPRankingController::songPPRankingItemTemplate)
      .Field("scroller", &SongPPRankingController::scroller)
      .Field("playerNameTxt", &SongPPRankingController::playerNameTxt)
      .Field("playerPPRankingController", &SongPPRankingController::playerPPRankingController)
      .Field("playerStatisticsUI", &SongPPRankingController::playerStatisticsUI)
      .Field("playerStatisticsBtn", &SongPPRankingController::playerStatisticsBtn)
      .Operation("OpenPlayerStatisticsScreen", &SongPPRankingController::OpenPlayerStatisticsScreen);
}

// With a step of 5, for instance, index 0 weighs 100, index 3 weighs 85, and from index 20 on the
// weight stays at 0 instead of turning negative.
int SongPPRankingController::WeightOf(int index) {
  return std::max(0, 100 - index * PlayerPPSystem::GetRankWeightStep());
}

void SongPPRankingController::Start() {
  // A board shown before the first start (a cached one) is read now.
  if (engine::RecyclingListView* list = scroller.Get()) {
    list->SetDataSource(this);
    list->ReloadData();
  }
  // The statistics button is offered only while the player-info cloud is enabled; this is read
  // once, at the start.
  if (engine::GameObject* button = playerStatisticsBtn.Get())
    button->SetActive(PlayerInfoController::IsPlayerInfoCloudEnable());
}

void SongPPRankingController::Open(const std::string& userKey, const std::string& playerName,
                                   engine::Sprite* avatar) {
  // Opening the same player again only shows the screen, with no new request. For another player
  // shownPlayerId is set before the load, because the answer is compared with it.
  if (userKey != shownPlayerId) {
    shownPlayerId = userKey;
    if (engine::UiText* name = playerNameTxt.Get()) name->SetText(playerName);
    avatarSprite = avatar;
    ShowCachedRanking(userKey);
    LoadSongPPRankingData(userKey);
  }
  GetGameObject()->SetActive(true);
}

// A missing cache is normal and returns quietly, while one that does not parse is logged; neither
// stops the load that Open starts next.
void SongPPRankingController::ShowCachedRanking(const std::string& userKey) {
  const std::string cached = PlayerDataStore::GetSongPPCache(userKey);
  if (cached.empty()) return;
  engine::Result<GetPlayerPPLeaderboardResponse> board =
      engine::FromJson<GetPlayerPPLeaderboardResponse>(cached);
  if (!board) {
    engine::Log::Error("The cached song-PP board of a player does not read; it is not shown: " +
                       board.ErrorMessage());
    return;
  }
  if (board.Value().board) ShowEntries(*board.Value().board);
}

void SongPPRankingController::LoadSongPPRankingData(const std::string& userKey) {
  ShowSmallLoading();
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) return;
  // The indicator is hidden by OnSongPPRankingLoaded on success and by the last argument on
  // failure.
  client->LeaderboardClient().GetPlayerPPLeaderboard(
      GetPlayerPPLeaderboardRequest(userKey),
      [self = engine::Ref<SongPPRankingController>(this),
       userKey](const GetPlayerPPLeaderboardResponse& response) {
        // If the screen is gone, the answer is still worth keeping: a board goes into the cache
        // under the captured key.
        if (SongPPRankingController* screen = self.Get())
          screen->OnSongPPRankingLoaded(response, userKey);
        else if (response.board)
          PlayerDataStore::SetSongPPCache(userKey, engine::ToJson(response).dump());
      },
      HideSmallLoading);
}

void SongPPRankingController::OnSongPPRankingLoaded(const GetPlayerPPLeaderboardResponse& response,
                                                    const std::string& userKey) {
  HideSmallLoading();
  // An answer without a board leaves both the cache and the rows as they were.
  if (!response.board) return;
  // Cached before the check on the shown player: when A's answer comes after B was opened, A's
  // cache is renewed and B's list stays.
  PlayerDataStore::SetSongPPCache(userKey, engine::ToJson(response).dump());
  if (userKey == shownPlayerId) ShowEntries(*response.board);
}

void SongPPRankingController::ShowEntries(const std::vector<LeaderboardSongPP>& board) {
  // Works on a copy, since the loop below overwrites the entries' names.
  songEntries = board;
  const LevelController* level = LevelController::ins.Get();
  for (LeaderboardSongPP& entry : songEntries) {
    // In these entries PlayerId() holds the song's id, so it serves both as the catalogue key and
    // as the fallback name.
    const SongPtr song = level ? level->GetSong(entry.PlayerId()) : nullptr;
    entry.SetName(song ? song->songName : entry.PlayerId());
  }
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
}

// The name is taken back from the label, so without a label an empty name is passed on.
void SongPPRankingController::OpenPlayerStatisticsScreen() {
  const engine::UiText* name = playerNameTxt.Get();
  if (PlayerStatisticsUI* statistics = playerStatisticsUI.Get())
    statistics->Open(shownPlayerId, name ? name->Text() : std::string(), avatarSprite.Get());
}

int SongPPRankingController::CellCount() {
  return static_cast<int>(songEntries.size());
}

float SongPPRankingController::CellSize(int /*dataIndex*/) {
  return kRowHeight;
}

engine::ListCell* SongPPRankingController::CellView(engine::RecyclingListView& list, int dataIndex,
                                                    int /*cellIndex*/) {
  SongPPRankingItemUI* row =
      songPPRankingItemTemplate ? list.GetCell(songPPRankingItemTemplate.Get()) : nullptr;
  // The index goes over counted from 0, as SetInfo adds the 1 for the displayed place itself.
  if (row) row->SetInfo(songEntries.at(static_cast<size_t>(dataIndex)), dataIndex, WeightOf(dataIndex), this);
  return row;
}

}  // namespace tapline
