#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/chart/note_mapping_data.h"

namespace engine {
class Animator;
class AnimatorController;
class AudioClip;
class GameObject;
}  // namespace engine

namespace tapline {

class ActionEvent;
class Character;
class GameController;
class TextScoreBonusEffect;

// The stage scripting tool: a component on a stage's objects whose operations the stage's animation
// events and event lists call, by name and with one stored argument, to change the running game. Nothing
// in the game logic calls it. Texts carry several values as ":"-separated fields; a field the operation
// requires that is missing or not a number stops it before any change (logged). Unless said otherwise an
// operation does nothing without a running game.
class AnimationTool : public engine::Component {
 public:
  // Starts the stage's word puzzle for that many seconds; false once the puzzle is gone. The word mode's
  // puzzle hands it in as it starts; empty before.
  inline static std::function<bool(int seconds)> playWordPuzzle;

  static void Describe(engine::TypeBuilder<AnimationTool>& type);

  // --- Scroll speed, zooms and shakes (texts) -------------------------------------------------------------
  // "factor:seconds", "delta:seconds".
  void ChangeScrollSpeed(const std::string& text);
  void AddScrollSpeed(const std::string& text);
  // "offset:seconds".
  void SetMapZoom(const std::string& text);
  // "size:seconds".
  void SetMainCamZoom46(const std::string& text);
  // The main camera moves, turns (the short way) and sizes to the key's local position, rotation and
  // scale y over the key's scale z seconds, whatever the camera-effect setting.
  void SetMainCamZoom46(engine::GameObject* key);
  // "map amount:HUD amount:seconds".
  void AddCameraZoom55(const std::string& text);
  // "zoom:seconds:easing", each field optional (1, 0, Linear).
  void SetCameraZoom(const std::string& text);
  void SetCameraHudZoom54(const std::string& text);
  // "amount:unused:seconds:easing", each optional (1, -, 0, Linear).
  void AddCameraHudZoom54(const std::string& text);
  // "stage duration,strength:camera duration,strength".
  void ScreenShakePosition(const std::string& text);
  void ScreenShakeRotation(const std::string& text);
  void ScreenShakeScale(const std::string& text);
  // "x1,y1,z1:x2,y2,z2": this object at a random world position, or turned to random angles, inside the
  // box; no game needed.
  void RandomPosition(const std::string& text);
  void RandomRotation(const std::string& text);

  // --- Health, damage and score ---------------------------------------------------------------------------
  // The guarded changes do nothing in the modes that ignore the tool's health changes. A loss of the
  // player's health is scaled by the controller's damage ratio.
  void ChangeMainPlayerHealth(int amount);
  void ChangeMainPlayerHealth(float amount);
  // The hero's health: the player's own, or the other way round on a swapped song.
  void ChangeDvHealth(float amount);
  void ChangeDvHealthHasMinHp(float amount);
  // The hero's health by a share of the player's current health; needs the level controller.
  void ChangeDvHealthPercent(float share);
  void ChangeDvHealthPercentHasMinHp(float share);
  void ChangeMainPlayerHealthPercent(float factor);
  void SetPlayerHealth(float value);
  void SetPlayerMaxHealth(float value);
  void ChangeHealthIncreaseRatio(float ratio);
  void ResetHealthIncreaseRatio();
  void ChangeHPReduceWhenMissNote(float damage);
  void ResetHPReduceWhenMissNote();
  void ChangeHPReduceWhenPressWrongNote(float damage);
  void ResetHPReduceWhenPressWrongNote();
  void ChangeHpBonusByLongNoteRatio(float ratio);
  void ResetHpBonusByLongNoteRatio();
  void ChangeEnemyDamage(float damage);
  void ChangeMinHPRemainWhenEnemyDamage(int health);
  // The variant modes' hit points; no game needed.
  void ChangePlayerHealth2(int delta);
  void SetPlayerHealth2(int value);
  // Adds the integer to the score; the float multiplies it.
  void AddGameScore(int points);
  void AddGameScore(float factor);

  // --- Camera focus -------------------------------------------------------------------------------------
  void SetCameraSpeed55(float seconds);
  void AddCameraSpeed55(float seconds);
  void ResetCameraSpeed55();
  // 0: the companion, 1: the main player, any other: the opponent.
  void FocusCharacter(int who);
  void FocusGameObject(engine::GameObject* object);
  void UnFocusGameObjectIn(float seconds);
  void LockFocusCharacter();
  void UnlockFocusCharacter();

  // --- Characters and stage objects ---------------------------------------------------------------------
  void ChangeMyPlayer(engine::AnimatorController* controller);
  void ChangeOpponentPlayer(engine::AnimatorController* controller);
  void ChangeSelkaPlayer(engine::AnimatorController* controller);
  void ChangeMyPlayerInMap(engine::GameObject* object);
  // The stage's child at the name or "/"-separated path.
  void ChangeMyPlayerInMap(const std::string& path);
  void ChangeOpPlayerInMap(engine::GameObject* object);
  void ChangeOpPlayerInMap(const std::string& path);
  void ChangeSelkaInMap(engine::GameObject* object);
  void ChangeCustomGameOver(engine::Animator* animator);
  void ChangeTextScoreBonusEffect_48(TextScoreBonusEffect* effect);
  void ChangeTapArea(engine::GameObject* prefab);
  // Puts the asset's rules in force on the running stage, replacing those they match, and prepares the
  // running chart again. Nothing happens on a stage other than the song's own, or when either asset is
  // missing.
  void MappingNote(NoteMappingData* asset);

  // --- Level flow and services (no game needed unless said) ---------------------------------------------
  // In a game the controller's next level; elsewhere the song after the current one.
  void NextLevel();
  void GoToHome();
  void GoToLevel(int index);
  void GoToLevel(const std::string& songId);
  void SetGameModeFreePlay();
  void UnlockWeekStoryMode(const std::string& weekId);
  void UnlockWeekStoryModeNoteUp(const std::string& weekId);
  // In the story modes only: "week id:song id,song id…" becomes the week's song list.
  void ChangeListSongWeekStoryMode(const std::string& text);
  void ShowAds(bool isMain);
  // Starts the word puzzle with a word for that many seconds; without a puzzle on the stage, logged only.
  void ShowTextGameController(int seconds);
  void PlaySound(engine::AudioClip* clip);
  // Without a clip the music stops.
  void PlayBGMusic(engine::AudioClip* clip);
  void StopBGMusic();
  void FireActionEvent(ActionEvent* actionEvent);

 private:
  // The level plays the opponent's side.
  static bool IsSwapped();
  // The main player (the opponent's slot on a swapped song) and the opponent of the running stage.
  static Character* GetMainPlayer(GameController& game);
  static Character* GetOpponent(GameController& game);
  void ChangeDvHealthTo(float amount, bool withFloor);
  void ChangeDvHealthByShare(float share, bool withFloor);
  void RandomBox(const std::string& operation, const std::string& text, bool rotation);
  void Shake(const std::string& operation, const std::string& text, bool position, bool rotation, bool scale);
};

}  // namespace tapline
