/*
 * Prepares the stage's full-screen pass before a scene needs it. Registration names three effect
 * component types, installs a function that turns a material's two properties into a tint and a
 * flash colour, and stores a material with both at 0. That function reads the material it is
 * handed, so changing a property on it is enough to change the pass.
 */
#include "game/scenes/stage_effects_content.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/component_type.h"
#include "engine/render/material.h"
#include "engine/render/shader_kinds.h"
#include "engine/resources/resources.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/stage/effects/color_from_video.h"
#include "game/stage/effects/fill_texture.h"

namespace tapline {

namespace {
// Stage data may write any float, NaN and infinities included; the pass draws them as the nearest of 0..1.
float Share(const engine::Material& material, const char* property) {
  const float value = material.GetFloat(property);
  // std::clamp hands a NaN back unchanged, since both its comparisons are false, so NaN is caught
  // first and counts as 0.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void RegisterStageEffectsContent() {
  engine::ComponentType::Of<SetFullScreenEffect>();
  engine::ComponentType::Of<FillTexture>();
  engine::ComponentType::Of<ColorFromVideo>();

  engine::ShaderKinds::Register(
      kStagePulseShader, [](const engine::Material& material, engine::Color& tint, engine::Color& flash) {
        // A dim of 0.25 keeps 0.75 of each colour channel; the tint's alpha is left alone.
        const float keep = 1 - Share(material, kStagePulseDim);
        tint = {tint.r * keep, tint.g * keep, tint.b * keep, tint.a};
        const float white = Share(material, kStagePulseFlash);
        // The white is added to the flash already there and capped: 0.7 with 0.5 more gives 1.
        // Alpha takes the larger of the two, so a weak pulse never thins a stronger flash.
        flash = {std::min(1.0f, flash.r + white), std::min(1.0f, flash.g + white),
                 std::min(1.0f, flash.b + white), std::max(flash.a, white)};
      });
  auto pulse = std::make_unique<engine::Material>(kStagePulseShader);
  pulse->SetFloat(kStagePulseFlash, 0);
  pulse->SetFloat(kStagePulseDim, 0);
  (void)engine::Resources::Register(kStagePulseMaterialPath, std::move(pulse));
}

}  // namespace tapline
