#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_mode.h"
#include "game/ranking/leaderboard_entries.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/ranking/leaderboard_item_controller.h"

namespace tapline {

// The game-mode leaderboard screen: under the loading overlay it fetches the board of the mode the last
// mode button chose and lists it, one row per player; in story mode it then posts the stored story high
// score so that the board shows it. A failed fetch ends on the warning panel over an empty list.
class LeaderboardController : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 150;
  static constexpr const char* kLoadFailedText = "Could not load the leaderboard, please try again later!";
  // The song key of the story high score it posts.
  static constexpr const char* kStoryScoreKey = "mode-story";

  // Shared by every screen for the run: set by the mode button pressed last.
  inline static GameMode gameMode = GameMode::StoryMode;
  // The menus' screen colour until a button hands over its own.
  inline static engine::Color backgroundColor{0.08f, 0.09f, 0.14f, 1};

  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<LeaderboardItemController> itemTemplate;
  engine::Ref<SomethingWentWrong> somethingWentWrong;
  // Asks a player without a name for one before the board loads; may be absent.
  engine::Ref<PlayerNamePopup> playerNamePopup;
  // Tinted with the colour the mode button handed over.
  engine::Ref<engine::UiImage> background;

  std::vector<LeaderboardPlayer> players;

  static void Describe(engine::TypeBuilder<LeaderboardController>& type);

  void Start() override;
  // Hides the screen's own object; no scene changes.
  void OnBackButtonClicked();

  int CellCount() override { return static_cast<int>(players.size()); }
  float CellSize(int) override { return kRowHeight; }
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

 private:
  engine::Routine LoadBoardRoutine();
  void OnPlayersLoaded(const std::vector<LeaderboardPlayer>& board);
  void OnLoadFailed();
};

}  // namespace tapline
