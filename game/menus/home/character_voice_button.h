#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// The on/off switch of a previewed character's voice. The record's preference is the state, so the
// choice survives restarts and every screen showing the character agrees.
class CharacterVoiceButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gEnable;
  engine::Ref<engine::GameObject> gDisable;

  static void Describe(engine::TypeBuilder<CharacterVoiceButton>& type);

  void Enable(std::shared_ptr<const CharacterResource> resource);
  void OnTogged();

 private:
  void ShowState(bool on);

  std::shared_ptr<const CharacterResource> resource_;
};

}  // namespace tapline
