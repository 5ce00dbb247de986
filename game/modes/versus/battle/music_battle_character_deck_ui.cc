/*
 * Turns a click on a deck entry into a placement on the battle's selected slot. The battle decides
 * whether the pick is allowed and keeps the reserve count, while the entry keeps its own isUsed
 * flag and icon colour in step.
 */
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"

#include "game/modes/loop/loop_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"

namespace tapline {

void MusicBattleCharacterDeckUI::Describe(engine::TypeBuilder<MusicBattleCharacterDeckUI>& type) {
  type.Field("icon", &MusicBattleCharacterDeckUI::icon)
      .Field("character", &MusicBattleCharacterDeckUI::character)
      .Field("isUsed", &MusicBattleCharacterDeckUI::isUsed)
      .Operation("OnClick", &MusicBattleCharacterDeckUI::OnClick);
}

void MusicBattleCharacterDeckUI::SetCharacter(LoopCharacter* offered) {
  character = offered;
  if (engine::UiImage* image = icon.Get()) image->SetSprite(offered ? offered->icon.Get() : nullptr);
  isUsed = false;
  UpdateIconState();
}

void MusicBattleCharacterDeckUI::UpdateIconState() {
  if (engine::UiImage* image = icon.Get())
    image->SetColor(isUsed ? engine::Color(0.2f, 0.2f, 0.2f, 1) : engine::Color::White());
}

void MusicBattleCharacterDeckUI::OnClick() {
  // A used entry still holds its last character, so this test is what stops it from being placed
  // twice.
  if (isUsed) return;
  MusicBattleGameController* battle = MusicBattleGameController::instance.Get();
  if (!battle) return;
  BattleCharacterSlot* slot = battle->currentSlotSelected.Get();
  if (!battle->CanPickCharacter(this, slot)) return;
  isUsed = true;
  battle->PickCharacter(this, slot);
  // The slot has to be filled first, because the battle searches for the next slot without a
  // living fighter.
  battle->SelectNextSlot();
  UpdateIconState();
}

}  // namespace tapline
