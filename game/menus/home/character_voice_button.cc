/*
 * Shows one of two objects for a character's voice setting and flips that setting on a touch.
 * Enable has to supply the record first; until then a touch does nothing.
 */
#include "game/menus/home/character_voice_button.h"

#include <utility>

namespace tapline {

void CharacterVoiceButton::Describe(engine::TypeBuilder<CharacterVoiceButton>& type) {
  type.Field("gEnable", &CharacterVoiceButton::gEnable)
      .Field("gDisable", &CharacterVoiceButton::gDisable)
      .Operation("OnTogged", &CharacterVoiceButton::OnTogged);
}

// A null record shows as off and makes later touches do nothing.
void CharacterVoiceButton::Enable(std::shared_ptr<const CharacterResource> resource) {
  resource_ = std::move(resource);
  ShowState(resource_ && resource_->IsVoiceEnabled());
}

void CharacterVoiceButton::OnTogged() {
  if (!resource_) return;
  resource_->SetVoiceEnabled(!resource_->IsVoiceEnabled());
  // Reads the setting back, so the marks show what the record now reports.
  ShowState(resource_->IsVoiceEnabled());
}

void CharacterVoiceButton::ShowState(bool on) {
  if (engine::GameObject* mark = gEnable.Get()) mark->SetActive(on);
  if (engine::GameObject* mark = gDisable.Get()) mark->SetActive(!on);
}

}  // namespace tapline
