/*
 * Fetches the total-PP board, splits it into podium and list, and keeps a pinned copy of the
 * player's own row in step with scrolling. A fresh answer and the cached one take the same path
 * through BuildRanking, which replaces the stored entries before it reloads the list; the list
 * then calls back for its cells. A fresh answer is also saved as the next cache. hasOwnRow and
 * ownRowIndex, set there, drive both the pin and the jump.
 */
#include "game/ui/ranking/player_pp_ranking_controller.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/ranking/own_row_pin.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/ranking_support.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"

namespace tapline {

void PlayerPPRankingController::Describe(engine::TypeBuilder<PlayerPPRankingController>& type) {
  type.Field("playerPPRankingItemTemplate", &PlayerPPRankingController::playerPPRankingItemTemplate)
      .Field("playerPPRankingItemTop1", &PlayerPPRankingController::playerPPRankingItemTop1)
      .Field("playerPPRankingItemTop2", &PlayerPPRankingController::playerPPRankingItemTop2)
      .Field("playerPPRankingItemTop3", &PlayerPPRankingController::playerPPRankingItemTop3)
      .Field("myPlayerPPRankingItem", &PlayerPPRankingController::myPlayerPPRankingItem)
      .Field("scroller", &PlayerPPRankingController::scroller)
      .Field("songPPRankingController", &PlayerPPRankingController::songPPRankingController)
      .Field("setNameBtn", &PlayerPPRankingController::setNameBtn)
      .Field("playerNamePopup", &PlayerPPRankingController::playerNamePopup)
      .Operation("OnScrollToMyPlayerIndex", &PlayerPPRankingController::OnScrollToMyPlayerIndex)
      .Operation("OnClickHelp", &PlayerPPRankingController::OnClickHelp);
}

std::vector<LeaderboardPlayerPP> PlayerPPRankingController::ListEntriesOf(
    const GetTotalPPLeaderboardResponse& response) {
  const std::vector<LeaderboardPlayerPP>& board = response.board;
  std::vector<LeaderboardPlayerPP> list;
  // The first three are on the podium: a board of five leaves places 4 and 5 for the list.
  if (board.size() > 3) list.assign(board.begin() + 3, board.end());
  // With fewer than three entries the list is still empty here, and the position entries are left
  // out.
  if (board.size() < 3) return list;
  // Each id read once: an id is parsed out of its descriptor.
  std::unordered_set<std::string> onBoard;
  for (const LeaderboardPlayerPP& entry : board) onBoard.insert(entry.PlayerId());
  // Skipping players already on the board keeps them from appearing a second time below it.
  for (const LeaderboardPlayerPP& position : response.playerPosition)
    if (!onBoard.contains(position.PlayerId())) list.push_back(position);
  return list;
}

void PlayerPPRankingController::OnEnable() {
  const bool unnamed = !StorageRegistry::Instance().PlayerSelections().HasPlayerName();
  SetShown(setNameBtn, unnamed);
  SetShown(playerNamePopup, unnamed);
  LoadPPRankingData();
}

// Needs no new request: BuildRanking tests for a name, so building again from the cache can pin
// the own row of a player who has just chosen one.
void PlayerPPRankingController::OnNamePopupClosed() {
  SetShown(setNameBtn, !StorageRegistry::Instance().PlayerSelections().HasPlayerName());
  ShowCachedRanking();
}

void PlayerPPRankingController::Start() {
  engine::RecyclingListView* list = scroller.Get();
  // Must come before the cached ranking is shown, since that reloads the list and the list takes
  // its rows from this source.
  if (list) list->SetDataSource(this);
  ShowCachedRanking();
  // This handler and the scrolling one hold a reference they test on each call, so one that fires
  // after the screen is gone does nothing.
  if (PlayerNamePopup* popup = playerNamePopup.Get())
    popup->onClose.push_back([self = engine::Ref<PlayerPPRankingController>(this)] {
      if (PlayerPPRankingController* screen = self.Get()) screen->OnNamePopupClosed();
    });
  if (list)
    list->onScrollingChanged.AddListener([self = engine::Ref<PlayerPPRankingController>(this)](bool) {
      if (PlayerPPRankingController* screen = self.Get()) screen->UpdateOwnRowPin();
    });
}

void PlayerPPRankingController::LoadPPRankingData() {
  ShowSmallLoading();
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) return;
  // Each request captures its own number. If requests 1 and 2 are both under way, request_ is 2,
  // so answer 1 is dropped even when it arrives last.
  client->LeaderboardClient().GetTotalPPLeaderboard(
      GetTotalPPLeaderboardRequest(),
      [self = engine::Ref<PlayerPPRankingController>(this),
       request = ++request_](const GetTotalPPLeaderboardResponse& response) {
        PlayerPPRankingController* screen = self.Get();
        if (screen && screen->request_ == request) screen->OnRankingLoaded(response);
      },
      HideSmallLoading);
}

// The answer is stored as JSON, the form ShowCachedRanking reads back at the next start or when
// the name popup closes.
void PlayerPPRankingController::OnRankingLoaded(const GetTotalPPLeaderboardResponse& response) {
  BuildRanking(response);
  PlayerDataStore::SetTotalPPCache(engine::ToJson(response).dump());
  HideSmallLoading();
}

// With an empty or unreadable cache it returns before BuildRanking, so whatever is on screen
// stays.
void PlayerPPRankingController::ShowCachedRanking() {
  const std::string cached = PlayerDataStore::GetTotalPPCache();
  if (cached.empty()) return;
  engine::Result<GetTotalPPLeaderboardResponse> response =
      engine::FromJson<GetTotalPPLeaderboardResponse>(cached);
  if (!response) {
    engine::Log::Error("The cached total-PP ranking does not read; it is not shown: " +
                       response.ErrorMessage());
    return;
  }
  BuildRanking(response.Value());
}

void PlayerPPRankingController::BuildRanking(const GetTotalPPLeaderboardResponse& response) {
  // Copied into members because the list asks for cells later, while scrolling, when the response
  // may be gone.
  boardEntries = response.board;
  listEntries = ListEntriesOf(response);
  const engine::Ref<PlayerPPRankingItemUI> podium[] = {playerPPRankingItemTop1, playerPPRankingItemTop2,
                                                       playerPPRankingItemTop3};
  // Stops at the board's end, so a board of two fills two podium rows.
  for (size_t place = 0; place < 3 && place < boardEntries.size(); ++place)
    if (PlayerPPRankingItemUI* row = podium[place].Get())
      row->SetInfo(boardEntries[place], static_cast<int>(place), this);

  // Searches the board alone. The position entries appended to the list carry their own places,
  // which do not tell their row numbers.
  const auto own = std::find_if(boardEntries.begin(), boardEntries.end(),
                                [](const LeaderboardPlayerPP& entry) { return entry.IsMainPlayer(); });
  // The end test comes first because the next one dereferences own. Places count from 1, and the
  // first three already stand on the podium, so they need no pin.
  hasOwnRow = own != boardEntries.end() && own->index > 3 &&
              StorageRegistry::Instance().PlayerSelections().HasPlayerName();
  PlayerPPRankingItemUI* pinned = myPlayerPPRankingItem.Get();
  if (hasOwnRow) {
    // Place 4 is list row 0, so place 10 is row 6. This relies on the board being in order of
    // place without gaps. Without an own row the old value stays, which is why its readers test
    // hasOwnRow first.
    ownRowIndex = own->index - 4;
    if (pinned) pinned->SetInfo(*own, own->index, this);
  }
  // A first setting by hasOwnRow alone, which stands when there is no list; the call after the
  // reload refines it by the rows then in view.
  if (pinned) pinned->GetGameObject()->SetActive(hasOwnRow);
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
  UpdateOwnRowPin();
}

// Without an own row the copy is left as it is, as BuildRanking has already hidden it.
void PlayerPPRankingController::UpdateOwnRowPin() {
  PlayerPPRankingItemUI* pinned = myPlayerPPRankingItem.Get();
  const engine::RecyclingListView* list = scroller.Get();
  if (hasOwnRow && pinned && list) OwnRowPin::Update(*pinned->GetGameObject(), *list, ownRowIndex);
}

void PlayerPPRankingController::OnScrollToMyPlayerIndex() {
  engine::RecyclingListView* list = scroller.Get();
  if (!hasOwnRow || !list) return;
  PlayerPPRankingItemUI* pinned = myPlayerPPRankingItem.Get();
  // The pinned copy is optional here: Jump accepts null and still moves the list.
  OwnRowPin::Jump(*list, pinned ? pinned->GetGameObject() : nullptr, ownRowIndex);
}

// The screen stays as it is if the page does not open; the failure is logged.
void PlayerPPRankingController::OnClickHelp() {
  if (engine::Status opened = engine::Services::Urls().Open(GameConfig::PP_RANKING_HELP_URL); !opened)
    engine::Log::Error("The PP ranking help page did not open: " + opened.ErrorMessage());
}

// Must agree with listEntries as CellView reads it, so any change to the entries needs a reload of
// the list.
int PlayerPPRankingController::CellCount() {
  return static_cast<int>(listEntries.size());
}

float PlayerPPRankingController::CellSize(int /*dataIndex*/) {
  return kRowHeight;
}

engine::ListCell* PlayerPPRankingController::CellView(engine::RecyclingListView& list, int dataIndex,
                                                      int /*cellIndex*/) {
  PlayerPPRankingItemUI* row =
      playerPPRankingItemTemplate ? list.GetCell(playerPPRankingItemTemplate.Get()) : nullptr;
  // The index counts within listEntries, not the board: row 0 is normally place 4. at() throws on
  // an index past the end.
  const LeaderboardPlayerPP& entry = listEntries.at(static_cast<size_t>(dataIndex));
  // The place shown is the entry's own, since rows after the board's part need not follow on from
  // it. Without a template the result is null.
  if (row) row->SetInfo(entry, entry.index, this);
  return row;
}

}  // namespace tapline
