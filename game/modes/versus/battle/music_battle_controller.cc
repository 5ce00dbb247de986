/*
 * Gives every battle slot an audio track and drives the battle from the loop clock. Each step
 * advances the clock, starts the clips when a new loop begins, tells the loop listeners and then
 * reports a changed beat. The slots come from the battle controller, whose GAME_OVER state halts
 * the stepping.
 */
#include "game/modes/versus/battle/music_battle_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"

namespace tapline {

void MusicBattleController::Describe(engine::TypeBuilder<MusicBattleController>& type) {
  type.Inherit<LoopMusicController>().Field("onBeat", &MusicBattleController::onBeat);
}

void MusicBattleController::UseBattle(MusicBattleGameController* battle) {
  battle_ = battle;
}

MusicBattleGameController* MusicBattleController::Battle() const {
  if (MusicBattleGameController* own = battle_.Get()) return own;
  return MusicBattleGameController::instance.Get();
}

void MusicBattleController::Start() {
  audioSources.clear();
  if (MusicBattleGameController* battle = Battle()) {
    for (auto* list : {&battle->listPlayerCharacterSlots, &battle->listEnemyCharacterSlots}) {
      for (const engine::Ref<BattleCharacterSlot>& slot : *list) {
        engine::AudioSource* source = AddTrack();
        // A track is added even for an unset slot reference, so track order keeps matching list
        // order.
        if (BattleCharacterSlot* held = slot.Get()) held->audioSource = source;
      }
    }
  }
  SetTimeLoop(DEFAULT_TIME_LOOP);
  Restart();
}

void MusicBattleController::UpdateLoop() {
  MusicBattleGameController* battle = Battle();
  if (battle && battle->gameState == BattleState::GAME_OVER) return;
  if (AdvanceLoop(TakeHeardDelta())) {
    // One start time is taken for all slots, which keeps their clips aligned with each other.
    const double startDsp = LoopStartDsp();
    if (battle) {
      // By index: a placement may run scene code that touches the lists.
      for (auto* list : {&battle->listPlayerCharacterSlots, &battle->listEnemyCharacterSlots})
        for (size_t i = 0; i < list->size(); ++i)
          if (BattleCharacterSlot* slot = (*list)[i].Get()) slot->PlayMusic(loopIndex_, TIME_LOOP, startDsp);
    }
    // Clips are started before the listeners run, so a character placed by a listener gets its
    // PlayMusic call at the next loop start.
    onLoop.Invoke();
  }
  if (lastBeatIndex != beatIndex) {
    lastBeatIndex = beatIndex;
    onBeat.Invoke();
  }
}

}  // namespace tapline
