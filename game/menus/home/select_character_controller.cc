/*
 * Prepares the character test on entry and undoes its mode on the way out, through the shared
 * level controller.
 */
#include "game/menus/home/select_character_controller.h"

#include "game/catalogue/level_controller.h"
#include "game/core/game_mode.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

void SelectCharacterController::Describe(engine::TypeBuilder<SelectCharacterController>& type) {
  type.Inherit<SceneController>()
      .Field("listCharacterController", &SelectCharacterController::listCharacterController)
      .Operation("OnBackButtonClick", &SelectCharacterController::OnBackButtonClick);
}

void SelectCharacterController::Start() {
  SceneController::Start();
  // Set before the list loads, so that code reading the mode during the load finds the character
  // test. Without a level controller the list still loads.
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(GameMode::CharacterTest);
  SceneLoading::EndIfShowing();
  if (ListCharacterController* list = listCharacterController.Get()) list->LoadListCharacter();
}

void SelectCharacterController::OnBackButtonClick() {
  // The mode is left before the scene change is requested, so the next scene does not start in the
  // character test.
  if (LevelController* level = LevelController::ins.Get()) level->QuitEventMode();
  LoadScene(SCENE_MODE_SELECT());
}

}  // namespace tapline
