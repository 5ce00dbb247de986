#include "game/scenes/challenge_game_scene.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/modes/variants/dtu_challenge_game_controller.h"
#include "game/progression/challenges/challenge_event_handler.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

void ComposeChallengeGameScene(NoteTravel travel) {
  LevelController* level = LevelController::ins.Get();
  AddGameController add = [](engine::GameObject& object) -> GameController* {
    return object.AddComponent<ChallengeGameController>();
  };
  if (travel == NoteTravel::kUp)
    add = [](engine::GameObject& object) -> GameController* {
      return object.AddComponent<DTUChallengeGameController>();
    };
  const GameScene scene = ComposeGameScene(level ? level->GetCurrentSong().get() : nullptr, travel, add);
  engine::GameObject::Create("ChallengeEventHandler")->AddComponent<ChallengeEventHandler>();
  // The step's goals, on the left under the health and time bars, clear of the lanes' centre.
  engine::RectTransform* box =
      MakeRect("ChallengeGameInformation", scene.canvas->GetTransform(), {0.03f, 0.7f}, {0.62f, 0.84f});
  engine::UiText* text = MakeLabel(box, "", 22);
  text->SetRichText(true);
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetOutlineDistance(2);
  box->GetGameObject()->AddComponent<ChallengeGameLiveUpdate>()->txtChallengeGameInformation = text;
}

void RegisterChallengeGameContent() {
  engine::ComponentType::Of<ChallengeGameController>();
  engine::ComponentType::Of<DTUChallengeGameController>();
  engine::ComponentType::Of<ChallengeEventHandler>();
  engine::ComponentType::Of<ChallengeGameLiveUpdate>();
}

}  // namespace tapline
