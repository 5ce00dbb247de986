#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

class PlayerPPRankingController;
class PlayerStatisticsUI;
class SongPPRankingItemUI;
struct GetPlayerPPLeaderboardResponse;

// One player's best PP per song, in the service's order, each row with the weight its place carries in
// the total. Opening it for a player shows that player's board cached from an earlier load at once, then
// loads it. Only the answer for the player shown now fills the list; an answer for a player opened
// before still updates that player's cache.
class SongPPRankingController : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 200;

  engine::Ref<SongPPRankingItemUI> songPPRankingItemTemplate;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::UiText> playerNameTxt;
  engine::Ref<PlayerPPRankingController> playerPPRankingController;
  engine::Ref<PlayerStatisticsUI> playerStatisticsUI;
  engine::Ref<engine::GameObject> playerStatisticsBtn;
  std::vector<LeaderboardSongPP> songEntries;
  std::string shownPlayerId;
  engine::Ref<engine::Sprite> avatarSprite;

  static void Describe(engine::TypeBuilder<SongPPRankingController>& type);

  // The weight in per cent of the row at `index`: max(0, 100 - index × GetRankWeightStep).
  static int WeightOf(int index);

  void Start() override;

  void Open(const std::string& userKey, const std::string& playerName, engine::Sprite* avatar);
  void LoadSongPPRankingData(const std::string& userKey);
  // The statistics button's handler.
  void OpenPlayerStatisticsScreen();

  int CellCount() override;
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  void ShowCachedRanking(const std::string& userKey);
  // The board as the list shows it: each entry named after its song (its id when the song is unknown).
  void ShowEntries(const std::vector<LeaderboardSongPP>& board);
  void OnSongPPRankingLoaded(const GetPlayerPPLeaderboardResponse& response, const std::string& userKey);
};

}  // namespace tapline
