#pragma once

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/menus/home/list_character_controller.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The scene the character test starts from: it puts the game in the character test and has its character
// list build itself; its back button leaves for the mode select in the story mode.
class SelectCharacterController : public SceneController {
 public:
  static constexpr const char* kSceneName = "SelectCharacter";

  engine::Ref<ListCharacterController> listCharacterController;

  static void Describe(engine::TypeBuilder<SelectCharacterController>& type);

  void Start() override;
  void OnBackButtonClick();
};

}  // namespace tapline
