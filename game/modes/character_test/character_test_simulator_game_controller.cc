/*
 * Runs a play that waits for the player. Start picks the character and song, and LoadGameCor
 * builds the stage, clock, voice and pools in an order that its later steps rely on. During play
 * HandleTouch turns input into presses, holds and releases through FindNotesForFinger, and ends by
 * stopping the song if an untouched note is near the line. A press touches the note, which lifts
 * that stop, and may then move the song forward to it. These steps share gameState, the note pools
 * and heldNoteObjects.
 */
#include "game/modes/character_test/character_test_simulator_game_controller.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/data_assets.h"
#include "engine/input/input.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/piano_sound_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/character_config.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

void CharacterTestSimulatorGameController::Describe(
    engine::TypeBuilder<CharacterTestSimulatorGameController>& type) {
  type.Inherit<GameController>()
      .Field("defaultCharacterPrefab", &CharacterTestSimulatorGameController::defaultCharacterPrefab)
      .Field("character", &CharacterTestSimulatorGameController::character)
      .Field("waitOffset", &CharacterTestSimulatorGameController::waitOffset);
}

// Returns a copy, so changes to it leave the loaded config alone. Without a level controller index
// 0 is used.
CharacterData CharacterTestSimulatorGameController::GetCurrentCharacterData() {
  const engine::Ref<CharacterConfig> config =
      engine::DataAssets::Load<CharacterConfig>(CharacterConfig::kResourcePath);
  const LevelController* level = LevelController::ins.Get();
  const int index = level ? level->currentCharacterIndex : 0;
  if (!config || index < 0 || index >= static_cast<int>(config->characterData.size())) {
    engine::Log::Error("Character test: no character at index " + std::to_string(index));
    return {};
  }
  return config->characterData[static_cast<size_t>(index)];
}

void CharacterTestSimulatorGameController::Start() {
  LowerMissLineForAutoPlay();
  // Set before initGame because the load reads the character's id, voices and root keys from it.
  currentCharacter = GetCurrentCharacterData();
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  if (song) initGame(*song, std::string(), false);
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
  AudioManager2::Instance()->StopBGM();
  SendSongIndexEvent();
}

void CharacterTestSimulatorGameController::OnDestroy() {
  GameController::OnDestroy();
  if (PianoSoundController* piano = PianoSoundController::Instance()) {
    piano->StopAllCoroutines();
    piano->StopSound();
  }
}

engine::Routine CharacterTestSimulatorGameController::LoadGameCor(Song song) {
  // This coroutine leaves the flag false on every early return, so true marks a load that ran to
  // its end.
  isLevelLoaded = false;
  // The scene's stage when it has one, else the song's own.
  if (!mapData && background) {
    co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, false, false, nullptr);
    engine::GameObject* prefab = AssetDeliveryDownload::Instance()->GetMap(song);
    if (!prefab || !prefab->GetComponent<MapData>()) {
      HandleMapNotFound(song);
      co_return;
    }
    engine::GameObject* stage = engine::Instantiate(prefab);
    PlaceStage(*stage);
    mapData = stage->GetComponent<MapData>();
    OnMapDataLoaded(mapData.Get());
  }
  MapData* map = mapData.Get();
  MusicController* music = musicController.Get();
  if (!map || !music) {
    DebugLogger::LogError("The character test has no stage or song clock for " + song.id);
    co_return;
  }
  if (!map->textScoreBonusEffect) map->textScoreBonusEffect = defaultTextScoreBonusEffect;
  if (const TextScoreBonusEffect* text = map->textScoreBonusEffect.Get()) {
    textScoreBonusEffectPosition = text->GetTransform()->Position();
    textScoreBonusEffectScale = text->GetTransform()->LocalScale();
  }
  music->Init(song, this);
  // LoadMusic of the silent clock starts the game, so a song whose chart did not load must stop
  // here.
  if (!music->IsChartLoaded()) co_return;
  music->LoadMusic(song);
  // A bpm of zero or less falls back to 120, which keeps the next line from dividing by zero.
  const int bpm = music->bpm > 0 ? music->bpm : 120;
  idleFocusSwitchTime = static_cast<float>(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER * 60 / bpm);
  DebugLogger::Log(" time change focus num " + std::to_string(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER) +
                   " + bpm " + std::to_string(music->bpm) + " ");
  ResetPlay();
  // Comes before myPlayer is read, because the voice choice below depends on the SoundFontClip of
  // the character that ends up there.
  PlaceCharacterUnderTest();
  Character* player = map->myPlayer.Get();
  if (player && player->SoundFontClip)
    SetupSoundFontVoice(player);
  else
    SetupInstrumentVoice(song);
  if (LevelController* level = LevelController::ins.Get()) level->isSwapCharacter = false;
  // The bar shows both characters once, at half; plays never move it.
  if (HealthBar* bar = healthBar.Get()) {
    bar->Reset(map, 0);
    // Naming the class skips virtual dispatch. CharacterTestHealthBar overrides UpdateBar with an
    // empty body, so a plain call on it would do nothing.
    bar->HealthBar::UpdateBar(1);
  }
  co_yield LoadNoteThemeCor();
  co_yield LoadTouchEffectCor();
  AddTick(mapData.Get());
  co_yield LoadComboTextCor(mapData);
  // Frames may have passed during the yields above, so the stage reference is checked again before
  // the cameras and pools are set up.
  if (!mapData) co_return;

  FitCamerasToScreen();
  ComputeDistanceMoving();
  resetSpeed();
  RefreshTapAreaPositionY();
  PrewarmPools();
  SceneLoading::EndIfShowing();
  PlayStartAnimations();
  if (!startAnimations || startAnimations->empty()) ReadyToStart();
  if (LevelController* level = LevelController::ins.Get()) {
    level->mapPreload = {};
    level->mapPreloadId.clear();
    ApplyDifficultyConfig(static_cast<int>(level->gameDifficultMode));
  }
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
  isLevelLoaded = true;
}

// Prefers the template named by the character's id, then defaultCharacterPrefab; with neither, the
// stage keeps its own player.
void CharacterTestSimulatorGameController::PlaceCharacterUnderTest() {
  MapData* map = mapData.Get();
  if (!map) return;
  const std::string path = kCharacterFolder + currentCharacter.characterID;
  const engine::GameObject* own = engine::Templates::Exists(path) ? engine::Templates::Load(path) : nullptr;
  if (!own || !own->GetComponent<Character>()) {
    if (DebugMode::on)
      engine::Log::Error("The character " + currentCharacter.characterID + " has no template under " +
                         kCharacterFolder);
    own = defaultCharacterPrefab.Get();
  }
  if (!own) return;
  Character* tested = engine::Instantiate(own)->GetComponent<Character>();
  if (!tested) return;
  map->ChangeCharacterInfo(map->myPlayer.Get(), tested, CharacterType::Dorvin);
  if (Character* player = map->myPlayer.Get()) player->GetGameObject()->SetActive(true);
}

// The list ends up with at least four entries: voices of clip A and an empty one become A,
// Instrument1, Instrument1, Instrument1. Clearing first keeps the clips of an earlier setup out.
void CharacterTestSimulatorGameController::SetupInstrumentVoice(const Song& song) {
  PianoSoundController* piano = PianoSoundController::Instance();
  if (!piano) return;
  piano->customInstruments.clear();
  // An empty entry, or a lane without one, plays the piano's own instrument.
  for (const engine::Ref<engine::AudioClip>& voice : currentCharacter.voices)
    piano->customInstruments.push_back(voice ? voice : piano->Instrument1);
  while (piano->customInstruments.size() < 4) piano->customInstruments.push_back(piano->Instrument1);
  piano->SetInstOffsets(currentCharacter.GetInstOffsets(song.id));
}

// Keeps the character for OnTouchedBox, which hands it to the piano with the note. CaculateMidi
// runs before averageDvMidi is read.
void CharacterTestSimulatorGameController::SetupSoundFontVoice(Character* voice) {
  character = voice;
  MusicController* music = musicController.Get();
  LevelData* chart = music ? music->levelData.Get() : nullptr;
  if (!voice || !chart) return;
  chart->CaculateMidi();
  voice->InitSoundFont(chart->averageDvMidi, true);
}

void CharacterTestSimulatorGameController::AddTick(MapData* stage) {
  MusicController* music = musicController.Get();
  if (!stage || !music) return;
  std::vector<engine::GameObject*> listeners;
  if (Character* player = stage->myPlayer.Get()) listeners.push_back(player->GetGameObject());
  listeners.push_back(stage->GetGameObject());
  for (const engine::Ref<engine::GameObject>& tick : stage->listTick)
    if (tick) listeners.push_back(tick.Get());
  music->AddRange(listeners);
}

// A note with midi 60 on lane 1 becomes 60 plus two steps when pressed on lane 3, and 60 minus one
// step on lane 0.
int CharacterTestSimulatorGameController::GetPressedMidi(int pressedLane, const BoxBase& note) {
  if (pressedLane == note.lane) return note.midi;
  return note.midi + (pressedLane - note.lane) * GameConfig::OFFSET_MIDI_NOTE_ID_WRONG;
}

// A press asks with hold and touched both false, a hold with hold true, a release with touched
// true. Opponent notes are left out, and so are notes bound to another finger; a touchIndex of -1
// is free for any finger.
std::vector<BoxBase*> CharacterTestSimulatorGameController::FindNotesForFinger(bool hold, bool touched,
                                                                               int finger) {
  std::vector<BoxBase*> found;
  // A note met in more than one pool is listed once.
  std::set<const BoxBase*> taken;
  const auto fingerMay = [finger](const BoxBase& note) {
    return note.touchIndex == -1 || note.touchIndex == finger;
  };
  const auto take = [&](GameObjectPool* pool, bool longPool) {
    if (!pool) return;
    for (const engine::Ref<engine::GameObject>& object : pool->InUseList()) {
      BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
      if (!note || note->isOpponent || !fingerMay(*note) || taken.count(note)) continue;
      // In the long pool, touched false accepts held and untouched notes alike, so a hold keeps
      // finding the note it is holding, while touched true demands a touch already made. Other
      // pools need isTouched to equal the argument exactly.
      const bool qualifies =
          longPool ? !note->IsTouchEnd() && (!touched || note->isTouched) : note->isTouched == touched;
      if (!qualifies) continue;
      taken.insert(note);
      found.push_back(note);
    }
  };
  if (!hold) take(boxSquarePool.get(), false);
  for (auto& [tag, pool] : specialBoxPoolHash)
    if (!hold || tag.find("long") != std::string::npos) take(pool.get(), false);
  take(boxSquareLongPool.get(), true);
  std::stable_sort(found.begin(), found.end(),
                   [this](const BoxBase* a, const BoxBase* b) { return TakenBefore(*a, *b); });
  return found;
}

// Height decides first, so a note at y -1.0 with boxID 9 comes before one at 0.5 with boxID 3.
bool CharacterTestSimulatorGameController::TakenBefore(const BoxBase& a, const BoxBase& b) const {
  const float ay = a.GetTransform()->LocalPosition().y, by = b.GetTransform()->LocalPosition().y;
  return ay != by ? ay < by : a.boxID < b.boxID;
}

engine::Vector3 CharacterTestSimulatorGameController::ToWorld(engine::Vector2 screen) const {
  const engine::Camera* camera = mainCamera.Get();
  return camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3(screen.x, screen.y, 0);
}

void CharacterTestSimulatorGameController::HandleTouch() {
  if (engine::Input::TouchSupported()) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) heldNoteObjects.clear();
    for (size_t i = 0; i < touches.size(); ++i) {
      const engine::Touch& touch = touches[i];
      const int finger = static_cast<int>(i);
      switch (touch.phase) {
        case engine::TouchPhase::Began:
          Press(finger, touch.position, true);
          break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
          for (BoxBase* note : FindNotesForFinger(true, false, finger))
            HoldLongNote(note, finger, ToWorld(touch.position));
          break;
        case engine::TouchPhase::Ended:
        // A canceled touch releases like an ended one; otherwise a note bound to that finger would
        // stay held.
        case engine::TouchPhase::Canceled:
          for (BoxBase* note : FindNotesForFinger(false, true, finger)) ReleaseNote(note, finger);
          break;
      }
    }
  } else {
    const engine::Vector2 mouse = engine::Input::MousePosition();
    // The mouse acts as finger 0 but does not bind the note's touchIndex.
    if (engine::Input::GetMouseButtonDown(0)) Press(0, mouse, false);
    if (engine::Input::GetMouseButton(0))
      for (BoxBase* note : FindNotesForFinger(true, false, 0)) HoldLongNote(note, 0, ToWorld(mouse));
    if (engine::Input::GetMouseButtonUp(0) && !heldNoteObjects.empty()) {
      engine::GameObject* first = heldNoteObjects.front().Get();
      ReleaseNote(first ? first->GetComponent<BoxBase>() : nullptr, 0);
    }
  }
  // Checked after the input, so a press in this frame counts before the song can be stopped. It
  // may stop again at once when a further note is waiting.
  PauseAtPendingNote();
}

void CharacterTestSimulatorGameController::Press(int finger, engine::Vector2 screen, bool keepFinger) {
  const std::vector<BoxBase*> candidates = FindNotesForFinger(false, false, finger);
  if (candidates.empty()) return;
  BoxBase* note = candidates.front();
  const engine::Vector3 point = ToWorld(screen);
  if (PitchFollowsLane()) note->midi = GetPressedMidi(GetLanePress(point.x, 0), *note);
  TouchBoxAtLine(note, finger, point, screen);
  heldNoteObjects.emplace_back(note->GetGameObject());
  // Once bound, the note is offered to no other finger by FindNotesForFinger.
  if (keepFinger) note->touchIndex = finger;
  // The jump comes last because TouchBoxAtLine measures the distance at the height where the note
  // was pressed, and the jump would wipe that distance out.
  JumpToNote(*note);
}

void CharacterTestSimulatorGameController::JumpToNote(BoxBase& note) {
  MusicController* music = musicController.Get();
  // With a note at 12.0 s and a lead of 0, a press at 11.4 s jumps and one at 12.0 s leaves the
  // clock alone. The speed check also guards the division by boxSpeed.
  if (!music || music->GetCurrentTimePlay() >= note.noteStartTime - JumpLead() || boxSpeed <= 0) return;
  // The note comes down onto the line and every later note keeps its spacing: the container and its
  // clock move as one, and the song time takes the note's.
  const float above = note.GetTransform()->Position().y - GetPerfectAreaPosition(isNoteDownToUp).y;
  // For a note 3 units above the line at a boxSpeed of 6, the container moves by -3 and
  // elapsedPlayTime gains 0.5 s. A note at or under the line moves nothing, yet the song time is
  // still set.
  if (above > 0) {
    UpdateBoxPosition(-above);
    elapsedPlayTime += above / boxSpeed;
  }
  music->SetTimePlayMusic(note.noteStartTime);
  RefreshSpawnClock();
}

// Neither lane nor touch place is looked at. The distance is line minus note, so a note half a
// unit above the line gives -0.5.
void CharacterTestSimulatorGameController::TouchBoxAtLine(BoxBase* note, int /*touchIndex*/,
                                                          engine::Vector3 /*lanePoint*/,
                                                          engine::Vector2 /*touchPoint*/) {
  if (!note || note->isOpponent) return;
  const float distance = GetPerfectAreaPosition(note->isNoteDownToUp).y - note->GetTransform()->Position().y;
  const engine::GameObject* container = boxsContainer.Get();
  note->touchedBox(distance, container ? container->GetTransform()->LocalPosition().y : 0);
  lastHitNote = note;
  if (gameState == GameState::PAUSE_TUTORIAL) ResumeTutorial();
}

// Does nothing while the play is being prepared or is already stopped. One waiting note is enough,
// so the search ends at the first.
void CharacterTestSimulatorGameController::PauseAtPendingNote() {
  if (gameState == GameState::PREPARING || gameState == GameState::PAUSE ||
      gameState == GameState::PAUSE_TUTORIAL)
    return;
  for (GameObjectPool* pool : {boxSquarePool.get(), boxSquareLongPool.get()}) {
    if (!pool) continue;
    for (const engine::Ref<engine::GameObject>& object : pool->InUseList()) {
      const BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
      if (note && !note->isTouched && !note->isOpponent && IsBoxOverLine(note, waitOffset)) {
        PauseTutorial();
        return;
      }
    }
  }
}

// The damage is ignored: a miss costs the combo and halts the song.
void CharacterTestSimulatorGameController::MissNote(int /*lane*/, int /*damage*/,
                                                    const std::string& /*tag*/) {
  combo = 0;
  PauseTutorial();
}

void CharacterTestSimulatorGameController::PauseGame() {
  if (!CanPause()) return;
  gameState = GameState::PAUSE;
  if (MusicController* music = musicController.Get()) music->PauseMusic();
  if (PianoSoundController* piano = PianoSoundController::Instance()) piano->StopSound();
  canTouchedNote = false;
}

// The piano needs boxBaseData, so a note without it gets no sound here. The character is passed as
// it is, null when no sound-font voice was set up.
void CharacterTestSimulatorGameController::OnTouchedBox(BoxBase* note) {
  GameController::OnTouchedBox(note);
  if (!note || note->isOpponent || !note->boxBaseData) return;
  if (PianoSoundController* piano = PianoSoundController::Instance())
    piano->PlaySound(*note->boxBaseData, character.Get(), note->lane);
}

void CharacterTestSimulatorGameController::NextLevel() {
  gameState = GameState::PRE_GAME_OVER;
  LogGASongComplete();
  GoToHome();
}

// A bonus of -1 is replaced by the mode's default, while 0 is kept and pays nothing. A non-null
// song implies a non-null level, which is why level is used unchecked there.
int CharacterTestSimulatorGameController::ComputeCoinBonus(GameResultType result) {
  if (result != GameResultType::WIN) return 0;
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  const int bonus = song ? song->GetCoinBonus(level->gameDifficultMode) : -1;
  return bonus == -1 ? GameConfig::NUM_COIN_BONUS_EACH_SONG_CHARACTER_TEST : bonus;
}

}  // namespace tapline
