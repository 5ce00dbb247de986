/*
 * Sets the camera's post material again on enable and in every late update, so a swapped
 * `material` needs no notification, and clears it on disable.
 */
#include "game/ui/layout/full_screen_shader_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace tapline {

void FullScreenShaderEffect::OnEnable() {
  if (!GetGameObject()->GetComponent<engine::Camera>())
    engine::Log::Warning("FullScreenShaderEffect on " + ObjectName() + " has no camera to run its pass on");
  Apply(material.Get());
}

void FullScreenShaderEffect::LateUpdate() {
  Apply(material.Get());
}

void FullScreenShaderEffect::OnDisable() {
  Apply(nullptr);
}

void FullScreenShaderEffect::Apply(engine::Material* pass) {
  // The camera is looked up on every call; without one, nothing happens beyond OnEnable's warning.
  if (auto* camera = GetGameObject()->GetComponent<engine::Camera>()) camera->SetPostMaterial(pass);
}

void FullScreenShaderEffect::Describe(engine::TypeBuilder<FullScreenShaderEffect>& type) {
  type.Field("material", &FullScreenShaderEffect::material);
}

}  // namespace tapline
