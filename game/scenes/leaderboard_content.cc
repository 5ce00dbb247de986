/*
 * Builds the leaderboard screen from widgets made in code and stores each part in a field of the
 * LeaderboardController on the screen's root. The same composer serves a caller's parent or a
 * scene of its own, where it is wrapped with a camera, a canvas and a scene controller. The scene
 * then finds the finished back button by name and gives it a second handler that leads to the mode
 * select. Trophy buttons carry a mode and a colour to the controller that handles their click.
 */
#include "game/scenes/leaderboard_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/core/mode_sub_screen.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/profile_header_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/screen_controller.h"
#include "game/scenes/song_leaderboard_content.h"
#include "game/scenes/wide_column.h"
#include "game/ui/ranking/leaderboard_item_controller.h"

namespace tapline {
namespace {

// Wider than the song panel's rows: the screen has the whole width.
constexpr float kRowWidth = 660;

}  // namespace

LeaderboardController* ComposeLeaderboardScreen(engine::Transform* parent) {
  engine::RectTransform* root = MakePanel("LeaderboardScreen", parent, {0, 0}, {1, 1}, kScreenColor, true);
  auto* screen = root->GetGameObject()->AddComponent<LeaderboardController>();
  screen->background = root->GetGameObject()->GetComponent<engine::UiImage>();
  engine::Transform* top = root->GetTransform();
  engine::Transform* templates = MakeRect("Templates", top, {0, 0}, {1, 1})->GetTransform();
  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.2f, 0.93f}, {0.8f, 0.99f}), "Leaderboard", 48);
  title->SetBold(true);
  FitToBox(title, 48);
  // The handler is given as a string, so renaming the method means changing the name here too.
  Bind(MakeCornerBackButton(top), screen, "OnBackButtonClicked");
  engine::Transform* column = WideColumn("Column", top);
  screen->scroller =
      MakeList("PlayerList", column, {0.04f, 0.02f}, {0.96f, 0.91f}, engine::ListDirection::Vertical, 8);
  // The row template sits under Templates, apart from the list, which is left to hold real rows.
  screen->itemTemplate = MakeLeaderboardRowTemplate(templates, kRowWidth);
  engine::GameObject* empty = MakeLabel(MakeRect("EmptyNotice", column, {0.1f, 0.6f}, {0.9f, 0.75f}),
                                        LeaderboardController::kEmptyBoardText, 36)
                                  ->GetGameObject();
  empty->SetActive(false);
  screen->emptyNotice = empty;
  screen->somethingWentWrong =
      ComposeLeaderboardWarning(MakeRect("Warning", column, {0.08f, 0.38f}, {0.92f, 0.62f}));
  screen->playerNamePopup = ComposeNamePopup(top);
  return screen;
}

void ComposeLeaderboardScene() {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = engine::GameObject::Create("SceneController")->AddComponent<ScreenController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  LeaderboardController* screen = ComposeLeaderboardScreen(MakeScreenArea(canvas));
  // Relies on the screen's back button being named "BtnBack" and sitting under the root: the chain
  // dereferences what it finds, so a change of name or nesting must be made here as well.
  auto* back = screen->GetTransform()->Find("BtnBack")->GetGameObject()->GetComponent<engine::Button>();
  // This adds to the OnBackButtonClicked binding made by the screen composer. The board's mode is
  // read at the click, not now: StoryMode returns to the StoryMode sub-screen, every other mode to
  // FreePlay.
  back->onClick.AddListener([self = engine::Ref<SceneController>(controller)] {
    ModeSelectController::preSubscene =
        engine::EnumToName(LeaderboardController::gameMode == GameMode::StoryMode ? ModeSubScreen::StoryMode
                                                                                  : ModeSubScreen::FreePlay);
    // The sub-screen is stored before the scene change starts, so it is already set when the mode
    // select loads. The reference is checked because the controller may be gone by the time of a
    // click.
    if (SceneController* scene = self.Get()) scene->GoToModeSelect();
  });
  PlaceBackKey(canvas->GetTransform(), false);
}

LeaderboardButtonController* MakeLeaderboardButton(engine::Transform* parent, GameMode mode,
                                                   engine::Color color, engine::Vector2 anchorMin,
                                                   engine::Vector2 anchorMax) {
  engine::Button* button = MakeButton("BtnModeLeaderboard", parent, anchorMin, anchorMax, "");
  MakeMenuImage(MakeRect("Icon", button->GetTransform(), {0.15f, 0.1f}, {0.85f, 0.9f}), "trophy");
  auto* opener = button->GetGameObject()->AddComponent<LeaderboardButtonController>();
  // Mode and colour stay on this opener, so several buttons can open different boards.
  opener->gameMode = mode;
  opener->leaderboardBackgroundColor = color;
  Bind(button, opener, "OnClicked");
  return opener;
}

void RegisterLeaderboardContent() {
  engine::ComponentType::Of<LeaderboardController>();
  engine::ComponentType::Of<LeaderboardItemController>();
  engine::ComponentType::Of<LeaderboardButtonController>();
}

}  // namespace tapline
