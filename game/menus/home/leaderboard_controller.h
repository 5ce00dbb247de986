#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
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
// mode button chose and lists it, one row per player; it then posts the player's stored best of that mode
// so that the board shows it. A board with no one on it says so; a failed fetch ends on the warning panel
// over an empty list.
class LeaderboardController : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 150;
  static constexpr const char* kLoadFailedText = "Could not load the leaderboard, please try again later!";
  // The song key of the mode's best play, the score it posts: the level controller keeps it for every mode.
  static constexpr const char* kModeScoreKey = "mode-story";
  static constexpr const char* kEmptyBoardText =
      "No scores here yet. Finish a song to put yours on the board!";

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
  // Shown while a loaded board holds no player.
  engine::Ref<engine::GameObject> emptyNotice;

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
