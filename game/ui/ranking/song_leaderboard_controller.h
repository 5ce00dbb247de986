#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_mode.h"
#include "game/ranking/leaderboard_entries.h"
#include "game/ranking/song_leaderboard_rules.h"

namespace tapline {

class LeaderboardItemController;
class PlayerNamePopup;
class SomethingWentWrong;
struct GetSongLeaderboardResponse;
struct Song;

// The board of one song: a row per player in the service's order, the player's own row green, a pinned
// copy of it while that row is out of view, and a jump that brings it into view. Before loading it posts
// the stored high score when the service has not taken it yet. Its scores live on the board of
// BoardMode(gameMode): the high score it reads, the post, the posted mark and the load all use it.
//
// Only the answer to the latest opening is shown; an earlier one that arrives late is dropped.
class SongLeaderboardController : public engine::Component,
                                  public engine::ListDataSource,
                                  public SongLeaderboardRules {
 public:
  static constexpr float kRowHeight = 150;
  static constexpr const char* kLoadFailedText = "Could not load the leaderboard, please try again later!";

  GameMode gameMode = GameMode::FreePlay;
  engine::Ref<LeaderboardItemController> leaderboardPlayerTemplate;
  engine::Ref<SomethingWentWrong> somethingWentWrong;
  // Asks a player without a name for one before the board loads; may be absent.
  engine::Ref<PlayerNamePopup> playerNamePopup;
  engine::Ref<engine::UiText> title;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<LeaderboardItemController> myPlayerItem;
  // The board as last received.
  std::vector<SongLeaderboardPlayer> players;
  int ownRowIndex = -1;
  // The song the panel was last opened for.
  std::string songId;

  static void Describe(engine::TypeBuilder<SongLeaderboardController>& type);

  void Start() override;

  void Show(const Song& song);
  // The jump control's handler.
  void OnScrollToMyPlayerIndex();

  int CellCount() override;
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  void FetchLeaderboard();
  engine::Routine LoadBoardRoutine(int opening);
  void OnPlayersLoaded(const GetSongLeaderboardResponse& response);
  void OnLoadFailed();
  void UpdateOwnRowPin();

  // Counts the openings: an answer belongs to the opening it was asked for.
  int opening_ = 0;
};

}  // namespace tapline
