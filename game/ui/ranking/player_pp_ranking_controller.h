#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

class PlayerNamePopup;
class PlayerPPRankingItemUI;
class SongPPRankingController;
struct GetTotalPPLeaderboardResponse;

// The players ranked by total PP: the first three places on the podium, the rest of the board and then
// the player's own neighbourhood in the list, and a pinned gold copy of the player's own row while that
// row is out of view. Every enabling asks the service again; meanwhile the last answer, cached, shows.
// Only the answer to the latest request is taken.
class PlayerPPRankingController : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 200;

  engine::Ref<PlayerPPRankingItemUI> playerPPRankingItemTemplate;
  engine::Ref<PlayerPPRankingItemUI> playerPPRankingItemTop1;
  engine::Ref<PlayerPPRankingItemUI> playerPPRankingItemTop2;
  engine::Ref<PlayerPPRankingItemUI> playerPPRankingItemTop3;
  engine::Ref<PlayerPPRankingItemUI> myPlayerPPRankingItem;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<SongPPRankingController> songPPRankingController;
  // Shown, with the popup, while the player has no name: a named player's own row can be pinned.
  engine::Ref<engine::GameObject> setNameBtn;
  engine::Ref<PlayerNamePopup> playerNamePopup;
  std::vector<LeaderboardPlayerPP> boardEntries;
  std::vector<LeaderboardPlayerPP> listEntries;
  bool hasOwnRow = false;
  int ownRowIndex = -1;

  static void Describe(engine::TypeBuilder<PlayerPPRankingController>& type);

  // The list's entries of an answer: the board from its fourth entry, then, when the board has at least
  // three, each position entry whose player the board does not hold, with its own place.
  static std::vector<LeaderboardPlayerPP> ListEntriesOf(const GetTotalPPLeaderboardResponse& response);

  void OnEnable() override;
  void Start() override;

  void LoadPPRankingData();
  // The name popup's closing: the set-name button while still unnamed, and the cached ranking again.
  void OnNamePopupClosed();
  // The jump control's handler.
  void OnScrollToMyPlayerIndex();
  // The help control's handler: the PP ranking help page in the browser.
  void OnClickHelp();

  int CellCount() override;
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  void ShowCachedRanking();
  void OnRankingLoaded(const GetTotalPPLeaderboardResponse& response);
  // Podium, list and own row from an answer; then the list reloads.
  void BuildRanking(const GetTotalPPLeaderboardResponse& response);
  void UpdateOwnRowPin();

  int request_ = 0;
};

}  // namespace tapline
