#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/character_data.h"

namespace tapline {

class Character;

// The character test: one character of the catalogue tried on one of its songs without audio. The song
// stands still whenever the next player note comes near the line; any touch anywhere hits the earliest
// pending note (an early one makes the song jump so it stands on the line) and sounds it in the
// character's voice. Health never moves, a miss only waits, and a won play pays the mode's coins.
class CharacterTestSimulatorGameController : public GameController {
 public:
  // The templates of the characters under test, by id after this.
  static constexpr const char* kCharacterFolder = "chars_test_sim/";

  CharacterData currentCharacter;
  // Stands in for a character whose own template is missing.
  engine::Ref<engine::GameObject> defaultCharacterPrefab;
  // The sound-font voice: the stage's player when it carries one; without it notes play on the lane clips.
  engine::Ref<Character> character;
  // A note waits once it is this close above the perfect line (the line test takes the negated offset).
  float waitOffset = -0.2f;

  static void Describe(engine::TypeBuilder<CharacterTestSimulatorGameController>& type);

  void Start() override;
  void OnDestroy() override;
  engine::Routine LoadGameCor(Song song) override;
  void AddTick(MapData* stage) override;
  void HandleTouch() override;
  void TouchBoxAtLine(BoxBase* note, int touchIndex, engine::Vector3 lanePoint,
                      engine::Vector2 touchPoint) override;
  float GetSpawnTimeOffset() override { return 0; }
  void HandleTouchSuccessNote(BoxBase* /*note*/) override {}
  void MissNote(int lane, int damage, const std::string& tag) override;
  void FocusCharacter(Character* /*character*/) override {}
  void PauseGame() override;
  void OnTouchedBox(BoxBase* note) override;
  void NextLevel() override;
  int ComputeCoinBonus(GameResultType result) override;

  // The catalogue's entry at the level's character index; an empty record (logged) out of range.
  static CharacterData GetCurrentCharacterData();
  // The character's lane clips (the piano's own for an empty entry) and its base keys for the song.
  void SetupInstrumentVoice(const Song& song);
  void SetupSoundFontVoice(Character* voice);
  // The pitch a press of `pressedLane` gives the note: its own on its lane, else moved by the wrong-lane
  // step per lane away.
  static int GetPressedMidi(int pressedLane, const BoxBase& note);
  // The player's notes a finger may take: plain notes only for a press, hold pools for a hold, long
  // notes whose touch has not ended; earliest first.
  std::vector<BoxBase*> FindNotesForFinger(bool hold, bool touched, int finger);
  // The song stands still once an untouched player note comes near the line.
  void PauseAtPendingNote();

 protected:
  // How early a press must come before the pending note's time to make the song jump.
  virtual float JumpLead() const { return 0; }
  // Whether a press on another lane moves the note's pitch.
  virtual bool PitchFollowsLane() const { return true; }
  // The order the pending notes are taken in: lowest on screen first, spawn order breaking ties.
  virtual bool TakenBefore(const BoxBase& a, const BoxBase& b) const;

 private:
  // A press of `finger` at `screen`: the earliest pending note is judged and sounded; an early press
  // makes the song jump so that note stands on the line.
  void Press(int finger, engine::Vector2 screen, bool keepFinger);
  void JumpToNote(BoxBase& note);
  void PlaceCharacterUnderTest();
  engine::Vector3 ToWorld(engine::Vector2 screen) const;
};

}  // namespace tapline
