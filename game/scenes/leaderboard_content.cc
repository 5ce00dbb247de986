#include "game/scenes/leaderboard_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/mode_sub_screen.h"
#include "game/ranking/player_info_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/screen_controller.h"
#include "game/scenes/warning_panel_content.h"
#include "game/ui/layout/canvas_helper.h"

namespace tapline {
namespace {

// One row: rank, avatar, name and score over the row's background, which Show tints.
LeaderboardItemController* MakeRowTemplate(engine::Transform* parent) {
  engine::RectTransform* root =
      MakeTemplateRoot("LeaderboardItem", parent, {660, LeaderboardController::kRowHeight}, kCellColor);
  engine::Transform* top = root->GetTransform();
  auto* row = root->GetGameObject()->AddComponent<LeaderboardItemController>();
  auto* background = root->GetGameObject()->GetComponent<engine::UiImage>();
  SliceMenuSprite(*background, "panel");
  row->background = background;
  // Wide enough for a rank of three digits.
  row->txtOrder = MakeLabel(MakeRect("Order", top, {0.01f, 0.2f}, {0.14f, 0.8f}), "", 32);
  row->txtOrder->SetBold(true);
  auto* avatar =
      MakeRect("Avatar", top, {0.14f, 0.1f}, {0.28f, 0.9f})->GetGameObject()->AddComponent<engine::UiImage>();
  avatar->SetRaycastTarget(false);
  row->avatar = avatar;
  row->txtPlayerName = MakeLeftLabel(MakeRect("PlayerName", top, {0.31f, 0.2f}, {0.68f, 0.8f}), "", 36);
  row->textPlayerScore = MakeLabel(MakeRect("PlayerScore", top, {0.69f, 0.2f}, {0.97f, 0.8f}), "", 36);
  row->textPlayerScore->SetAlignment(engine::TextAnchor::MiddleRight);
  row->textPlayerScore->SetColor(kAccentColor);
  return row;
}

}  // namespace

LeaderboardController* ComposeLeaderboardScreen(engine::Transform* parent) {
  engine::RectTransform* root = MakePanel("LeaderboardScreen", parent, {0, 0}, {1, 1}, kScreenColor, true);
  auto* screen = root->GetGameObject()->AddComponent<LeaderboardController>();
  screen->background = root->GetGameObject()->GetComponent<engine::UiImage>();
  engine::Transform* top = root->GetTransform();
  engine::Transform* templates = MakeRect("Templates", top, {0, 0}, {1, 1})->GetTransform();
  MakeLabel(MakeRect("Title", top, {0.2f, 0.93f}, {0.8f, 0.99f}), "Leaderboard", 48)->SetBold(true);
  engine::Button* back = MakeButton("BtnBack", top, {0.02f, 0.93f}, {0.16f, 0.99f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  Bind(back, screen, "OnBackButtonClicked");
  MarkBackButton(back);
  screen->scroller =
      MakeList("PlayerList", top, {0.04f, 0.02f}, {0.96f, 0.91f}, engine::ListDirection::Vertical, 8);
  screen->itemTemplate = MakeRowTemplate(templates);
  screen->somethingWentWrong = ComposeSomethingWentWrong(top);
  return screen;
}

void ComposeLeaderboardScene() {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = engine::GameObject::Create("SceneController")->AddComponent<ScreenController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  canvas->GetGameObject()->AddComponent<CanvasHelper>();
  engine::Transform* safeArea = MakeRect("SafeArea", canvas->GetTransform(), {0, 0}, {1, 1})->GetTransform();
  LeaderboardController* screen = ComposeLeaderboardScreen(safeArea);
  auto* back = screen->GetTransform()->Find("BtnBack")->GetGameObject()->GetComponent<engine::Button>();
  back->onClick.AddListener([self = engine::Ref<SceneController>(controller)] {
    ModeSelectController::preSubscene =
        engine::EnumToName(LeaderboardController::gameMode == GameMode::StoryMode ? ModeSubScreen::StoryMode
                                                                                  : ModeSubScreen::FreePlay);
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
  opener->gameMode = mode;
  opener->leaderboardBackgroundColor = color;
  Bind(button, opener, "OnClicked");
  return opener;
}

void RegisterLeaderboardContent() {
  engine::ComponentType::Of<LeaderboardController>();
  engine::ComponentType::Of<LeaderboardItemController>();
  engine::ComponentType::Of<LeaderboardButtonController>();
  PlayerInfoController::characterIcons = [] {
    LevelController* level = LevelController::ins.Get();
    SongData* songs = level ? level->GetSongData() : nullptr;
    return songs ? songs->CharacterIcons() : std::vector<engine::Ref<engine::Sprite>>{};
  };
}

}  // namespace tapline
