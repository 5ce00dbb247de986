/*
 * Offers stage events a set of named operations and forwards them to the running game, its stage
 * or its camera. Describe binds each name and argument type to a method, and text arguments are
 * split into fields by StageText. Methods that need the game look it up on each call and do
 * nothing when there is none, so no pointer to it is kept between events. Operations on the main
 * player and the opponent pick the character through LevelController's swap flag.
 */
#include "game/gameplay/animation_tool.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/catalogue/level_controller.h"
#include "game/core/action_event.h"
#include "game/core/debug_logger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/stage_text.h"

namespace tapline {
namespace {

// The value ResetCameraSpeed55 hands to the game, in the same unit as the argument of
// SetCameraSpeed55.
constexpr float kDefaultCameraSpeed = 0.5f;

// The stage of the running game, or null.
MapData* RunningStage() {
  GameController* game = GameStatic::RunningController();
  return game ? game->mapData.Get() : nullptr;
}

// Looks up an object by its path below the stage's transform. Without a stage or a child at that
// path the result is null, which the callers pass on to overloads that ignore it.
engine::GameObject* StageChild(const std::string& path) {
  MapData* stage = RunningStage();
  engine::Transform* child = stage ? stage->GetTransform()->Find(path) : nullptr;
  return child ? child->GetGameObject() : nullptr;
}

// The first two fields, both required, on to the running game.
void PassTwoNumbers(const char* operation, const std::string& text,
                    void (GameController::*pass)(float, float)) {
  GameController* game = GameStatic::RunningController();
  if (!game) return;
  // An empty result drops the operation whole, so the game is not called with half of its
  // arguments. The text is parsed after the game lookup, so it goes unchecked while no game runs.
  // The member pointer lets operations with the same two-number form share this body.
  if (const auto values = StageText(text).Numbers(operation, 2)) (game->*pass)((*values)[0], (*values)[1]);
}

// "amount:seconds:easing" with the seconds at `secondsField` and the easing after it, each optional
// (1, 0, Linear), on to the running game.
void PassZoom(const std::string& text, size_t secondsField,
              void (GameController::*pass)(float, float, engine::Ease)) {
  GameController* game = GameStatic::RunningController();
  if (!game) return;
  // With secondsField 1, "0.8:1.5" passes 0.8, 1.5 and Linear, as field 2 is absent. With
  // secondsField 2 the same text passes 0.8, 0 and Linear, because 1.5 then sits in the field that
  // is skipped.
  const StageText fields(text);
  (game->*pass)(fields.NumberOr(0, 1), fields.NumberOr(secondsField, 0), fields.EaseOr(secondsField + 1));
}

// A null character is ignored, but a null controller is handed on, so ChangeAnimator has to cope
// with it.
void ChangeAnimatorOf(Character* character, engine::AnimatorController* controller) {
  if (character) character->ChangeAnimator(controller);
}

}  // namespace

void AnimationTool::Describe(engine::TypeBuilder<AnimationTool>& type) {
  using T = AnimationTool;
  using Text = const std::string&;
  // Where a name is bound twice, the argument type given to Operation picks the C++ overload:
  // SetMainCamZoom46 takes either text or a key object. A new overload therefore needs its own
  // entry with its own type. Entries without a type argument bind methods that take no value.
  type.Operation<Text>("ChangeScrollSpeed", &T::ChangeScrollSpeed)
      .Operation<Text>("AddScrollSpeed", &T::AddScrollSpeed)
      .Operation<Text>("SetMapZoom", &T::SetMapZoom)
      .Operation<Text>("SetMainCamZoom46", &T::SetMainCamZoom46)
      .Operation<engine::GameObject*>("SetMainCamZoom46", &T::SetMainCamZoom46)
      .Operation<Text>("AddCameraZoom55", &T::AddCameraZoom55)
      .Operation<Text>("SetCameraZoom", &T::SetCameraZoom)
      .Operation<Text>("SetCameraHudZoom54", &T::SetCameraHudZoom54)
      .Operation<Text>("AddCameraHudZoom54", &T::AddCameraHudZoom54)
      .Operation<Text>("ScreenShakePosition", &T::ScreenShakePosition)
      .Operation<Text>("ScreenShakeRotation", &T::ScreenShakeRotation)
      .Operation<Text>("ScreenShakeScale", &T::ScreenShakeScale)
      .Operation<Text>("RandomPosition", &T::RandomPosition)
      .Operation<Text>("RandomRotation", &T::RandomRotation)
      .Operation<int>("ChangeMainPlayerHealth", &T::ChangeMainPlayerHealth)
      .Operation<float>("ChangeMainPlayerHealth", &T::ChangeMainPlayerHealth)
      .Operation<float>("ChangeDvHealth", &T::ChangeDvHealth)
      .Operation<float>("ChangeDvHealthHasMinHp", &T::ChangeDvHealthHasMinHp)
      .Operation<float>("ChangeDvHealthPercent", &T::ChangeDvHealthPercent)
      .Operation<float>("ChangeDvHealthPercentHasMinHp", &T::ChangeDvHealthPercentHasMinHp)
      .Operation<float>("ChangeMainPlayerHealthPercent", &T::ChangeMainPlayerHealthPercent)
      .Operation<float>("SetPlayerHealth", &T::SetPlayerHealth)
      .Operation<float>("SetPlayerMaxHealth", &T::SetPlayerMaxHealth)
      .Operation<float>("ChangeHealthIncreaseRatio", &T::ChangeHealthIncreaseRatio)
      .Operation("ResetHealthIncreaseRatio", &T::ResetHealthIncreaseRatio)
      .Operation<float>("ChangeHPReduceWhenMissNote", &T::ChangeHPReduceWhenMissNote)
      .Operation("ResetHPReduceWhenMissNote", &T::ResetHPReduceWhenMissNote)
      .Operation<float>("ChangeHPReduceWhenPressWrongNote", &T::ChangeHPReduceWhenPressWrongNote)
      .Operation("ResetHPReduceWhenPressWrongNote", &T::ResetHPReduceWhenPressWrongNote)
      .Operation<float>("ChangeHpBonusByLongNoteRatio", &T::ChangeHpBonusByLongNoteRatio)
      .Operation("ResetHpBonusByLongNoteRatio", &T::ResetHpBonusByLongNoteRatio)
      .Operation<float>("ChangeEnemyDamage", &T::ChangeEnemyDamage)
      .Operation<int>("ChangeMinHPRemainWhenEnemyDamage", &T::ChangeMinHPRemainWhenEnemyDamage)
      .Operation<int>("ChangePlayerHealth2", &T::ChangePlayerHealth2)
      .Operation<int>("SetPlayerHealth2", &T::SetPlayerHealth2)
      .Operation<int>("AddGameScore", &T::AddGameScore)
      .Operation<float>("AddGameScore", &T::AddGameScore)
      .Operation<float>("SetCameraSpeed55", &T::SetCameraSpeed55)
      .Operation<float>("AddCameraSpeed55", &T::AddCameraSpeed55)
      .Operation("ResetCameraSpeed55", &T::ResetCameraSpeed55)
      .Operation<int>("FocusCharacter", &T::FocusCharacter)
      .Operation<engine::GameObject*>("FocusGameObject", &T::FocusGameObject)
      .Operation<float>("UnFocusGameObjectIn", &T::UnFocusGameObjectIn)
      .Operation("LockFocusCharacter", &T::LockFocusCharacter)
      .Operation("UnlockFocusCharacter", &T::UnlockFocusCharacter)
      .Operation<engine::AnimatorController*>("ChangeMyPlayer", &T::ChangeMyPlayer)
      .Operation<engine::AnimatorController*>("ChangeOpponentPlayer", &T::ChangeOpponentPlayer)
      .Operation<engine::AnimatorController*>("ChangeSelkaPlayer", &T::ChangeSelkaPlayer)
      .Operation<engine::GameObject*>("ChangeMyPlayerInMap", &T::ChangeMyPlayerInMap)
      .Operation<Text>("ChangeMyPlayerInMap", &T::ChangeMyPlayerInMap)
      .Operation<engine::GameObject*>("ChangeOpPlayerInMap", &T::ChangeOpPlayerInMap)
      .Operation<Text>("ChangeOpPlayerInMap", &T::ChangeOpPlayerInMap)
      .Operation<engine::GameObject*>("ChangeSelkaInMap", &T::ChangeSelkaInMap)
      .Operation<engine::Animator*>("ChangeCustomGameOver", &T::ChangeCustomGameOver)
      .Operation<TextScoreBonusEffect*>("ChangeTextScoreBonusEffect_48", &T::ChangeTextScoreBonusEffect_48)
      .Operation<engine::GameObject*>("ChangeTapArea", &T::ChangeTapArea)
      .Operation<NoteMappingData*>("MappingNote", &T::MappingNote)
      .Operation("NextLevel", &T::NextLevel)
      .Operation("GoToHome", &T::GoToHome)
      .Operation<int>("GoToLevel", &T::GoToLevel)
      .Operation<Text>("GoToLevel", &T::GoToLevel)
      .Operation("SetGameModeFreePlay", &T::SetGameModeFreePlay)
      .Operation<Text>("UnlockWeekStoryMode", &T::UnlockWeekStoryMode)
      .Operation<Text>("UnlockWeekStoryModeNoteUp", &T::UnlockWeekStoryModeNoteUp)
      .Operation<Text>("ChangeListSongWeekStoryMode", &T::ChangeListSongWeekStoryMode)
      .Operation<bool>("ShowAds", &T::ShowAds)
      .Operation<int>("ShowTextGameController", &T::ShowTextGameController)
      .Operation<engine::AudioClip*>("PlaySound", &T::PlaySound)
      .Operation<engine::AudioClip*>("PlayBGMusic", &T::PlayBGMusic)
      .Operation("StopBGMusic", &T::StopBGMusic)
      .Operation<ActionEvent*>("FireActionEvent", &T::FireActionEvent);
}

bool AnimationTool::IsSwapped() {
  // Without a LevelController the sides count as not swapped, so the main player is then the
  // stage's myPlayer.
  const LevelController* level = LevelController::ins.Get();
  return level && level->isSwapCharacter;
}

Character* AnimationTool::GetMainPlayer(GameController& game) {
  MapData* stage = game.mapData.Get();
  if (!stage) return nullptr;
  // With the swap flag set, the main player is the character in the stage's opPlayer slot. The
  // result is null when that slot is empty, so callers must allow for it.
  return (IsSwapped() ? stage->opPlayer : stage->myPlayer).Get();
}

Character* AnimationTool::GetOpponent(GameController& game) {
  MapData* stage = game.mapData.Get();
  if (!stage) return nullptr;
  // Mirrors GetMainPlayer by reading the opposite slot for the same flag. The two have to change
  // together, or both could return the same character.
  return (IsSwapped() ? stage->myPlayer : stage->opPlayer).Get();
}

// --- Scroll speed, zooms and shakes -----------------------------------------------------------------------

void AnimationTool::ChangeScrollSpeed(const std::string& text) {
  PassTwoNumbers("ChangeScrollSpeed", text, &GameController::ChangeScrollSpeed);
}

void AnimationTool::AddScrollSpeed(const std::string& text) {
  PassTwoNumbers("AddScrollSpeed", text, &GameController::AddScrollSpeed);
}

void AnimationTool::SetMapZoom(const std::string& text) {
  PassTwoNumbers("SetMapZoom", text, &GameController::SetMapZoom);
}

void AnimationTool::SetMainCamZoom46(const std::string& text) {
  PassTwoNumbers("SetMainCamZoom46", text, &GameController::SetMainCamZoom46);
}

// Uses the key object as a camera pose. Its local position and rotation are the targets, while its
// scale carries plain numbers: y is the orthographic size and z the duration. A key with scale (1,
// 6, 2) moves, turns and zooms the camera to size 6 over 2 seconds; x is not read.
void AnimationTool::SetMainCamZoom46(engine::GameObject* key) {
  GameController* game = GameStatic::RunningController();
  engine::Camera* camera = game ? game->mainCamera.Get() : nullptr;
  if (!camera || !key) return;
  const engine::Transform* k = key->GetTransform();
  engine::Transform* t = camera->GetTransform();
  const float seconds = k->LocalScale().z;
  engine::Tweens::LocalMove(t, k->LocalPosition(), seconds);
  engine::Tweens::LocalRotate(t, k->LocalEulerAngles(), seconds, engine::RotateMode::Fast);
  // This generic tween reaches the camera only through the two lambdas, which hold a raw pointer,
  // so SetTarget is what links the tween to the camera. It shares its duration with the move and
  // the rotation, so the three end together.
  engine::Tweens::To([camera] { return camera->OrthographicSize(); },
                     [camera](float size) { camera->SetOrthographicSize(size); }, k->LocalScale().y, seconds)
      .SetTarget(camera);
}

void AnimationTool::AddCameraZoom55(const std::string& text) {
  GameController* game = GameStatic::RunningController();
  if (!game) return;
  // Three numbers are required here, so the two-number helper does not fit. If they cannot be
  // read, the zoom is left alone.
  if (const auto values = StageText(text).Numbers("AddCameraZoom55", 3))
    game->AddCameraZoom((*values)[0], (*values)[1], (*values)[2]);
}

void AnimationTool::SetCameraZoom(const std::string& text) {
  PassZoom(text, 1, &GameController::SetCameraZoom);
}

void AnimationTool::SetCameraHudZoom54(const std::string& text) {
  PassZoom(text, 1, &GameController::SetCameraHudZoom54);
}

// The seconds sit in field 2 and the easing in field 3, so "0.2:0:1.5" passes 0.2, 1.5 and Linear.
void AnimationTool::AddCameraHudZoom54(const std::string& text) {
  // The second field is not read.
  PassZoom(text, 2, &GameController::AddCameraHudZoom55);
}

// Common body of the three shake operations, which differ in the one flag they set and in the name
// used for logging. The first field describes the stage shake and the second the camera shake;
// both go to the game as text, and their content is not checked here.
void AnimationTool::Shake(const std::string& operation, const std::string& text, bool position, bool rotation,
                          bool scale) {
  GameController* game = GameStatic::RunningController();
  // Returning before the text is split means that malformed text is logged only while a game runs.
  if (!game) return;
  const StageText fields(text);
  if (fields.Count() < 2) {
    StageText::LogRefused(operation, text, "it needs a stage and a camera shake separated by \":\"");
    return;
  }
  game->ScreenShake(std::string(fields.Field(0)), std::string(fields.Field(1)), position, rotation, scale);
}

void AnimationTool::ScreenShakePosition(const std::string& text) {
  Shake("ScreenShakePosition", text, true, false, false);
}

void AnimationTool::ScreenShakeRotation(const std::string& text) {
  Shake("ScreenShakeRotation", text, false, true, false);
}

void AnimationTool::ScreenShakeScale(const std::string& text) {
  Shake("ScreenShakeScale", text, false, false, true);
}

// Works on this component's own transform, so unlike the camera and character operations it needs
// no running game. The text holds two corners: "0,0,0:2,4,0" draws x between 0 and 2, y between 0
// and 4, and keeps z at 0.
void AnimationTool::RandomBox(const std::string& operation, const std::string& text, bool rotation) {
  const StageText fields(text);
  // Fewer than two fields ends the call silently, while a corner that cannot be read as three
  // numbers is logged below. Fields after the second are ignored.
  if (fields.Count() < 2) return;
  const std::optional<engine::Vector3> low = fields.Vector(0), high = fields.Vector(1);
  if (!low || !high) {
    StageText::LogRefused(operation, text, "each corner needs three numbers \"x,y,z\"");
    return;
  }
  // Each axis is drawn on its own, so the result can lie anywhere in the box between the corners,
  // not just on the line joining them.
  const engine::Vector3 value(engine::Random::Range(low->x, high->x), engine::Random::Range(low->y, high->y),
                              engine::Random::Range(low->z, high->z));
  engine::Transform* t = GetTransform();
  // For a rotation the three numbers are angles, applied through a tween of 0 seconds. A position
  // is written straight to the transform, in world rather than local space.
  if (rotation)
    engine::Tweens::Rotate(t, value, 0, engine::RotateMode::Fast);
  else
    t->SetPosition(value);
}

void AnimationTool::RandomPosition(const std::string& text) {
  RandomBox("RandomPosition", text, false);
}

void AnimationTool::RandomRotation(const std::string& text) {
  RandomBox("RandomRotation", text, true);
}

// --- Camera focus -----------------------------------------------------------------------------------------

void AnimationTool::SetCameraSpeed55(float seconds) {
  if (GameController* game = GameStatic::RunningController()) game->SetCameraSpeed55(seconds);
}

void AnimationTool::AddCameraSpeed55(float seconds) {
  if (GameController* game = GameStatic::RunningController()) game->AddCameraSpeed55(seconds);
}

void AnimationTool::ResetCameraSpeed55() {
  // Uses the same setter as SetCameraSpeed55, so a reset is just a set to 0.5.
  if (GameController* game = GameStatic::RunningController()) game->SetCameraSpeed55(kDefaultCameraSpeed);
}

void AnimationTool::FocusCharacter(int who) {
  GameController* game = GameStatic::RunningController();
  MapData* stage = game ? game->mapData.Get() : nullptr;
  // The stage is required even for the main player and the opponent, as all three characters come
  // from it. Without one the game is not called at all.
  if (!stage) return;
  // 0 picks selkaPlayer, 1 the main player, and any other number, negative ones included, the
  // opponent. With the sides swapped, 1 therefore gives the stage's opPlayer. An empty slot
  // reaches FocusCharacter as null.
  game->FocusCharacter(who == 0   ? stage->selkaPlayer.Get()
                       : who == 1 ? GetMainPlayer(*game)
                                  : GetOpponent(*game));
}

void AnimationTool::FocusGameObject(engine::GameObject* object) {
  GameController* game = GameStatic::RunningController();
  // A null object stops here, so this operation cannot be used to clear the focus.
  if (game && object) game->FocusObject(object);
}

void AnimationTool::UnFocusGameObjectIn(float seconds) {
  // The number goes on unchanged, zero and negative values included.
  if (GameController* game = GameStatic::RunningController()) game->SetTimeCameraFocusObject(seconds);
}

void AnimationTool::LockFocusCharacter() {
  if (GameController* game = GameStatic::RunningController()) game->LockFocusCharacter();
}

void AnimationTool::UnlockFocusCharacter() {
  if (GameController* game = GameStatic::RunningController()) game->UnlockFocusCharacter();
}

// --- Characters and stage objects -------------------------------------------------------------------------

void AnimationTool::ChangeMyPlayer(engine::AnimatorController* controller) {
  // Logged before the game lookup, so the line appears even when there is no character to change.
  DebugLogger::Log("Change my player");
  if (GameController* game = GameStatic::RunningController())
    ChangeAnimatorOf(GetMainPlayer(*game), controller);
}

void AnimationTool::ChangeOpponentPlayer(engine::AnimatorController* controller) {
  DebugLogger::Log("ChangeOpponentPlayer");
  if (GameController* game = GameStatic::RunningController())
    ChangeAnimatorOf(GetOpponent(*game), controller);
}

void AnimationTool::ChangeSelkaPlayer(engine::AnimatorController* controller) {
  DebugLogger::Log("ChangeSelkaPlayer");
  // The swap flag concerns only the two players, so this character is read directly from its own
  // slot.
  if (MapData* stage = RunningStage()) ChangeAnimatorOf(stage->selkaPlayer.Get(), controller);
}

void AnimationTool::ChangeMyPlayerInMap(engine::GameObject* object) {
  MapData* stage = RunningStage();
  // The swap flag is not consulted here, unlike in ChangeMyPlayer, which resolves the character
  // through GetMainPlayer. The object goes to the stage under the method's own name, whichever
  // side is being played.
  if (stage && object) stage->ChangeMyPlayerInMap(object);
}

void AnimationTool::ChangeMyPlayerInMap(const std::string& path) {
  // The pointer result selects the object overload, so this does not call itself. A path that
  // matches nothing becomes null there and has no effect, without a log entry.
  ChangeMyPlayerInMap(StageChild(path));
}

void AnimationTool::ChangeOpPlayerInMap(engine::GameObject* object) {
  MapData* stage = RunningStage();
  if (stage && object) stage->ChangeOpPlayerInMap(object);
}

void AnimationTool::ChangeOpPlayerInMap(const std::string& path) {
  ChangeOpPlayerInMap(StageChild(path));
}

void AnimationTool::ChangeSelkaInMap(engine::GameObject* object) {
  MapData* stage = RunningStage();
  if (stage && object) stage->ChangeSelkaInMap(object);
}

void AnimationTool::ChangeCustomGameOver(engine::Animator* animator) {
  // A null animator is stored too and empties the slot, whereas the object operations above ignore
  // null.
  if (MapData* stage = RunningStage()) stage->animCustomGameOver = animator;
}

void AnimationTool::ChangeTextScoreBonusEffect_48(TextScoreBonusEffect* effect) {
  // As with the game-over animator, null is accepted and clears the reference.
  if (MapData* stage = RunningStage()) stage->textScoreBonusEffect = effect;
}

void AnimationTool::ChangeTapArea(engine::GameObject* prefab) {
  GameController* game = GameStatic::RunningController();
  if (game && prefab) game->ChangeTapArea(prefab);
}

void AnimationTool::MappingNote(NoteMappingData* asset) {
  GameController* game = GameStatic::RunningController();
  // A game with isUseCustomMap set keeps its note mapping: neither the rules nor the chart are
  // touched.
  if (!game || game->isUseCustomMap) return;
  MapData* stage = game->mapData.Get();
  NoteMappingData* target = stage ? stage->noteMappingData.Get() : nullptr;
  // Both sides are checked before anything changes, so a missing asset or a stage without mapping
  // data does not cause the chart to be processed again.
  if (!asset || !target) return;
  // Has to run before ProcessData, so that the chart is processed with the new rules already in
  // place.
  target->AddRuntimeRules(*asset);
  MusicController* music = game->musicController.Get();
  // Without a music controller or a chart the added rules stay on the stage's mapping data, and
  // only this processing step is skipped.
  if (LevelData* chart = music ? music->levelData.Get() : nullptr) chart->ProcessData();
}

}  // namespace tapline
