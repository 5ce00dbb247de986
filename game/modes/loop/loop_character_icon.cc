/*
 * Turns taps, drops and changes of the stage state into characters entering or leaving slots. An
 * icon and its slot point at each other, and OnSelect, OnUnSelect and SwapCharacter keep the
 * icon's side in step with the slot. OnClick chooses between downloading, selecting and
 * unselecting, while UpdateState replays whichever state is stored. A slot's SetCharacter can lead
 * back into this icon, so the links are written before it is called.
 */
#include "game/modes/loop/loop_character_icon.h"

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "game/core/debug_logger.h"
#include "game/core/settings_store.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

void LoopCharacterIcon::Describe(engine::TypeBuilder<LoopCharacterIcon>& type) {
  type.Inherit<DownloadAsset>()
      .Field("state", &LoopCharacterIcon::state)
      .Field("character", &LoopCharacterIcon::character)
      .Field("icon", &LoopCharacterIcon::icon)
      .Field("caption", &LoopCharacterIcon::caption)
      .Field("onIconClickEvent", &LoopCharacterIcon::onIconClickEvent)
      .Field("onSelectEvent", &LoopCharacterIcon::onSelectEvent)
      .Field("onUnSelectEvent", &LoopCharacterIcon::onUnSelectEvent)
      .Operation("OnClick", &LoopCharacterIcon::OnClick);
}

void LoopCharacterIcon::Start() {
  if (character.Get()) UpdateState();
}

void LoopCharacterIcon::ShowSprite(const LoopCharacter* shown, bool selected) {
  if (!shown) return;
  if (engine::UiImage* image = icon.Get())
    image->SetSprite(selected ? shown->icon.Get() : shown->iconDie.Get());
  if (engine::UiText* name = caption.Get()) name->SetText(shown->GetGameObject()->Name());
}

void LoopCharacterIcon::Record() const {
  const MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  if (!scene || !recorder) return;
  recorder->AddActionTrackingData(LoopGameActionType::OnClick, scene->IndexOfSlot(slot.Get()),
                                  scene->IndexOfIcon(this));
}

void LoopCharacterIcon::PlayHaptic(bool success) {
  if (!SettingsStore::isVibration()) return;
  if (success)
    engine::Services::Haptics().Success();
  else
    engine::Services::Haptics().Failure();
  DebugLogger::Log(success ? "Haptic Success" : "Haptic Failure");
}

void LoopCharacterIcon::OnClick() {
  if (isLongTouch) return;
  if (onIconClick) onIconClick();
  onIconClickEvent.Invoke();
  // The click events above are raised even when the tap only starts or joins a download.
  if (!isDownloaded) {
    if (downloading_) return;
    downloading_ = true;
    Download();
    return;
  }
  if (IsSelected()) {
    // Both orders let Record see the slot: OnUnSelect clears it, while OnSelect is what sets it.
    Record();
    OnUnSelect();
    PlayHaptic(false);
  } else {
    OnSelect();
    Record();
    PlayHaptic(true);
  }
}

void LoopCharacterIcon::InvokeAllOnClickEvent() {
  if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>()) button->onClick.Invoke();
}

// Runs the full select or unselect, with slot changes and events, not just the picture.
void LoopCharacterIcon::UpdateState() {
  if (IsSelected())
    OnSelect();
  else
    OnUnSelect();
}

void LoopCharacterIcon::OnSelect() {
  MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  LoopCharacterSlot* target = tempSlot.Get();
  if (!target && scene) target = scene->GetSelectedSlot();
  if (!target) {
    DebugLogger::Log("No empty slot");
    return;
  }
  // The former occupant leaves first: its OnUnSelect empties the slot, which would remove this
  // icon's character if done later.
  if (!target->IsDefaultCharacter())
    if (LoopCharacterIcon* previous = target->icon.Get()) previous->OnUnSelect();
  state = LoopIconState::Selected;
  slot = target;
  target->icon = this;
  target->SetCharacter(character.Get());
  tempSlot = nullptr;
  // A character that switches the stage state leaves its slot again from within SetCharacter; the icon
  // then stays unselected and shows so.
  if (!IsSelected()) return;
  ShowSprite(character.Get(), true);
  // A drop onto some other slot leaves the selected one where it is.
  if (scene && target == scene->GetSelectedSlot()) scene->SelectNextSlot();
  onSelectEvent.Invoke();
}

void LoopCharacterIcon::OnUnSelect() {
  state = LoopIconState::UnSelected;
  if (LoopCharacterSlot* held = slot.Get()) held->RemoveCharacter();
  slot = nullptr;
  ShowSprite(character.Get(), false);
  onUnSelectEvent.Invoke();
}

void LoopCharacterIcon::SwapCharacter(bool horror) {
  LoopCharacter* current = character.Get();
  if (!current) return;
  LoopCharacter* partner = current->swapCharacter.Get();
  if (!partner) {
    if (slot.Get()) OnUnSelect();
    return;
  }
  // The partner belongs to the wrong state when the icon already shows the right one. With horror
  // true and a horror character current, a normal partner fails this test and its own partner is
  // tried, which may be the current character itself.
  if (partner->isGlitch != horror) {
    partner = partner->swapCharacter.Get();
    if (!partner || partner->isGlitch != horror) return;
  }
  if (!IsSelected()) {
    ShowSprite(partner, false);
    character = partner;
    return;
  }
  LoopCharacterSlot* held = slot.Get();
  if (!held) return;
  // OnUnSelect clears state and slot, so held keeps the slot and the links are made again by hand
  // below. OnSelect is not used, so no select event is raised and the selected slot does not move
  // on.
  if (!held->IsDefaultCharacter()) OnUnSelect();
  character = partner;
  slot = held;
  held->icon = this;
  held->SetCharacter(partner);
  ShowSprite(partner, true);
  state = LoopIconState::Selected;
}

void LoopCharacterIcon::ChangeCharacter(LoopCharacter* value) {
  character = value;
  if (IsSelected()) {
    if (LoopCharacterSlot* held = slot.Get()) {
      held->SetCharacter(value);
      ShowSprite(value, true);
    }
  } else {
    ShowSprite(value, false);
  }
}

void LoopCharacterIcon::OnFailed() {
  // Cleared so that the next tap can try again.
  downloading_ = false;
  DownloadAsset::OnFailed();
}

void LoopCharacterIcon::OnDownloaded(engine::GameObject* downloaded) {
  downloading_ = false;
  DownloadAsset::OnDownloaded(downloaded);
  if (!downloaded) return;
  engine::GameObject* copy = engine::Instantiate(downloaded, GetTransform(), false);
  if (auto* loaded = copy->GetComponent<LoopCharacter>()) {
    character = loaded;
    // The tap that began the download returned before selecting, so an unselected icon stays
    // unselected here and needs another tap to enter a slot.
    UpdateState();
  }
}

}  // namespace tapline
