#include "game/scenes/game_over_panels.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/counters/time_count_down.h"
#include "game/ui/popups/util/popup_sprites.h"

namespace tapline {
namespace {

const engine::Color kShade(0, 0, 0, 0.45f);
const engine::Color kCharacter(0.95f, 0.55f, 0.75f, 1);

// A handle-safe button action on a component of the panel.
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*action)()) {
  button->onClick.AddListener([ref = engine::Ref<T>(target), action] {
    if (T* live = ref.Get()) (live->*action)();
  });
}

void ComposeGameOverPanel(GameScene& scene) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("GameOverCanvas");
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(scene.camera);
  engine::RectTransform* panel = MakePanel("GameOver", canvas->GetTransform(), {0, 0}, {1, 1}, kShade, true);
  auto* gameOver = panel->GetGameObject()->AddComponent<GameOverController>();
  engine::UiText* title =
      MakeLabel(MakeRect("Title", panel->GetTransform(), {0.1f, 0.7f}, {0.9f, 0.8f}), "GAME OVER", 96);
  engine::RectTransform* character = MakeRect("Character", panel->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  character->SetSizeDelta({260, 260});
  auto* picture = character->GetGameObject()->AddComponent<engine::UiImage>();
  picture->SetSprite(PopupSprite(PopupShape::Disc));
  picture->SetColor(kCharacter);
  engine::Button* next = MakeButton("BtnNext", panel->GetTransform(), {0.3f, 0.22f}, {0.7f, 0.3f}, "Next");
  OnClick(next, gameOver, &GameOverController::OnClickNextBtn);
  // After a game over the song can also be played again at once, or left for the menus.
  OnClick(MakeButton("BtnReplay", panel->GetTransform(), {0.1f, 0.1f}, {0.45f, 0.17f}, "Replay"), scene.ui,
          &GameUI::OnBtnReplayClick);
  OnClick(MakeButton("BtnHome", panel->GetTransform(), {0.55f, 0.1f}, {0.9f, 0.17f}, "Home"), scene.ui,
          &GameUI::OnBtnHomeClick);
  gameOver->charSprite = character->GetTransform();
  gameOver->btnNext = next->GetTransform();
  gameOver->listGameOverObject = {title->GetGameObject(), character->GetGameObject()};
  panel->GetGameObject()->SetActive(false);
  scene.ui->gGameOver = panel->GetGameObject();
}

// A revive panel: the auto-offer one with its countdown, else the one with the revival buttons.
engine::GameObject* ComposeRevivePanel(GameScene& scene, const char* name, bool autoOffer) {
  engine::RectTransform* panel = MakePanel(name, scene.canvas->GetTransform(), {0, 0}, {1, 1}, kShade, true);
  auto* replay = panel->GetGameObject()->AddComponent<ReplayGame>();
  engine::Transform* inside = panel->GetTransform();
  MakeLabel(MakeRect("Title", inside, {0.1f, 0.62f}, {0.9f, 0.7f}), "Continue?", 72);
  if (autoOffer) {
    engine::UiText* count = MakeLabel(MakeRect("CountDown", inside, {0.4f, 0.48f}, {0.6f, 0.58f}), "3", 96);
    auto* countDown = count->GetGameObject()->AddComponent<TimeCountDown>();
    countDown->text = count;
    replay->txtCountDown = countDown;
  } else {
    engine::Button* free =
        MakeButton("BtnFreeRevival", inside, {0.25f, 0.48f}, {0.75f, 0.56f}, "Revive free");
    engine::Button* paid = MakeButton("BtnRevival", inside, {0.25f, 0.48f}, {0.75f, 0.56f}, "Revive (ad)");
    OnClick(free, replay, &ReplayGame::FreeRevival);
    OnClick(paid, replay, &ReplayGame::ShowAdsRewardToRevival);
    replay->btnFreeRevival = free->GetGameObject();
    replay->btnRevival = paid->GetGameObject();
  }
  OnClick(MakeButton("BtnSkip", inside, {0.3f, 0.36f}, {0.7f, 0.43f}, "Skip"), replay, &ReplayGame::Skip);
  panel->GetGameObject()->SetActive(false);
  return panel->GetGameObject();
}

}  // namespace

void ComposeGameOverPanels(GameScene& scene) {
  scene.controller->GetGameObject()->AddComponent<PreGameOverController>();
  ComposeGameOverPanel(scene);
  scene.ui->gReplayScreen = ComposeRevivePanel(scene, "ReplayScreen", false);
  scene.ui->gReplayAutoScreen = ComposeRevivePanel(scene, "ReplayAutoScreen", true);
}

}  // namespace tapline
