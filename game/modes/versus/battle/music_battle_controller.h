#pragma once

#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "game/modes/loop/loop_music_controller.h"

namespace tapline {

class MusicBattleGameController;

// The battle's music clock: the loop clock serving the battle slots of both sides. Every slot gets a track
// at start (the player's in order, then the enemy's); at every loop start all standing characters' clips
// restart together on one mixer sample, then onLoop runs; onBeat runs whenever the beat index has changed.
// It runs with or without characters on the field, has no time bar and stands still once the battle is
// over.
class MusicBattleController : public LoopMusicController {
 public:
  engine::EventList<> onBeat;

  static void Describe(engine::TypeBuilder<MusicBattleController>& type);

  // Finds the battle through MusicBattleGameController::instance unless UseBattle named one.
  void Start() override;
  void UpdateLoop() override;
  // Restart is the loop clock's: it stops the tracks and arms the clock, so the next step begins loop 1.

  void UseBattle(MusicBattleGameController* battle);

 private:
  MusicBattleGameController* Battle() const;

  engine::Ref<MusicBattleGameController> battle_;
};

}  // namespace tapline
