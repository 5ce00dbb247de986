/*
 * Fills the leaderboard screen for one game mode. Start either loads the board at once or asks for
 * a name first; LoadBoardRoutine then sends the request, whose answer goes to OnPlayersLoaded or
 * OnLoadFailed, and both end the overlay. OnPlayersLoaded stores the rows, has the list read them
 * back through CellCount and CellView, and posts the player's best, whose reply enters
 * OnPlayersLoaded again. The callbacks hold a Ref, since an answer can come after the screen is
 * gone.
 */
#include "game/menus/home/leaderboard_controller.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "game/core/game_config.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

std::string Translated(const std::string& english) {
  return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
}

void EndLoading() {
  if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
}

}  // namespace

void LeaderboardController::Describe(engine::TypeBuilder<LeaderboardController>& type) {
  type.Field("scroller", &LeaderboardController::scroller)
      .Field("itemTemplate", &LeaderboardController::itemTemplate)
      .Field("somethingWentWrong", &LeaderboardController::somethingWentWrong)
      .Field("playerNamePopup", &LeaderboardController::playerNamePopup)
      .Field("background", &LeaderboardController::background)
      .Field("emptyNotice", &LeaderboardController::emptyNotice)
      .Operation("OnBackButtonClicked", &LeaderboardController::OnBackButtonClicked);
}

void LeaderboardController::Start() {
  if (engine::RecyclingListView* list = scroller.Get()) list->SetDataSource(this);
  if (engine::UiImage* image = background.Get()) image->SetColor(backgroundColor);
  PlayerNamePopup* popup = playerNamePopup.Get();
  if (!popup || StorageRegistry::Instance().PlayerSelections().HasPlayerName()) {
    StartCoroutine(LoadBoardRoutine());
    return;
  }
  // Named or not, the board loads once the popup is hidden.
  EndLoading();
  // The overlay was ended first so that it does not cover the popup; LoadBoardRoutine brings it up
  // again. The popup can close after the back button has hidden this screen, and then no board is
  // loaded.
  popup->ShowThen([self = engine::Ref<LeaderboardController>(this)] {
    if (LeaderboardController* screen = self.Get(); screen && screen->GetGameObject()->ActiveInHierarchy())
      screen->StartCoroutine(screen->LoadBoardRoutine());
  });
}

void LeaderboardController::OnBackButtonClicked() {
  GetGameObject()->SetActive(false);
}

engine::Routine LeaderboardController::LoadBoardRoutine() {
  if (SceneLoading* loading = SceneLoading::Instance()) {
    loading->StartLoading();
    loading->ShowCustomLoadingText(Translated("Loading..."));
  }
  co_yield engine::Wait::Seconds(0.5f);
  const engine::Ref<LeaderboardController> self(this);
  // Shared with both callbacks, because a late answer comes when this routine has already ended
  // and a plain local captured by reference would be gone.
  auto answered = std::make_shared<bool>(false);
  GameModeLeaderboardRegistry::Instance().GetSource(gameMode)->GetTopPlayers(
      [self, answered](const std::vector<LeaderboardPlayer>& board) {
        *answered = true;
        if (LeaderboardController* screen = self.Get()) screen->OnPlayersLoaded(board);
      },
      [self, answered] {
        *answered = true;
        if (LeaderboardController* screen = self.Get()) screen->OnLoadFailed();
      });
  // With server calls off no answer ever comes: the player is told at once instead of waiting on the
  // overlay.
  if (!*answered && GameConfig::IS_CALL_API_REQUEST <= 0) OnLoadFailed();
}

void LeaderboardController::OnPlayersLoaded(const std::vector<LeaderboardPlayer>& board) {
  EndLoading();
  // Stored before the reload, because the list takes its row count and contents from players and
  // not from board.
  players = board;
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
  if (engine::GameObject* notice = emptyNotice.Get()) notice->SetActive(players.empty());
  // A player without a name still sees the board, but nothing is posted for them.
  if (!StorageRegistry::Instance().PlayerSelections().HasPlayerName()) return;
  // Every board gets the player's best of its mode, free play's as story's: no other place posts to the
  // free-play board. Once taken, the post's board comes back here; its own post then stops, the best being
  // the score.
  const engine::Ref<LeaderboardController> self(this);
  GameModeLeaderboardRegistry::Instance().GetSource(gameMode)->PostScore(
      PlayerDataStore::GetHighScore(gameMode, kModeScoreKey),
      [self](const std::vector<LeaderboardPlayer>& posted) {
        if (LeaderboardController* screen = self.Get()) screen->OnPlayersLoaded(posted);
      },
      nullptr);
}

void LeaderboardController::OnLoadFailed() {
  // The overlay goes first so that it does not cover the warning. The stored players are left as
  // they were.
  EndLoading();
  if (SomethingWentWrong* warning = somethingWentWrong.Get())
    warning->ShowWarning(Translated(kLoadFailedText));
}

engine::ListCell* LeaderboardController::CellView(engine::RecyclingListView& list, int dataIndex, int) {
  LeaderboardItemController* row = list.GetCell(itemTemplate.Get());
  // Ranks count from 1 and indexes from 0: with three players, index 2 shows rank 3, while index 3
  // is out of range and leaves the row unfilled.
  if (row && dataIndex >= 0 && dataIndex < CellCount()) row->Show(players[dataIndex], dataIndex + 1);
  return row;
}

}  // namespace tapline
