/*
 * Varies the parent mode by going back to plain GameController behaviour in several steps: Start,
 * ticks, spawn offset, misses, touched notes and the next level call it directly and pass over the
 * parent's versions. It adds a stage that is hidden once SkipTime runs, leaving the player figure
 * on its own, and a vocal track that follows the player's hits. charactersSwapped and
 * sortingOrders keep the swap and the lift from happening twice. PauseGame saves the state that
 * ResumeGame later needs.
 */
#include "game/modes/character_test/character_test_simulator_game_controller_v2.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/game_config.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"

namespace tapline {

namespace {
// How far a lifted figure rises above the stage's own.
constexpr int kLiftedSortingOrder = 50;
// Where the character stands alone, and its scale when its template came at a size too small to see.
constexpr engine::Vector3 kAlonePosition{0, -0.5f, 0};
constexpr float kAloneScale = 0.5f;
}  // namespace

void CharacterTestSimulatorGameControllerV2::Describe(
    engine::TypeBuilder<CharacterTestSimulatorGameControllerV2>& type) {
  type.Inherit<CharacterTestSimulatorGameController>()
      .Field("defaultMapObject", &CharacterTestSimulatorGameControllerV2::defaultMapObject)
      .Field("charactersSwapped", &CharacterTestSimulatorGameControllerV2::charactersSwapped)
      .Field("lastPlayerNoteEnd", &CharacterTestSimulatorGameControllerV2::lastPlayerNoteEnd);
}

CharacterTestSimulatorGameControllerV2::CharacterTestSimulatorGameControllerV2() {
  // Just below the line: the line test takes the offset as a drop under the perfect line.
  waitOffset = GameConfig::OFFSET_PAUSE_TUTORIAL_POS_Y;
}

void CharacterTestSimulatorGameControllerV2::Start() {
  GameController::Start();
}

// If the lead were 0.5 s, a note at 12.0 s would let the song jump for a press at 11.4 s but not
// at 11.6 s, where the clock is left alone.
float CharacterTestSimulatorGameControllerV2::JumpLead() const {
  return GameConfig::OFFSET_TIME_MUST_UPDATE_MUSIC_TIME;
}

// Height on screen plays no part: boxID 3 is taken before 9 even when 9 is lower.
bool CharacterTestSimulatorGameControllerV2::TakenBefore(const BoxBase& a, const BoxBase& b) const {
  return a.boxID < b.boxID;
}

float CharacterTestSimulatorGameControllerV2::GetSpawnTimeOffset() {
  return GameController::GetSpawnTimeOffset();
}

void CharacterTestSimulatorGameControllerV2::AddTick(MapData* stage) {
  GameController::AddTick(stage);
}

engine::Routine CharacterTestSimulatorGameControllerV2::LoadGameCor(Song song) {
  // The changes below need the stage that the base load provides, so they wait for it; the load
  // may also finish without one.
  co_yield GameController::LoadGameCor(song);
  MapData* map = mapData.Get();
  if (!map) co_return;
  // The special note templates go for this play only: later plays of the stage keep them.
  if (map->noteMappingData) {
    map->UsePlayCopyOfNoteMapping();
    // The mapping is read again after the call above, so that clearing touches the play's copy and
    // not the shared one.
    if (NoteMappingData* mapping = map->noteMappingData.Get()) mapping->listNotePrefab.clear();
  }
  for (OnTapSprite* sprite : engine::FindObjectsOfType<OnTapSprite>())
    sprite->GetGameObject()->SetActive(false);
  // Both tracks start silent; HandleTouchSuccessNote raises the vocal one at the player's first
  // hit.
  SetVoiceVolume(true, 0);
  SetVoiceVolume(false, 0);
  map->isShowOpNote = false;
}

void CharacterTestSimulatorGameControllerV2::SetVoiceVolume(bool vocal, float volume) {
  MusicController* music = musicController.Get();
  if (MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr) player->SetVolume(vocal, volume);
}

void CharacterTestSimulatorGameControllerV2::PlayStartAnimations() {
  MapData* stage = mapData.Get();
  startAnimations = stage ? stage->listStartAnimation : std::vector<engine::Ref<engine::GameObject>>{};
  ClearStageAnimations();
  if (stage) stage->isAllowChangeCharacter = false;
}

void CharacterTestSimulatorGameControllerV2::ApplyCharacterSwap(const Song& /*song*/) {
  SwapSidesOnce();
}

// ApplyCharacterSwap and IsolatePlayerCharacter both come here, and a second swap would put the
// sides back.
void CharacterTestSimulatorGameControllerV2::SwapSidesOnce() {
  if (charactersSwapped) return;
  if (LevelController* level = LevelController::ins.Get()) level->isSwapCharacter = true;
  if (MapData* stage = mapData.Get()) stage->SwapCharacter();
  charactersSwapped = true;
}

void CharacterTestSimulatorGameControllerV2::SkipTime(float seconds) {
  GameController::SkipTime(seconds);
  IsolatePlayerCharacter();
  engine::Log::Info("Disable EventHandler");
  // No chart event fires for the rest of the play.
  DataEventHandler::ins.Reset();
  EventHandler::ins.Reset();
}

void CharacterTestSimulatorGameControllerV2::IsolatePlayerCharacter() {
  MapData* stage = mapData.Get();
  if (!stage) return;
  SwapSidesOnce();
  const auto lift = [this](Character* figure) {
    // sortingOrders holds the order from before the lift and marks the figure as done: 3 becomes
    // 53, and a later call does not make it 103.
    if (!figure || sortingOrders.count(figure->GetGameObject()->Name())) return;
    const int order = figure->GetSortingOrder();
    sortingOrders.emplace(figure->GetGameObject()->Name(), order);
    figure->SetSortingOrder(order + kLiftedSortingOrder);
  };
  // Read after the swap, which may change who the player is.
  Character* player = stage->myPlayer.Get();
  lift(player);
  for (const engine::Ref<Character>& other : stage->myPlayers)
    if (other && other->GetGameObject()->ActiveSelf()) lift(other.Get());
  if (player) {
    engine::GameObject* object = player->GetGameObject();
    object->SetActive(true);
    engine::Transform* transform = object->GetTransform();
    // The player must leave the stage before the stage is switched off below, since a child of it
    // would be hidden too.
    transform->SetParent(defaultMapObject ? defaultMapObject->GetTransform() : nullptr, true);
    transform->SetPosition(kAlonePosition);
    // The x scale alone is tested. A scale of 0.05 with a characterSelectionScale of 1.2 becomes
    // 0.5 * 1.2 = 0.6 on all axes.
    if (transform->LocalScale().x < 0.1f) {
      const float scale = kAloneScale * player->characterSelectionScale;
      transform->SetLocalScale({scale, scale, scale});
    }
  }
  stage->GetGameObject()->SetActive(false);
  LockFocusCharacter();
}

void CharacterTestSimulatorGameControllerV2::TouchBoxAtLine(BoxBase* note, int touchIndex,
                                                            engine::Vector3 lanePoint,
                                                            engine::Vector2 /*touchPoint*/) {
  // The press line is a height of the world: the touch's world point decides.
  GameController::TouchBoxAtLine(note, touchIndex, lanePoint, {lanePoint.x, lanePoint.y});
  if (gameState == GameState::PAUSE_TUTORIAL) ResumeTutorial();
}

void CharacterTestSimulatorGameControllerV2::HandleTouchSuccessNote(BoxBase* note) {
  if (!note) return;
  if (!note->isOpponent) {
    lastPlayerNoteEnd = note->noteStartTime + note->midiLengthNote;
    SetVoiceVolume(true, 1);
  } else if (note->noteStartTime - lastPlayerNoteEnd > GameConfig::OFFSET_TIME_TURN_OFF_DV_VOICE) {
    SetVoiceVolume(true, 0);
  }
}

void CharacterTestSimulatorGameControllerV2::TruePressButton(bool isOpponent) {
  if (!isOpponent) engine::Services::Haptics().MediumImpact();
  timeSinceFocusChange = 0;
}

void CharacterTestSimulatorGameControllerV2::MissPressButton(int lane, bool isDownToUp) {
  PlayTouchAnim(lane, isDownToUp);
}

void CharacterTestSimulatorGameControllerV2::MissNote(int lane, int damage, const std::string& tag) {
  GameController::MissNote(lane, damage, tag);
}

TextScoreBonusEffect* CharacterTestSimulatorGameControllerV2::GetTextScoreBonusEffect(
    TextScoreBonusEffect* prefab) {
  const MapData* stage = mapData.Get();
  TextScoreBonusEffect* text =
      GameController::GetTextScoreBonusEffect(prefab  ? prefab
                                              : stage ? stage->textScoreBonusEffect.Get()
                                                      : nullptr);
  // The stage is hidden: the judgement shows beside the character instead.
  if (text && defaultMapObject) text->GetTransform()->SetParent(defaultMapObject->GetTransform(), true);
  return text;
}

void CharacterTestSimulatorGameControllerV2::OnTouchedBox(BoxBase* note) {
  GameController::OnTouchedBox(note);
}

void CharacterTestSimulatorGameControllerV2::PauseGame() {
  if (!CanPause()) return;
  // Saved after CanPause, so a refused pause does not overwrite the state.
  stateBeforePause = gameState;
  gameState = GameState::PAUSE;
  if (MusicController* music = musicController.Get()) music->PauseMusic();
}

void CharacterTestSimulatorGameControllerV2::ResumeGame() {
  // A song already waiting at a note is left alone, and a normal pause goes through the base. A
  // pause made during such a wait returns to it without starting the clock, so a touch is what
  // moves the song on.
  if (gameState == GameState::PAUSE_TUTORIAL) return;
  if (stateBeforePause != GameState::PAUSE_TUTORIAL) {
    GameController::ResumeGame();
    return;
  }
  // Back to waiting at the note, without a count-in.
  gameState = GameState::PAUSE_TUTORIAL;
  canTouchedNote = true;
}

void CharacterTestSimulatorGameControllerV2::NextLevel() {
  GameController::NextLevel();
}

}  // namespace tapline
