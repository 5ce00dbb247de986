/*
 * Loads a song's leaderboard and feeds it to a recycling list. Show stores the song and, once any
 * name popup is hidden, calls FetchLeaderboard, which posts an unposted high score first and then
 * starts LoadBoardRoutine. The answer ends in OnPlayersLoaded or OnLoadFailed. The list reads its
 * rows from players through CellCount and CellView, while ownRowIndex drives the pinned row and
 * the jump. Each fetch takes a new number from opening_, and callbacks carrying an older number
 * leave the panel alone.
 */
#include "game/ui/ranking/song_leaderboard_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "game/catalogue/song.h"
#include "game/core/debug_logger.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/song_board_requests.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/own_row_pin.h"
#include "game/ui/ranking/ranking_support.h"

namespace tapline {
namespace {

void EndLoading() {
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
}

}  // namespace

// Only the configured references and the mode are registered; players, ownRowIndex and songId are
// filled at run time.
void SongLeaderboardController::Describe(engine::TypeBuilder<SongLeaderboardController>& type) {
  type.Field("gameMode", &SongLeaderboardController::gameMode)
      .Field("leaderboardPlayerTemplate", &SongLeaderboardController::leaderboardPlayerTemplate)
      .Field("somethingWentWrong", &SongLeaderboardController::somethingWentWrong)
      .Field("playerNamePopup", &SongLeaderboardController::playerNamePopup)
      .Field("title", &SongLeaderboardController::title)
      .Field("scroller", &SongLeaderboardController::scroller)
      .Field("myPlayerItem", &SongLeaderboardController::myPlayerItem)
      .Operation("OnScrollToMyPlayerIndex", &SongLeaderboardController::OnScrollToMyPlayerIndex);
}

void SongLeaderboardController::Start() {
  engine::RecyclingListView* list = scroller.Get();
  if (!list) return;
  list->SetDataSource(this);
  // The listener holds a Ref and looks it up on each call, so a scroll event that outlives the
  // panel does nothing.
  list->onScrollingChanged.AddListener([self = engine::Ref<SongLeaderboardController>(this)](bool) {
    if (SongLeaderboardController* panel = self.Get()) panel->UpdateOwnRowPin();
  });
}

void SongLeaderboardController::Show(const Song& song) {
  // Set before any fetch, since the post and the load both take the song from this field.
  songId = song.id;
  if (engine::UiText* shown = title.Get()) shown->SetText(song.songName);
  GetGameObject()->SetActive(true);
  PlayerNamePopup* popup = playerNamePopup.Get();
  if (!popup || StorageRegistry::Instance().PlayerSelections().HasPlayerName()) {
    FetchLeaderboard();
    return;
  }
  // Named or not, the board loads once the popup is hidden.
  EndLoading();
  // The popup may close after the panel has gone or been hidden; the check keeps a board nobody is
  // looking at from being posted to or loaded.
  popup->ShowThen([self = engine::Ref<SongLeaderboardController>(this)] {
    if (SongLeaderboardController* panel = self.Get(); panel && panel->GetGameObject()->ActiveInHierarchy())
      panel->FetchLeaderboard();
  });
}

void SongLeaderboardController::FetchLeaderboard() {
  // A mode without a board neither posts nor loads, and does not use up an opening number.
  if (!HasBoard(gameMode)) return;
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) return;
  // Opening song A may take 1 and song B then 2; when A's answer arrives with 1 it no longer
  // equals opening_ and is ignored.
  const int opening = ++opening_;
  DebugLogger::Log("FetchLeaderboard " + songId);
  const GameMode board = BoardMode(gameMode);
  const int highScore = PlayerDataStore::GetHighScore(board, songId);
  // Goes straight to the load when there is nothing to post: the player has no name, the stored
  // score is below 1, or this very score is already marked as posted.
  if (!StorageRegistry::Instance().PlayerSelections().HasPlayerName() || highScore < 1 ||
      PlayerDataStore::IsHighScorePosted(board, songId, highScore)) {
    StartCoroutine(LoadBoardRoutine(opening));
    return;
  }
  const engine::Ref<SongLeaderboardController> self(this);
  // Serves as both the success and the failure continuation of the post, so a failed post still
  // leads to the board.
  const auto loadIfCurrent = [self, opening] {
    SongLeaderboardController* panel = self.Get();
    if (panel && panel->opening_ == opening) panel->StartCoroutine(panel->LoadBoardRoutine(opening));
  };
  // The posted mark is set only on success, so a score whose post failed is tried again at the
  // next fetch. It uses the captured board, song and score, because songId may have changed by
  // then, and it is set even when the panel has moved on.
  client->LeaderboardClient().PostSongScore(
      PostSongScoreRequest(songId, board, static_cast<float>(highScore)),
      [board, posted = songId, highScore, loadIfCurrent](const PostSongScoreResponse&) {
        PlayerDataStore::SetPostedHighScore(board, posted, highScore);
        loadIfCurrent();
      },
      loadIfCurrent, {board, songId});
}

// Shows the loading screen, waits half a second and then requests the board. songId is read after
// the wait, but the answer is judged by the opening number passed in at the start.
engine::Routine SongLeaderboardController::LoadBoardRoutine(int opening) {
  if (SceneLoading* loading = SceneLoading::Instance()) {
    loading->StartLoading();
    loading->ShowCustomLoadingText(RankingText("Loading..."));
  }
  co_yield engine::Wait::Seconds(0.5f);
  const engine::Ref<SongLeaderboardController> self(this);
  ApplicationClient::Instance()->LeaderboardClient().GetSongLeaderboard(
      GetSongLeaderboardRequest(songId, BoardMode(gameMode)),
      [self, opening](const GetSongLeaderboardResponse& response) {
        SongLeaderboardController* panel = self.Get();
        if (panel && panel->opening_ == opening) panel->OnPlayersLoaded(response);
      },
      [self, opening] {
        SongLeaderboardController* panel = self.Get();
        if (panel && panel->opening_ == opening) panel->OnLoadFailed();
      });
}

// players must be replaced before ReloadData, as the list's callbacks read it, and ownRowIndex
// must be set before UpdateOwnRowPin.
void SongLeaderboardController::OnPlayersLoaded(const GetSongLeaderboardResponse& response) {
  EndLoading();
  players = response.board;
  const auto own = std::find_if(players.begin(), players.end(),
                                [](const SongLeaderboardPlayer& player) { return player.IsMainPlayer(); });
  // An own entry in third place gives index 2 and is pinned with rank 3; a board without one gives
  // -1, which hides the pinned row and disables the jump.
  ownRowIndex = own == players.end() ? -1 : static_cast<int>(own - players.begin());
  if (LeaderboardItemController* pinned = myPlayerItem.Get()) {
    if (ownRowIndex >= 0) pinned->Show(*own, ownRowIndex + 1);
    pinned->GetGameObject()->SetActive(ownRowIndex >= 0);
  }
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
  UpdateOwnRowPin();
}

void SongLeaderboardController::OnLoadFailed() {
  EndLoading();
  if (SomethingWentWrong* warning = somethingWentWrong.Get())
    warning->ShowWarning(RankingText(kLoadFailedText));
}

// Runs after each load and on scrolling changes; without an own row, a pinned item or a list there
// is nothing to update.
void SongLeaderboardController::UpdateOwnRowPin() {
  LeaderboardItemController* pinned = myPlayerItem.Get();
  const engine::RecyclingListView* list = scroller.Get();
  if (ownRowIndex < 0 || !pinned || !list) return;
  OwnRowPin::Update(*pinned->GetGameObject(), *list, ownRowIndex);
}

void SongLeaderboardController::OnScrollToMyPlayerIndex() {
  engine::RecyclingListView* list = scroller.Get();
  if (ownRowIndex < 0 || !list) return;
  LeaderboardItemController* pinned = myPlayerItem.Get();
  // The pinned item is optional here: a null object is passed and the list still jumps.
  OwnRowPin::Jump(*list, pinned ? pinned->GetGameObject() : nullptr, ownRowIndex);
}

int SongLeaderboardController::CellCount() {
  return static_cast<int>(players.size());
}

float SongLeaderboardController::CellSize(int /*dataIndex*/) {
  return kRowHeight;
}

engine::ListCell* SongLeaderboardController::CellView(engine::RecyclingListView& list, int dataIndex,
                                                      int /*cellIndex*/) {
  LeaderboardItemController* row =
      leaderboardPlayerTemplate ? list.GetCell(leaderboardPlayerTemplate.Get()) : nullptr;
  // Ranks count from 1 while data indices count from 0. at() throws on an index beyond players
  // instead of reading past its end.
  if (row) row->Show(players.at(static_cast<size_t>(dataIndex)), dataIndex + 1);
  return row;
}

}  // namespace tapline
