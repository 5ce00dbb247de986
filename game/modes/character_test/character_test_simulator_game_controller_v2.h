#pragma once

#include <map>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "game/modes/character_test/character_test_simulator_game_controller.h"

namespace tapline {

// The second character test: an excerpt of the real song, on the hard difficulty, with the player's
// character alone in the middle. The song stands still just below the line until a press anywhere
// takes the earliest-spawned pending note; a press well ahead makes the song jump to it. The vocals are
// heard from a player hit until the next opponent note after that note's end; the backing stays silent.
// It takes the first test's press, jump and wait rules and goes back to the ordinary game for the rest.
class CharacterTestSimulatorGameControllerV2 : public CharacterTestSimulatorGameController {
 public:
  // Parent of the character alone and of the judgement texts.
  engine::Ref<engine::GameObject> defaultMapObject;
  // The sorting order each lifted character had, by object name, so none is lifted twice.
  std::map<std::string, int> sortingOrders;
  bool charactersSwapped = false;
  // Start plus length of the last player note hit.
  float lastPlayerNoteEnd = 0;
  GameState stateBeforePause = GameState::PLAYING;

  static void Describe(engine::TypeBuilder<CharacterTestSimulatorGameControllerV2>& type);

  CharacterTestSimulatorGameControllerV2();
  void Start() override;
  engine::Routine LoadGameCor(Song song) override;
  void AddTick(MapData* stage) override;
  float GetSpawnTimeOffset() override;
  void PlayStartAnimations() override;
  void ApplyCharacterSwap(const Song& song) override;
  void SkipTime(float seconds) override;
  void TouchBoxAtLine(BoxBase* note, int touchIndex, engine::Vector3 lanePoint,
                      engine::Vector2 touchPoint) override;
  void HandleTouchSuccessNote(BoxBase* note) override;
  void TruePressButton(bool isOpponent) override;
  void MissPressButton(int lane, bool isDownToUp) override;
  void MissNote(int lane, int damage, const std::string& tag) override;
  TextScoreBonusEffect* GetTextScoreBonusEffect(TextScoreBonusEffect* prefab) override;
  void ChangeTapArea(engine::GameObject* /*prefab*/) override {}
  void OnTouchedBox(BoxBase* note) override;
  void PauseGame() override;
  void ResumeGame() override;
  void NextLevel() override;

  // The character alone: the sides swapped once, every player figure lifted once, the player under
  // the default map object near the centre, the stage hidden and the camera held.
  void IsolatePlayerCharacter();

 protected:
  float JumpLead() const override;
  bool PitchFollowsLane() const override { return false; }
  // Spawn order only.
  bool TakenBefore(const BoxBase& a, const BoxBase& b) const override;

 private:
  // Both the load and every skip ask for the swap; the sides change once a play.
  void SwapSidesOnce();
  void SetVoiceVolume(bool vocal, float volume);
};

}  // namespace tapline
