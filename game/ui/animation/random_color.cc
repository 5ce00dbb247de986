/*
 * Draws a random colour for a target and applies it to the text, image and sprite renderer found
 * there. The form without arguments runs the single-target form once per listed object, so the
 * draws are independent and two objects may get the same colour.
 */
#include "game/ui/animation/random_color.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

void RandomColor::RandomColorObject() {
  for (const engine::Ref<engine::GameObject>& entry : objects) RandomColorObject(entry.Get());
}

void RandomColor::RandomColorObject(engine::GameObject* target) {
  if (!target) return;
  // Checked after the target, so a list call logs this once for each entry that still has an
  // object.
  if (colors.empty()) {
    engine::Log::Error("RandomColor on " + ObjectName() + " has no colours to pick from");
    return;
  }
  // This needs Range to leave out its upper bound: with 3 colours, index 3 would lie past the end.
  const engine::Color color =
      colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  if (auto* text = target->GetComponent<engine::UiText>()) text->SetColor(color);
  if (auto* image = target->GetComponent<engine::UiImage>()) image->SetColor(color);
  if (auto* renderer = target->GetComponent<engine::SpriteRenderer>()) renderer->SetColor(color);
}

void RandomColor::Describe(engine::TypeBuilder<RandomColor>& type) {
  type.Field("objects", &RandomColor::objects)
      .Field("colors", &RandomColor::colors)
      .Operation("RandomColorObject", static_cast<void (RandomColor::*)()>(&RandomColor::RandomColorObject))
      .Operation<engine::GameObject*>("RandomColorObject", &RandomColor::RandomColorObject);
}

}  // namespace tapline
