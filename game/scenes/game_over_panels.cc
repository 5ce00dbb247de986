#include "game/scenes/game_over_panels.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/counters/time_count_down.h"

namespace tapline {
namespace {

const engine::Color kShade(0, 0, 0, 0.45f);
// The game-over panel dims the frozen field almost away, so its notes and holds do not show through.
const engine::Color kGameOverShade(0.02f, 0.01f, 0.05f, 0.86f);

// The panel's rows, as shares of the screen's height, around the receptors (the button row stands on the
// HUD's score line, which the banner area's strip raises by its least height): their band lies within 0.18 to
// 0.37 of the height at every shape the game fits its lanes to (the lanes keep their world size while the
// camera's shrinks to fit a wide screen). The figure rests on the screen's centre, where it slides to.
constexpr float kTitleBottom = 0.82f, kTitleTop = 0.93f;
constexpr float kFigureHeight = 0.3f;
constexpr float kNextBottom = 0.385f, kNextTop = 0.49f;
constexpr float kRowBottom = 0.104f, kRowTop = 0.176f;
// Widths in canvas units, within the narrowest portrait screen; the title's leaves the HUD's pause button
// at the top right corner clear.
constexpr float kTitleWidth = 640, kFigureWidth = 600, kNextWidth = 640, kRowButtonWidth = 420, kRowGap = 40;

// Makes the rect `width` canvas units wide about `centreX` canvas units from the middle, between its anchors'
// heights.
engine::RectTransform* Centre(engine::RectTransform* rect, float width, float centreX = 0) {
  rect->SetSizeDelta({width, 0});
  rect->SetAnchoredPosition({centreX, 0});
  return rect;
}

engine::RectTransform* Band(const char* name, engine::Transform* panel, float bottom, float top,
                            float width) {
  return Centre(MakeRect(name, panel, {0.5f, bottom}, {0.5f, top}), width);
}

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
  engine::RectTransform* panel =
      MakePanel("GameOver", canvas->GetTransform(), {0, 0}, {1, 1}, kGameOverShade, true);
  auto* gameOver = panel->GetGameObject()->AddComponent<GameOverController>();
  engine::Transform* inside = panel->GetTransform();
  auto* title = Band("Title", inside, kTitleBottom, kTitleTop, kTitleWidth)
                    ->GetGameObject()
                    ->AddComponent<engine::UiImage>();
  title->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Hud/game over").Get());
  title->SetPreserveAspect(true);
  title->SetRaycastTarget(false);
  // The character in play's figure (GameOverController::ShowFigureOf), standing on the point it slides to.
  engine::RectTransform* character = Band("Character", inside, 0.5f, 0.5f + kFigureHeight, kFigureWidth);
  character->SetPivot({0.5f, 0});
  auto* picture = character->GetGameObject()->AddComponent<engine::UiImage>();
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  picture->SetEnabled(false);
  // The next button grows to 0.6 of its rect.
  engine::Button* next = MakeButton("BtnNext", inside, {0.5f, kNextBottom}, {0.5f, kNextTop}, "Next");
  Centre(engine::RectTransform::Of(*next->GetGameObject()), kNextWidth);
  next->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(64);
  OnClick(next, gameOver, &GameOverController::OnClickNextBtn);
  // After a game over the song can also be played again at once, or left for the menus, from the row
  // under the receptors.
  const float rowX = (kRowButtonWidth + kRowGap) / 2;
  engine::Button* replay = MakeButton("BtnReplay", inside, {0.5f, kRowBottom}, {0.5f, kRowTop}, "Replay");
  engine::Button* home = MakeButton("BtnHome", inside, {0.5f, kRowBottom}, {0.5f, kRowTop}, "Home");
  Centre(engine::RectTransform::Of(*replay->GetGameObject()), kRowButtonWidth, -rowX);
  Centre(engine::RectTransform::Of(*home->GetGameObject()), kRowButtonWidth, rowX);
  OnClick(replay, scene.ui, &GameUI::OnBtnReplayClick);
  OnClick(home, scene.ui, &GameUI::OnBtnHomeClick);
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
