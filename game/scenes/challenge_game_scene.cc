#include "game/scenes/challenge_game_scene.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/modes/variants/dtu_challenge_game_controller.h"
#include "game/modes/variants/shooting_challenge_game_controller.h"
#include "game/progression/challenges/challenge_event_handler.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/shooting_scene_content.h"

namespace tapline {
namespace {

template <class Controller>
GameController* AddController(engine::GameObject& object) {
  return object.AddComponent<Controller>();
}

// The challenge's parts over a composed game scene: the handler that judges the running play, the step's
// live goals, and the pause panel's Exit through the controller's own way out.
template <class Controller>
void AddChallengeParts(const GameScene& scene) {
  engine::GameObject::Create("ChallengeEventHandler")->AddComponent<ChallengeEventHandler>();
  // The step's goals, on the left below the health and time bars (clear of the time's text), over the
  // stage's sky and clear of the lanes' centre.
  engine::RectTransform* box =
      MakeRect("ChallengeGameInformation", scene.canvas->GetTransform(), {0.03f, 0.62f}, {0.62f, 0.77f});
  engine::UiText* text = MakeLabel(box, "", 22);
  text->SetRichText(true);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetOutlineDistance(2);
  box->GetGameObject()->AddComponent<ChallengeGameLiveUpdate>()->txtChallengeGameInformation = text;
  if (GameUI* ui = scene.ui)
    ui->leaveFromPause = [controller = engine::Ref<Controller>(static_cast<Controller*>(scene.controller))] {
      if (Controller* live = controller.Get()) live->GoToModeSelect();
    };
}

}  // namespace

void ComposeChallengeGameScene(NoteTravel travel) {
  LevelController* level = LevelController::ins.Get();
  const Song* song = level ? level->GetCurrentSong().get() : nullptr;
  if (travel == NoteTravel::kUp)
    AddChallengeParts<DTUChallengeGameController>(
        ComposeGameScene(song, travel, &AddController<DTUChallengeGameController>));
  else
    AddChallengeParts<ChallengeGameController>(
        ComposeGameScene(song, travel, &AddController<ChallengeGameController>));
}

void ComposeChallengeShootingScene() {
  AddChallengeParts<ShootingChallengeGameController>(
      ComposeShottingGame(&AddController<ShootingChallengeGameController>));
}

void RegisterChallengeGameContent() {
  engine::ComponentType::Of<ChallengeGameController>();
  engine::ComponentType::Of<DTUChallengeGameController>();
  engine::ComponentType::Of<ShootingChallengeGameController>();
  engine::ComponentType::Of<ChallengeEventHandler>();
  engine::ComponentType::Of<ChallengeGameLiveUpdate>();
}

void RegisterChallengeShootingScene() {
  engine::SceneManager::Register(SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME,
                                 ComposeChallengeShootingScene);
}

}  // namespace tapline
