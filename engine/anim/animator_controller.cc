/*
 * Looks up authored controller states by name and registers the animation asset type, sprite-sheet
 * loader and component types.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/animator.h"
#include "engine/anim/sprite_animation.h"
#include "engine/core/component_type.h"
#include "engine/data/data_assets.h"

namespace engine {

// The first match wins; the pointer is invalidated if states is resized.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : states)
    if (state.name == name) return &state;
  return nullptr;
}

void RegisterAnimationTypes() {
  DataAssets::RegisterType<AnimatorController>();
  RegisterSpriteSheetLoader();
  ComponentType::Of<Animator>();
  ComponentType::Of<SpriteAnimation>();
}

}  // namespace engine
