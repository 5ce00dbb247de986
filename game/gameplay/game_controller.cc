/*
 * Plays one song: it turns chart records into pooled note boxes, scrolls them to a tap line in
 * step with the music and judges touches into score, combo and health. A playing frame advances
 * the clocks, works out the spawn clock, spawns the notes now due and then moves the one container
 * that carries them. Heights rest on elapsedPlayTime and spawnClock, so a rewind has to move both,
 * and the container, together. Hits and misses update the counters, the match recorder, the HUD
 * and the stage's characters. Outside objects may be absent and are mostly tested before use.
 */
#include "game/gameplay/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_settings.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/services/services.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/events/event_handler.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/heard_time.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/game_accuracy_handler.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// Added to a note's tag to give its long notes a pool of their own; IsLongPoolKey later recognises
// such a pool by finding "long" in the key.
constexpr const char* kLongPoolSuffix = "-long";

// Note ids run through the four lanes in turn, so id 6 falls in lane 2. The remainder of a
// negative id is negative or zero in C++; those ids go to lane 0, which keeps the result usable as
// an index into the per-lane arrays.
int LaneOf(int noteId) {
  const int lane = noteId % 4;
  return lane < 0 ? 0 : lane;
}

bool IsLongPoolKey(const std::string& key) {
  return key.find("long") != std::string::npos;
}

// Milliseconds truncated toward zero to two decimals, then "ms": 12.345678 ms shows as "12.34ms".
std::string TimingText(float offsetSeconds) {
  // The factor is 1000 for milliseconds times 100 to keep two decimals through the integer cast.
  // The sign is kept, so an early hit of -0.005126 s becomes -512 and shows as "-5.12ms".
  const float shown = static_cast<float>(static_cast<int>(offsetSeconds * 100000.0f)) / 100.0f;
  return engine::NumberFormat::ToString(shown) + "ms";
}

// A stage's beat listeners: the main player and opponent, the other characters of both sides, the stage's
// own object, its listTick objects, then the companions (the main one unless it is the opponent). Absent
// entries are skipped; the song clock drops repeats and objects that do not listen.
std::vector<engine::GameObject*> TickObjects(const MapData& stage) {
  std::vector<engine::GameObject*> objects;
  auto add = [&objects](const Character* character) {
    if (character) objects.push_back(character->GetGameObject());
  };
  add(stage.myPlayer.Get());
  add(stage.opPlayer.Get());
  for (const auto* side : {&stage.myPlayers, &stage.opPlayers})
    for (const engine::Ref<Character>& character : *side) add(character.Get());
  objects.push_back(stage.GetGameObject());
  for (const engine::Ref<engine::GameObject>& object : stage.listTick)
    if (engine::GameObject* live = object.Get()) objects.push_back(live);
  if (stage.selkaPlayer != stage.opPlayer) add(stage.selkaPlayer.Get());
  for (const engine::Ref<Character>& character : stage.selkaPlayers) add(character.Get());
  return objects;
}

}  // namespace

GameController::GameController() = default;

GameController::~GameController() = default;

// Registers the fields and operations that can be reached by name. The quoted strings are those
// names, apart from the C++ identifiers, so changing one changes what the outside has to ask for.
void GameController::Describe(engine::TypeBuilder<GameController>& type) {
  type.Inherit<SceneController>()
      .Field("boxsContainer", &GameController::boxsContainer)
      .Field("boxSquarePrefab", &GameController::boxSquarePrefab)
      .Field("boxSquareLongPrefab", &GameController::boxSquareLongPrefab)
      .Field("defaulBoxPos", &GameController::defaulBoxPos)
      .Field("musicController", &GameController::musicController)
      .Field("bottom1Transform", &GameController::bottom1Transform)
      .Field("topTransform", &GameController::topTransform)
      .Field("tTapArea", &GameController::tTapArea)
      .Field("tTapArea2", &GameController::tTapArea2)
      .Field("gDefaultTapArea", &GameController::gDefaultTapArea)
      .Field("perfectArea", &GameController::perfectArea)
      .Field("defaultTextScoreBonusEffect", &GameController::defaultTextScoreBonusEffect)
      .Field("comboTextEffectEachTurn", &GameController::comboTextEffectEachTurn)
      .Field("healthBar", &GameController::healthBar)
      .Field("gameUI", &GameController::gameUI)
      .Field("mapData", &GameController::mapData)
      .Field("mainCamera", &GameController::mainCamera)
      .Field("mapCamera", &GameController::mapCamera)
      .Field("background", &GameController::background)
      .Field("isNoteDownToUp", &GameController::isNoteDownToUp)
      .Field("isTwoMarlixMode", &GameController::isTwoMarlixMode)
      .Field("timeWaitBeforStart", &GameController::timeWaitBeforStart)
      .Field("onGameStart", &GameController::onGameStart)
      .Operation<float>("ChangeSpeed", &GameController::ChangeSpeed)
      .Operation<float>("changeGameSpeed", &GameController::changeGameSpeed)
      .Operation<int>("ResetHpReduceWhenMissNote", &GameController::ResetHpReduceWhenMissNote)
      .Operation<int>("ResetHPReduceWhenPressWrongNote", &GameController::ResetHPReduceWhenPressWrongNote)
      .Operation("LockFocusCharacter", &GameController::LockFocusCharacter)
      .Operation("UnlockFocusCharacter", &GameController::UnlockFocusCharacter)
      .Operation<engine::GameObject*>("FocusObject", &GameController::FocusObject)
      .Operation<float>("SetTimeCameraFocusObject", &GameController::SetTimeCameraFocusObject)
      .Operation<float>("SetCameraSpeed55", &GameController::SetCameraSpeed55)
      .Operation<float>("AddCameraSpeed55", &GameController::AddCameraSpeed55)
      .Operation<int>("SetSlowMotionInTime", &GameController::SetSlowMotionInTime);
}

// --- Lifecycle ------------------------------------------------------------------------------------------

void GameController::Awake() {
  SceneController::Awake();
  // Both ways of finding the running controller are set here and withdrawn in OnDestroy.
  THIS = this;
  BecomeLatest(*this);
  if (PlayerDataStore::IsDebugMode)
    engine::DebugConsole::Register("dst", "Debug Skip Time", std::function<void(float)>(&DebugSkipTimeStatic),
                                   this);
  if (const LevelController* level = LevelController::ins.Get())
    DebugLogger::Log("Time loaded scene game : " +
                     engine::NumberFormat::ToString(static_cast<float>(engine::Time::RealtimeSinceStartup()) -
                                                    level->timeStartLoadGame));
}

// Lowers the miss line while auto play is on. The cached world position is refreshed with it,
// because the exit test and the on-screen test read bottomLinePosition and not the transform.
void GameController::LowerMissLineForAutoPlay() {
  if (!GameConfig::AUTO_PLAY) return;
  if (engine::Transform* bottom = bottom1Transform.Get()) {
    engine::Vector3 local = bottom->LocalPosition();
    local.y = -2.85f;
    bottom->SetLocalPosition(local);
    bottomLinePosition = bottom->Position();
  }
}

void GameController::Start() {
  LowerMissLineForAutoPlay();
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // Without a song only this step is left out: the listeners are still registered and the loading
  // overlay still ends.
  if (song) initGame(*song, std::string(), false);
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
  AudioManager2::Instance()->StopBGM();
  SendSongIndexEvent();
  ListenToBannerArea();
  // The banner that does not refresh is put up for the play, and the tap line moves above its strip.
  if (AdsManager::IsBannerNoRefreshInGameEnable())
    if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
  // The handler may be called after this controller has gone, so it holds a reference that then
  // gives null instead of a bare this.
  const engine::Ref<GameController> self(this);
  audioChangeListener_ = engine::AudioSettings::AddConfigurationChangedHandler([self](bool deviceWasChanged) {
    if (GameController* controller = self.Get()) controller->OnAudioOutputChanged(deviceWasChanged);
  });
  // The overlay raised by the screen that led here stays up until the song's scene is ready.
  SceneLoading::EndIfShowing();
}

// Undoes what the game set up outside this object. The auto play flags, THIS and the custom audio
// clip are shared state and would otherwise carry over into the next song.
void GameController::OnDestroy() {
  engine::Tweens::Kill(this);
  if (MusicController* music = musicController.Get()) music->Dispose();
  StopListeningToBannerArea();
  if (audioChangeListener_ != 0)
    engine::AudioSettings::RemoveConfigurationChangedHandler(audioChangeListener_);
  StopAutoPlay();
  // The player's own music was for this game only; the next song plays its own again.
  if (LevelController* level = LevelController::ins.Get()) level->customAudioClip = {};
  // A newer controller may already have taken THIS over, for instance when the scene is reloaded,
  // so it is cleared only while it still names this object.
  if (THIS.Get() == this) THIS.Reset();
  StopBeingLatest(*this);
  // The stages this song built go with its scene, and the stage pictures with them: a week's art would
  // otherwise stay in memory for good once played.
  AssetDeliveryDownload::ReleaseBuiltInMap(songID);
  AssetDeliveryDownload::ReleaseBuiltInMap(customMapId);
  engine::Resources::Release(LevelData::kSongTextsHolder);
}

void GameController::AddTick(MapData* stage) {
  MusicController* music = musicController.Get();
  if (stage && music) music->AddRange(TickObjects(*stage));
}

// Works the listeners out afresh from the stage instead of remembering what AddTick added. Call it
// while the stage still holds the same characters, since one replaced in between would not be
// found here.
void GameController::RemoveTick(MapData* stage) {
  MusicController* music = musicController.Get();
  if (!stage || !music) return;
  for (engine::GameObject* object : TickObjects(*stage)) music->Remove(object);
}

// Measures how far a note travels from the first lane's spawn height to the tap line. The sign is
// dropped, so falling and rising notes get a positive distance alike. Without a spawn point or a
// line the previous value stays.
void GameController::ComputeDistanceMoving() {
  const std::vector<engine::Ref<engine::Transform>>& lanes = GetDefaultBoxPos(isNoteDownToUp, true);
  const engine::Transform* spawn = lanes.empty() ? nullptr : lanes.front().Get();
  const engine::Transform* perfect = GetPerfectArea(isNoteDownToUp);
  if (!spawn || !perfect) return;
  distanceMoving = std::fabs(spawn->LocalPosition().y - perfect->Position().y);
  DebugLogger::Log("distanceMoving :: " + engine::NumberFormat::ToString(distanceMoving));
}

void GameController::ResetPlay() {
  resetSpeed();
  // The pooled copies are destroyed and not just released: TakeBoxObject prefers an idle copy over
  // a new one, so kept copies would bring the previous stage's note prefabs into the next play.
  ClearNotePools(true);
  score = 0;
  passedPlayerNoteCount = 0;
  combo = 0;
  missCount = 0;
  perfectCount = 0;
  goodCount = 0;
  coolCount = 0;
  badCount = 0;
  safePositionY = 1000;
  isFocusLocked = false;
  // Counted on each reset, so playing the same song again adds one more.
  PlayerDataStore::IncrementSongsPlayed();
  DataTransaction::Instance()->songScore = 0;
}

void GameController::SendSongIndexEvent() {
  const LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  AnalyticsHub::Instance().GameEvents().LogPlayStart(engine::EnumToName(mode) + "_song_index_" + songID);
}

void GameController::UpdateMapSize() {
  MapData* map = mapData.Get();
  // Before the stage is fitted to the screen there is no base scale to zoom.
  if (!map || baseMapScale <= 0) return;
  // Starts from baseMapScale each time, so repeated calls do not compound: a zoom of 1.2 on a base
  // of 0.5 gives 0.6 however often it is applied.
  const float scale = SettingsStore::GetMapZoomSetting(songID) * baseMapScale;
  map->GetTransform()->SetLocalScale({scale, scale, 1});
}

void GameController::ReloadScene() {
  AudioManager2::Instance()->StopBGM();
  engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

std::shared_ptr<MatchRecorder> GameController::CreateMatchRecorder(const std::string& songId, int week,
                                                                   const std::string& weekId,
                                                                   DifficultMode difficulty) {
  auto recorder = std::make_shared<MatchRecorder>();
  recorder->songId = songId;
  recorder->week = week;
  recorder->weekId = weekId;
  recorder->difficulty = difficulty;
  return recorder;
}

// --- Audio output change --------------------------------------------------------------------------------

void GameController::OnAudioOutputChanged(bool /*deviceWasChanged*/) {
  MusicController* music = musicController.Get();
  if (!music) return;
  // The song clock's reading of the last frame, taken before the engine reset the music.
  const float heard = music->currentTime;
  // Play is halted for the popup only while it runs or while an already started game is preparing
  // to go on. In the other states there is nothing to stop.
  const bool halts = gameState == GameState::PLAYING || (gameState == GameState::PREPARING && isGameStarted);
  if (!halts) {
    // Paused, in a tutorial hint, lost or ended: play stays as it is, and a later resume goes on from
    // where the music was.
    music->SetTimePlayMusic(heard);
    return;
  }
  // A change while an earlier one still waits keeps the position that one chose.
  const float rollback =
      isAudioChangePending_ ? 0 : std::min(GameConfig::TIME_MUSIC_ROLLBACK_AFTER_REVIVAL, heard);
  // With a rollback of 3 s, music heard at 10 s restarts at 7 s; heard at 2 s, the minimum makes
  // the restart 0 and not a negative time. A second change while the first waits takes off nothing
  // more, so repeated changes do not walk the song backwards.
  music->SetTimePlayMusic(heard - rollback);
  gameState = GameState::PREPARING;
  isAudioChangePending_ = true;
  // A running countdown would start the music behind the popup.
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  countDownRoutine = {};
  if (audioChangeRewind_) StopCoroutine(audioChangeRewind_);
  // The notes are moved back half a second after the change, unless the popup is confirmed sooner
  // and does it at once. Both may also run one after the other, which the rewind allows.
  audioChangeRewind_ =
      StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, [self = engine::Ref<GameController>(this)] {
        if (GameController* controller = self.Get()) controller->RewindAfterAudioChange();
      }));
  const TextTranslator* translator = TextTranslator::Instance();
  if (CommonPopup* popup = CommonPopup::ins())
    popup->ShowOneButton(
        "",
        translator->GetCurrentLanguageTextByContentDefault(
            "You have just changed audio device output, please wait a moment to continue"),
        translator->GetCurrentLanguageTextByContentDefault("OK"),
        [self = engine::Ref<GameController>(this)] {
          if (GameController* controller = self.Get()) controller->OnAudioChangeConfirmed();
        },
        false);
  else
    OnAudioChangeConfirmed();
}

void GameController::RewindAfterAudioChange() {
  MusicController* music = musicController.Get();
  if (!music) return;
  // Every note on screen was placed by the play time's lead over the due time (elapsedPlayTime minus
  // spawnClock), which also holds what skips and each late start of the music added. Both go back by as
  // far as the due time is ahead of the restart, so the lead stays: the restart's lead-in of timeMoving
  // brings these notes level with the music and with the notes spawned after it. Run again, it moves
  // nothing.
  const float restartAt = music->GetCurrentTimePlay();
  // With spawnClock 12, elapsedPlayTime 12.3 and a restart at 7, back is 5: the clocks become 7
  // and 7.3, and the lead of 0.3 stays. At a speed of 4, falling notes go up by 20 units. A second
  // run finds spawnClock equal to the restart, so back is 0.
  const float back = spawnClock - restartAt;
  elapsedPlayTime -= back;
  spawnClock = restartAt;
  UpdateBoxPosition(isNoteDownToUp ? -back * boxSpeed : back * boxSpeed);
  // Measured in song time. Until the music passes this point IsUnDying holds and DecreaseHP takes
  // nothing.
  undyingUntil = restartAt + GameConfig::TIME_UNDYING_AFTER_REVIVAL;
  // The beats count again from the earlier song time.
  music->beatIndex = 0;
}

void GameController::OnAudioChangeConfirmed() {
  if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
  // The first confirmation clears the mark, so a further call cannot start the game a second time.
  if (!isAudioChangePending_) return;
  isAudioChangePending_ = false;
  // A quick press does not overtake the rewind.
  if (audioChangeRewind_) StopCoroutine(audioChangeRewind_);
  audioChangeRewind_ = {};
  RewindAfterAudioChange();
  startGame(0);
}

void GameController::AutoPlay() {
  DebugLogger::Log("AUTO PLAY");
  GameConfig::AUTO_PLAY = true;
  AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
}

void GameController::StopAutoPlay() {
  GameConfig::AUTO_PLAY = false;
  AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
}

// --- Frame loop -----------------------------------------------------------------------------------------

void GameController::Update() {
  if (gameState == GameState::PLAYING) {
    // The tap lines are read once at the top of the frame; the judging and touch tests that follow
    // work with these copies.
    if (engine::Transform* tap = tTapArea.Get()) tTapAreaPosition = tap->Position();
    if (engine::Transform* tap2 = tTapArea2.Get()) tTapArea2Position = tap2->Position();
    const float frame = engine::Time::DeltaTime();
    leadInRemaining -= frame;
    currentTimeMusic += frame;
    timeSinceFocusChange += frame;
    // Notes stay still until the configured wait is over. currentTimeMusic includes that wait
    // while elapsedPlayTime begins after it, so only the latter may be used to place notes.
    if (currentTimeMusic > static_cast<float>(timeWaitBeforStart)) {
      elapsedPlayTime += engine::Time::State().deltaTime;
      // The order of these steps matters. The heard start corrects the clocks, the spawn clock is
      // worked out from them, new notes are placed with it, and the container then moves by this
      // frame's step. Placement relies on elapsedPlayTime already holding the frame while the
      // container has yet to catch up.
      if (awaitingHeardStart_) FollowHeardStart();
      RefreshSpawnClock();
      SpawnDueNotes();
      MoveBoxsContainer();
      if (MusicController* music = musicController.Get(); music && music->CheckEndSong()) EndSong();
    }
    // After a quiet stretch the focus goes to the other side. If it is on neither main character,
    // the player comes first. Hits restart this timer too, in TruePressButton.
    if (timeSinceFocusChange > idleFocusSwitchTime) {
      MapData* map = mapData.Get();
      Character* me = map ? map->myPlayer.Get() : nullptr;
      Character* op = map ? map->opPlayer.Get() : nullptr;
      FocusCharacter(focusedCharacter.Get() == me ? op : me);
    }
    // The steps above may have ended play within this very frame; its touches are then left
    // unread.
    if (gameState != GameState::PLAYING && gameState != GameState::PAUSE_TUTORIAL) return;
  } else if (gameState != GameState::PAUSE_TUTORIAL) {
    return;
  }
  if (canTouchedNote) HandleTouch();
}

void GameController::LateUpdate() {
  if (gameState == GameState::PLAYING || gameState == GameState::PAUSE_TUTORIAL) FollowFocusObject();
}

void GameController::FollowFocusObject() {
  if (!isFocusingObject || !isFocusObjectFollowed) return;
  engine::GameObject* stage = background.Get();
  if (!stage) return;
  engine::Transform* t = stage->GetTransform();
  // A hold time of -1 follows the object with no time limit. Another value is a number of seconds,
  // after which the stage glides back to the origin.
  if (focusObjectHoldTime == -1 || focusObjectElapsed < focusObjectHoldTime) {
    focusObjectElapsed += engine::Time::DeltaTime();
    const engine::GameObject* object = focusObject.Get();
    // The time above has already been counted, so a timed focus still runs out after its object
    // has gone.
    if (!object) return;
    // The object may move on the stage; the stage moves the other way so the object stays in view.
    t->SetPosition(focusStagePosition -
                   (object->GetTransform()->LocalPosition() - focusObjectStartPosition) * t->LocalScale().x);
    return;
  }
  // The marks are cleared before the glide begins, so this ending runs once and the next focus
  // starts from a clean state.
  isFocusingObject = false;
  isFocusObjectFollowed = false;
  focusObjectHoldTime = -1;
  engine::Tweens::Move(t, engine::Vector3(), cameraSpeed);
}

// Chooses the song time up to which notes are spawned, timeMoving ahead of the music so each has
// time to travel. Until a started music is heard it follows the lead-in, during the first
// timeMoving seconds the plain play time, and after that the music. With timeMoving 2, music at 30
// gives 32. After a restart at 7 with 0.5 s of lead-in left, the first case gives 8.5.
void GameController::RefreshSpawnClock() {
  MusicController* music = musicController.Get();
  if (music && awaitingHeardStart_)
    spawnClock = leadInFrom_ + timeMoving - leadInRemaining;
  else if (elapsedPlayTime < timeMoving || !music)
    spawnClock = elapsedPlayTime;
  else
    spawnClock = music->GetCurrentTimePlay() + timeMoving;
}

// Marks the music as not yet heard and keeps the song time it will start from, 0 without a music
// controller. Until FollowHeardStart takes the mark away, RefreshSpawnClock counts the lead-in
// instead of reading the music.
void GameController::BeginLeadIn() {
  MusicController* music = musicController.Get();
  leadInFrom_ = music ? music->GetCurrentTimePlay() : 0;
  awaitingHeardStart_ = true;
  heardStartApplied_ = false;
}

// A started music is heard an output latency and the rest of its frame later; until then the notes run on
// as though it had started at the end of the lead-in. Once the mixer has taken the start, the container and
// its clocks move back by the difference (as one, like the audio change's rewind), and from the moment the
// start is heard the song clock leads again.
void GameController::FollowHeardStart() {
  MusicController* music = musicController.Get();
  MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr;
  // While the lead-in still runs the music has no start to compare with.
  if (!player || leadInRemaining > 0) return;
  const double now = engine::Time::State().unscaledTime;
  const std::optional<double> heardAt = player->GetHeardTimeOf(leadInFrom_);
  if (heardAt && !heardStartApplied_) {
    // The correction is made once for each lead-in: taking the same difference off again on later
    // frames would shift the notes further each time.
    heardStartApplied_ = true;
    // The song time the notes run on less the one the listener hears now.
    const float ahead = leadInFrom_ - leadInRemaining -
                        (leadInFrom_ + static_cast<float>(now - *heardAt) * engine::Time::TimeScale());
    // Suppose the lead-in ended 0.25 s ago but the start was heard only 0.05 s ago, at normal time
    // scale: ahead is 0.2. The play time drops by 0.2, the lead-in count goes from -0.25 to -0.05,
    // and falling notes go up by 0.2 times boxSpeed. All three must change together or the notes
    // would leave the clock.
    elapsedPlayTime -= ahead;
    leadInRemaining += ahead;
    UpdateBoxPosition(isNoteDownToUp ? -ahead * boxSpeed : ahead * boxSpeed);
  }
  // The music takes over once the moment of the heard start has passed. If the player cannot tell
  // that moment, the first movement of the music's position is taken as the sign.
  if ((heardAt && now >= *heardAt) || (!heardAt && music->GetCurrentTimePlay() > leadInFrom_))
    awaitingHeardStart_ = false;
}

// Combines the controller's own delay with the stage's chart offset, which is zero without a
// stage. Choosing due notes, placing them and showing the timing all go through this value, so a
// change here shifts them alike.
float GameController::NoteDelay() const {
  const MapData* map = mapData.Get();
  const float offset = map ? map->DataOffsetTime() : 0;
  return HeardTime::NoteShift(noteTimeDelay, offset);
}

// Added to a note's start time, this gives its distance within the container. The second part
// cancels the extra way the container has moved: with elapsedPlayTime 12.3, spawnClock 12 and no
// delay the result is 0.3.
float GameController::GetSpawnTimeOffset() {
  return NoteDelay() + (elapsedPlayTime - spawnClock);
}

// No chart counts as finished, so SpawnDueNotes may use the music controller freely after this
// test. The count compared here also includes player notes that were dropped as repeats.
bool GameController::IsSpawnFinished() const {
  MusicController* music = musicController.Get();
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  return !chart || generatedNoteCount >= chart->numNote || !music->CanGenerateNextNote();
}

void GameController::SpawnDueNotes() {
  if (IsSpawnFinished()) return;
  MusicController* music = musicController.Get();
  MapData* map = mapData.Get();
  EventHandler* events = EventHandler::ins.Get();
  const LevelController* level = LevelController::ins.Get();
  const bool swapCharacter = level && level->isSwapCharacter;
  // The delay is taken off the clock here so that the chart's start times can be compared
  // unshifted. With spawnClock 32 and a delay of 0.2 the records due by 31.8 are asked for, and
  // SpawnNote adds the 0.2 back to their height.
  const float due = spawnClock - NoteDelay();
  while (BoxBaseData* note = music->GetNextNote(due)) {
    if (note->isSkip) continue;
    // Events are offered before the id is checked, so an event record may carry an id that would
    // not do for a note. A true result means that it was handled and no box is made.
    if (events &&
        events->HandleEvent(this, NoteEventType::GENERATE_NOTE,
                            EventHandler::NotePayload(note->note_id, note->note_tag, note->mustHitSection)))
      continue;
    // The chart record stays as loaded: a seek feeds the same records again, so the effective id and side
    // are worked out here each time.
    if (note->note_id < 0) {
      DebugLogger::LogWarning("Anim index error " + std::to_string(note->note_id));
      continue;
    }
    const int noteId = note->note_id;
    // Each of the two swaps turns the side round, and both together cancel out. A record with
    // mustHitSection is the player's with neither swap, the opponent's with one, and the player's
    // again with both.
    const bool isPlayer = isDataSwap != (swapCharacter != note->mustHitSection);
    const float start = note->start_time;
    const float length = note->length;
    const bool isLong = BoxBase::IsLongNote(length);
    const bool special = IsSpecialNote(noteId, note->note_tag, isPlayer, isLong);
    const int lane = LaneOf(noteId);

    if (isPlayer) {
      const bool ordinary = !special;
      // An ordinary note is dropped if it follows the lane's last one too closely or would end
      // before it does. After a note at 10 with length 2, one at 10.5 with length 1 ends at 11.5,
      // before 12, and is dropped.
      if (ordinary && (start - laneLastNoteStartTimes[lane] <= GameConfig::TIME_BETWEEN_2_NOTE_CAN_IGNORE ||
                       start + length < laneLastNoteStartTimes[lane] + laneLastNoteLengths[lane])) {
        // A dropped note still counts as generated, because the count is compared with the chart's
        // total to find the end of spawning and the last box.
        ++generatedNoteCount;
        continue;
      }
      bool tooClose = false;
      // Special notes keep their distance only from the last one with the same tag; ordinary notes
      // keep it from the last player note in whichever lane.
      if (special) {
        const auto last = specialNoteLastTimes.find(note->note_tag);
        tooClose = last != specialNoteLastTimes.end() && start - last->second < minTimeBetweenTwoSpecialNote;
      } else {
        tooClose = start - lastPlayerNoteStartTime < minTimeBetweenTwoNote;
      }
      // A pooled box may have been handed on to another lane's note since: only a box still in this lane
      // makes a note at its start a repeat.
      const BoxBase* laneLast = laneLastBoxes[lane].Get();
      if (tooClose ||
          (laneLast && !laneLast->isOpponent && laneLast->lane == lane && laneLast->noteStartTime == start)) {
        ++generatedNoteCount;
        continue;
      }
      // A long note that starts while the lane's last long one still runs cuts that one off at its
      // own start. With starts at 10 and 11.5 the earlier box is left with 1.5 s of length, turned
      // into height by boxSpeed and the note scale.
      if (BoxBase* previous = laneLastBoxes[lane].Get();
          previous && start < laneLastNoteStartTimes[lane] + laneLastNoteLengths[lane] &&
          previous->IsLongNote() && isLong)
        previous->SetScaleBoxForLongNote((start - laneLastNoteStartTimes[lane]) * boxSpeed *
                                         GameConfig::NOTE_SCALE_RATIO);
      // Kept across lanes for the spacing test above. The end time also decides whether an
      // opponent note comes too soon after the player's to be shown.
      lastPlayerNoteStartTime = start;
      lastPlayerNoteEndTime = start + length;
    }

    bool show = true;
    // Where both sides share one track, an opponent note shows only if it keeps clear of the
    // player's last note and the setting, the tutorial switch and the stage all permit it. A
    // hidden note is still spawned and counted.
    if (!isPlayer && !isTwoMarlixMode) {
      show = start - lastPlayerNoteEndTime > GameConfig::MIN_TIME_SHOW_OP_AFTER_MY_NOTE &&
             SettingsStore::isDisplayOpNote() &&
             (songID != "tutorial" || GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL == 1) &&
             (!map || map->isShowOpNote);
    }
    // A long note is as tall as the way it travels during its length: 1.5 s at a speed of 4 gives
    // 6 units. Shorter ones get at least the default box size.
    BoxBase* box = SpawnNote(note, start, length, std::max(GameConfig::DEFAULT_BOX_SIZE, length * boxSpeed),
                             isPlayer, noteId, show, note->note_tag, note->midi);
    // The lane's memory is written only for a box that was really made, and only for the player,
    // since the repeat tests above look at player notes alone.
    if (isPlayer && box) {
      laneLastNoteStartTimes[lane] = start;
      laneLastNoteLengths[lane] = length;
      laneLastBoxes[lane] = box;
      if (special) specialNoteLastTimes[note->note_tag] = start;
      playerPPSystem.AddNote();
    }
  }
}

engine::GameObject* GameController::MappingTemplate(int noteId, const std::string& tag, bool isPlayer,
                                                    bool isLong) const {
  const MapData* map = mapData.Get();
  const NoteMappingData* mapping = map ? map->noteMappingData.Get() : nullptr;
  return mapping ? mapping->GetNotePrefab(noteId, tag, isPlayer, isLong) : nullptr;
}

// A tag alone does not make a note special: the stage must also map it to a prefab of its own.
// Otherwise the note follows the ordinary spacing rules.
bool GameController::IsSpecialNote(int noteId, const std::string& tag, bool isPlayer, bool isLong) const {
  return !tag.empty() && MappingTemplate(noteId, tag, isPlayer, isLong) != nullptr;
}

std::unique_ptr<GameObjectPool> GameController::MakeNotePool() {
  // Each copy the pool makes is told of this controller once. Capturing this is sound because the
  // pools belong to the controller.
  return std::make_unique<GameObjectPool>([this](engine::GameObject* copy) {
    if (BoxBase* box = copy->GetComponent<BoxBase>()) box->SetInfo(this);
  });
}

// Finds the pool for a kind of note, making it on first use, so the result is never null. Untagged
// notes use the two fixed pools. A tag "fire" uses the key "fire" for short notes and "fire-long"
// for long ones, which keeps the two shapes apart.
GameObjectPool* GameController::GetPoolGameObject(const std::string& tag, bool isLong) {
  if (tag.empty()) {
    std::unique_ptr<GameObjectPool>& pool = isLong ? boxSquareLongPool : boxSquarePool;
    if (!pool) pool = MakeNotePool();
    return pool.get();
  }
  std::unique_ptr<GameObjectPool>& pool = specialBoxPoolHash[isLong ? tag + kLongPoolSuffix : tag];
  if (!pool) pool = MakeNotePool();
  return pool.get();
}

// Takes an idle copy if the pool has one and makes one only when it has not. A new copy comes from
// the stage's mapped prefab, or failing that from the controller's default. Null means that there
// was no prefab or no container.
engine::GameObject* GameController::TakeBoxObject(float length, int noteId, const std::string& tag,
                                                  bool isPlayer) {
  const bool isLong = BoxBase::IsLongNote(length);
  GameObjectPool* pool = GetPoolGameObject(tag, isLong);
  if (engine::GameObject* object = pool->Get(true)) return object;
  engine::GameObject* source = MappingTemplate(noteId, tag, isPlayer, isLong);
  if (!source) source = isLong ? boxSquareLongPrefab.Get() : boxSquarePrefab.Get();
  engine::GameObject* container = GetBoxsContainer(false);
  if (!source || !container) return nullptr;
  pool->CreateInstance(source, container->GetTransform());
  return pool->Get(true);
}

BoxBase* GameController::SpawnNote(BoxBaseData* record, float startTime, float length, float size,
                                   bool isPlayer, int noteId, bool isShow, const std::string& tag, int midi) {
  engine::GameObject* object = TakeBoxObject(length, noteId, tag, isPlayer);
  BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
  // Leaves before anything is counted or linked, and the caller must expect null.
  if (!box) return nullptr;
  box->boxBaseData = record;
  const LevelController* level = LevelController::ins.Get();
  // In the mode with two tracks one side's notes rise: the opponent's if isSelectPlayer1 is set,
  // otherwise the player's.
  const bool downToUp = isNoteDownToUp || (isTwoMarlixMode && level && isPlayer != level->isSelectPlayer1);
  box->isNoteDownToUp = downToUp;
  // Set on each spawn, as a reused copy may still hang under the container of the other direction.
  if (engine::GameObject* container = GetBoxsContainer(downToUp))
    object->GetTransform()->SetParent(container->GetTransform(), false);

  const MapData* map = mapData.Get();
  const NoteMappingData* mapping = map ? map->noteMappingData.Get() : nullptr;
  // The mapping can force a note to be short. This comes after the pool was chosen by the real
  // length, so it changes the box's length and size but not which copy is used.
  if (const NoteMappingPrefab* entry =
          mapping ? mapping->FindNotePrefabEntry(noteId, tag, isPlayer) : nullptr;
      entry && entry->isShortNoteOnly) {
    length = 0;
    size = 0.5f;
  }
  const std::vector<engine::Ref<engine::Transform>>& lanes = GetDefaultBoxPos(downToUp, isPlayer);
  const float h = !lanes.empty() && lanes.front() ? lanes.front()->LocalPosition().y : 0;
  // With start 32, spawnClock 32, elapsedPlayTime 32.3, speed 4 and no delay, travel is 129.2.
  // After this frame's move the falling container stands at about -129.2, so the note appears
  // right at its spawn height h. A later start puts it further out by the time difference times
  // boxSpeed.
  const float travel = (GetSpawnTimeOffset() + startTime) * boxSpeed;
  const auto [lanePosition, lane] = GetLaneSpawnPosition(noteId, downToUp, isPlayer);
  const engine::Vector3 position(lanePosition.x, downToUp ? h - travel : h + travel, lanePosition.z);

  // Raised before use, so the first box gets number 1 and the last can be told by its number being
  // equal to the chart's total.
  ++generatedNoteCount;
  box->initBox(generatedNoteCount, length, position, lane, noteId, !isPlayer, isShow, tag, startTime, noteId,
               midi);
  box->setScaleBox(size * GameConfig::NOTE_SCALE_RATIO);
  const MusicController* music = musicController.Get();
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  box->isLastBox = chart && generatedNoteCount == chart->numNote;
  // Links the boxes in spawn order across lanes and sides. OnNoteReachPerfectLine looks back along
  // this chain to see whether the note before was touched.
  if (BoxBase* last = lastSpawnedBox.Get()) {
    box->previousBox = last;
    last->nextBox = box;
  }
  lastSpawnedBox = box;
  return box;
}

std::pair<engine::Vector3, int> GameController::GetLaneSpawnPosition(int noteId, bool isDownToUp,
                                                                     bool isPlayer) {
  const int lane = LaneOf(noteId);
  const std::vector<engine::Ref<engine::Transform>>& lanes = GetDefaultBoxPos(isDownToUp, isPlayer);
  // Too few spawn points, or an empty one, give the origin as position while the lane number stays
  // valid.
  const engine::Transform* point = lane < static_cast<int>(lanes.size()) ? lanes[lane].Get() : nullptr;
  return {point ? point->LocalPosition() : engine::Vector3(), lane};
}

// Direction and side make no difference here: one set of spawn points serves all notes, as one
// container and one tap line do in the similar getters below.
const std::vector<engine::Ref<engine::Transform>>& GameController::GetDefaultBoxPos(bool /*isDownToUp*/,
                                                                                    bool /*isPlayer*/) {
  return defaulBoxPos;
}

engine::GameObject* GameController::GetBoxsContainer(bool /*isDownToUp*/) {
  return boxsContainer.Get();
}

engine::Vector3 GameController::GetBoxesContainerPosition(bool /*isDownToUp*/) {
  return boxsContainerPosition;
}

// Moves falling notes down by boxSpeed times the frame's time, for example 0.064 units for 0.016 s
// at a speed of 4. No step is taken while the scroll speed is being tweened.
void GameController::MoveBoxsContainer() {
  if (isScrollSpeedTweening) return;
  if (engine::Transform* t =
          StepContainerHeight(-static_cast<double>(boxSpeed) * engine::Time::State().deltaTime))
    boxsContainerPosition = t->Position();
}

// Adds delta to the container's local height and returns its transform, or null without a
// container. The transform holds the float last written from the double, so a difference between
// them means something else moved the container, as UpdateBoxPosition does.
engine::Transform* GameController::StepContainerHeight(double delta) {
  engine::GameObject* container = boxsContainer.Get();
  if (!container) return nullptr;
  engine::Transform* t = container->GetTransform();
  engine::Vector3 local = t->LocalPosition();
  // The height runs on in double precision: single-precision steps of a frame would drift from the song
  // clock by milliseconds over a song. A height set from elsewhere is taken up first.
  if (static_cast<float>(containerHeight_) != local.y) containerHeight_ = local.y;
  containerHeight_ += delta;
  local.y = static_cast<float>(containerHeight_);
  t->SetLocalPosition(local);
  return t;
}

// Shifts all notes at once by moving what carries them, for rewinds and the heard-start
// correction. containerHeight_ is left alone here, since the next StepContainerHeight notices the
// new height and goes on from it.
void GameController::UpdateBoxPosition(float delta) {
  engine::GameObject* container = boxsContainer.Get();
  if (!container) return;
  engine::Transform* t = container->GetTransform();
  t->SetLocalPosition(t->LocalPosition() + engine::Vector3(0, delta, 0));
  boxsContainerPosition = t->Position();
}

// Destroying removes the copies and releasing keeps them for reuse. The spawn state is reset in
// both cases, because the lane memory and the last spawned box would otherwise name notes that are
// out of play.
void GameController::ClearNotePools(bool destroy) {
  auto clear = [destroy](GameObjectPool* pool) {
    if (!pool) return;
    if (destroy)
      pool->DestroyAll();
    else
      pool->ReleaseAll();
  };
  clear(boxSquarePool.get());
  clear(boxSquareLongPool.get());
  for (auto& [key, pool] : specialBoxPoolHash) clear(pool.get());
  ResetSpawnState();
}

// The clocks and the container return to zero together: placement assumes the container has moved
// by elapsedPlayTime times boxSpeed, so resetting one alone would put new notes at wrong heights.
void GameController::ResetSpawnState() {
  currentTimeMusic = 0;
  elapsedPlayTime = 0;
  if (engine::GameObject* container = boxsContainer.Get())
    container->GetTransform()->SetPosition(engine::Vector3());
  boxsContainerPosition = engine::Vector3();
  ResetSpawnBookkeeping();
  lastSpawnedBox.Reset();
}

void GameController::ResetSpawnBookkeeping() {
  boxInScreenCount = 0;
  boxPassCount = 0;
  generatedNoteCount = 0;
  heldNoteObjects.clear();
  // A start well before the song lets its first notes pass the spacing tests: a note at 0 then
  // comes 10 s after the previous one.
  lastPlayerNoteStartTime = -10;
  lastPlayerNoteEndTime = -10;
  laneLastNoteStartTimes.fill(-10);
  laneLastNoteLengths.fill(-10);
  specialNoteLastTimes.clear();
  laneLastBoxes.fill(nullptr);
}

void GameController::countBoxPass(bool isPlayerNote) {
  ++boxPassCount;
  if (isPlayerNote) ++passedPlayerNoteCount;
}

// Visits the boxes in use until the visitor returns false: the short pool, then the tagged ones,
// then the long pool. The flag passed along says whether the box counts as long for touches.
// Tagged boxes count as long by their pool's key, and only while the notes do not rise.
template <class F>
void GameController::ForEachInUseNote(F&& visit) const {
  auto walk = [&visit](const GameObjectPool* pool, bool isLongPool) {
    if (!pool) return true;
    for (const engine::Ref<engine::GameObject>& object : pool->InUseList())
      if (engine::GameObject* o = object.Get())
        if (BoxBase* note = o->GetComponent<BoxBase>(); note && !visit(note, isLongPool)) return false;
    return true;
  };
  if (!walk(boxSquarePool.get(), false)) return;
  for (const auto& [key, pool] : specialBoxPoolHash)
    if (!walk(pool.get(), !NotesRise() && IsLongPoolKey(key))) return;
  walk(boxSquareLongPool.get(), true);
}

void GameController::VisitInUseNotes(const std::function<bool(BoxBase*, bool)>& visit) const {
  ForEachInUseNote(visit);
}

// Lays everything out anew from times alone after boxSpeed has changed. At 10 s of play, going
// from 4 to 5 units a second moves a falling container from -40 to -50. The notes inside are then
// spread by the same formula SpawnNote uses, so they still reach the line on time.
void GameController::RelayoutNotesForSpeed() {
  if (engine::GameObject* container = boxsContainer.Get()) {
    engine::Transform* t = container->GetTransform();
    const float height = static_cast<float>(boxSpeed * elapsedPlayTime);
    t->SetLocalPosition(engine::Vector3(0, NotesRise() ? height : -height, 0));
    boxsContainerPosition = t->Position();
  }
  const float lag = GetSpawnTimeOffset();
  ForEachInUseNote([&](BoxBase* note, bool) {
    const std::vector<engine::Ref<engine::Transform>>& lanes =
        GetDefaultBoxPos(note->isNoteDownToUp, !note->isOpponent);
    const engine::Transform* spawn = lanes.empty() ? nullptr : lanes.front().Get();
    const float h = spawn ? spawn->LocalPosition().y : 0;
    const float travel = (lag + note->noteStartTime) * boxSpeed;
    engine::Transform* t = note->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    // A rising note is also lowered by what its height has beyond the default box: a height of 6
    // with a default of 1 puts it 5 units lower. A falling note needs no such change.
    p.y = note->isNoteDownToUp ? h - travel - note->sizeY + GameConfig::DEFAULT_BOX_SIZE : h + travel;
    t->SetLocalPosition(p);
    return true;
  });
}

// --- Lines and touches ----------------------------------------------------------------------------------

float GameController::BaseSpeed() const {
  // The fallback keeps the division in GetJudgeWindow valid while no base speed has been set.
  return baseBoxSpeed > 0 ? baseBoxSpeed : GameConfig::DEFAULT_BOX_SPEED;
}

float GameController::GetJudgeWindow() const {
  // Faster notes cover more distance in the same time, so the judging bands widen with the speed:
  // 6 units a second on a base of 4 gives 1.5, unless the cap is lower.
  return std::min(GameConfig::MAX_MULTI_TOUCH_AREA, boxSpeed / BaseSpeed());
}

float GameController::NoteReach(const BoxBase* note) {
  // How far a note extends from its position toward its tail. With a default box of 1, a note 6
  // high reaches 5.5, and a short one is held at half a box, 0.5.
  return std::max(GameConfig::DEFAULT_BOX_SIZE / 2, note->sizeY - GameConfig::DEFAULT_BOX_SIZE / 2);
}

float GameController::TouchMargin() const {
  return GameConfig::OFFSET_BOX_TOUCHED * GetJudgeWindow();
}

engine::Vector3 GameController::GetPerfectAreaPosition(bool /*isDownToUp*/) {
  return tTapAreaPosition;
}

engine::Transform* GameController::GetPerfectArea(bool /*isDownToUp*/) {
  return tTapArea.Get();
}

// Holds once the note's tail and the touch margin are both beyond the line. With the line at 0, a
// reach of 0.5 and a margin of 0.3, a falling note has passed below -0.8.
bool GameController::IsBoxPassTouchArea(const BoxBase* note) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = note->boxPosition.y;
  if (NotesRise()) return line < y - NoteReach(note) - TouchMargin();
  return y + NoteReach(note) + TouchMargin() < line;
}

// Does more than answer: a note at or beyond the line also sets off the line handling. It can be
// asked on each frame, since OnNoteReachPerfectLine returns when the note is already marked.
bool GameController::isTriggerPerfect(BoxBase* note) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const bool reached = NotesRise() ? line <= note->boxPosition.y : line >= note->boxPosition.y;
  if (reached) OnNoteReachPerfectLine(note);
  return reached;
}

// The whole height has to be below the miss line: a note 6 high leaves when its position is 6
// units under it.
bool GameController::isTriggerExitBottom1(const BoxBase* note) {
  return bottomLinePosition.y - note->boxPosition.y >= note->sizeY;
}

void GameController::OnNoteReachPerfectLine(BoxBase* note) {
  if (note->isTriggerPerfect) return;
  if (note->isMustTouch) CheckFocusCharacterChange(note);
  const BoxBase* previous = note->previousBox.Get();
  // Two notes in a row left untouched turn this volume down to 0. A single one does not, and a
  // later hit can turn it up again in TruePressButton.
  if (!note->isTouched && previous && !previous->isTouched)
    if (MusicController* music = musicController.Get())
      if (MusicPlayer* player = music->musicPlayer.Get()) player->SetVolume(true, 0);
  note->OnTriggerPerfect();
}

bool GameController::IsPressLine(float /*x*/, float y) {
  return y <= 0;
}

// Picks the lane whose anchor is nearest in x, so a press beyond the outer lanes still finds one.
// On equal distance the lower index stays, as only a smaller distance replaces it. The result is
// -1 when no anchor is set.
int GameController::GetLanePress(float x, int /*unused*/) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < defaulBoxPos.size(); ++i) {
    const engine::Transform* anchor = defaulBoxPos[i].Get();
    if (!anchor) continue;
    const float distance = std::fabs(x - anchor->Position().x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool GameController::IsNoteUnderTouch(engine::Vector3 q, const BoxBase* note, bool isLongPool,
                                      bool releasing) {
  const float half = GameConfig::DEFAULT_BOX_SIZE / 2;
  const engine::Vector3 p = note->boxPosition;
  // A long note can still be found after its first touch, a short one cannot. For a releasing
  // finger a touched long note is left out as well.
  if (isLongPool && releasing && note->isTouched) return false;
  // Half a box on the line's side of the note, its reach on the tail's.
  const float below = NotesRise() ? NoteReach(note) : half;
  // With half a box of 0.5, a falling note at height 0 with a reach of 5.5 is hit anywhere from
  // -0.5 to 5.5, so along its whole body.
  const float above = NotesRise() ? half : NoteReach(note);
  return p.x - kLaneHalfWidth <= q.x && q.x <= p.x + kLaneHalfWidth && p.y - below <= q.y &&
         q.y <= p.y + above && !note->isOpponent && (isLongPool || !note->isTouched);
}

// The wider second chance after the exact test: the sides grow by kLenientMargin and the height
// allowance follows the scroll speed. The upper bound takes the larger of margin and reach, so the
// body of a long note stays covered.
bool GameController::IsNoteNearTouch(engine::Vector3 q, const BoxBase* note, bool isLongPool,
                                     bool releasing) {
  const float margin = TouchMargin();
  const engine::Vector3 p = note->boxPosition;
  if (isLongPool && releasing && note->isTouched) return false;
  return p.x - kLaneHalfWidth - kLenientMargin <= q.x && q.x <= p.x + kLaneHalfWidth + kLenientMargin &&
         p.y - margin <= q.y && q.y <= p.y + std::max(margin, NoteReach(note)) && !note->isOpponent &&
         (isLongPool || !note->isTouched);
}

// Brings the press to the tap line and collects the player's notes there. The lenient pass runs
// only for a press that found nothing exactly, and it skips notes that demand an exact touch. The
// first entry of the result is the one to prefer.
std::vector<BoxBase*> GameController::FindTouchableNotes(engine::Vector3 point, bool longOnly,
                                                         bool releasing) {
  const engine::Vector3 q = GetPerfectLinePoint(point);
  std::vector<BoxBase*> found;
  auto pass = [&](bool lenient) {
    ForEachInUseNote([&](BoxBase* note, bool isLongPool) {
      if (longOnly && !isLongPool) return true;
      const bool hit = lenient ? !note->isMustTouchExactly && IsNoteNearTouch(q, note, isLongPool, releasing)
                               : IsNoteUnderTouch(q, note, isLongPool, releasing);
      if (hit) found.push_back(note);
      return true;
    });
  };
  pass(false);
  if (!releasing && found.empty()) pass(true);
  // Nearer the line first: the lower note while they fall, the higher while they rise (ties as found).
  std::stable_sort(found.begin(), found.end(), [rise = NotesRise()](const BoxBase* a, const BoxBase* b) {
    // An explicit priority goes before position, the smaller value first.
    if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
    const float ay = a->GetTransform()->LocalPosition().y, by = b->GetTransform()->LocalPosition().y;
    if (ay != by) return rise ? ay > by : ay < by;
    // While notes fall, equal heights are settled by the lower boxID. While they rise, the stable
    // sort leaves them in the order found.
    return !rise && a->boxID < b->boxID;
  });
  return found;
}

void GameController::TouchBoxAtLine(BoxBase* note, int /*touchIndex*/, engine::Vector3 /*lanePoint*/,
                                    engine::Vector2 touchPoint) {
  if (!IsPressLine(touchPoint.x, touchPoint.y)) return;
  // The distance carries a sign: with the line at 0, a falling note that stood at 0.3 gives -0.3,
  // a touch before the line.
  const float distance = GetPerfectAreaPosition(note->isNoteDownToUp).y - NoteHeightAtInput(note);
  const engine::GameObject* container = boxsContainer.Get();
  if (!note->isOpponent)
    note->touchedBox(distance, container ? container->GetTransform()->LocalPosition().y : 0);
}

void GameController::HoldLongNote(BoxBase* note, int /*touchIndex*/, engine::Vector3 /*lanePoint*/) {
  if (!note->canTouchLong) return;
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = NoteHeightAtInput(note);
  // Measured along the note's own direction, so the value grows as the note runs past the line,
  // whether it falls or rises.
  note->longTouchedBox(note->isNoteDownToUp ? y - line : line - y);
}

void GameController::ReleaseNote(BoxBase* note, int touchIndex) {
  if (!note) return;
  // The hold counts up to the release itself, not to the frame that reads it.
  if (note->canTouchLong && !note->IsTouchEnd()) HoldLongNote(note, touchIndex, {});
  note->touchEnd();
  engine::GameObject* object = note->GetGameObject();
  // Dropped from the held list after the final hold and the end of the touch, so that the same
  // pooled object is not taken for held when it comes back as another note.
  std::erase_if(heldNoteObjects,
                [object](const engine::Ref<engine::GameObject>& held) { return held.Get() == object; });
}

// Gives the place where a finger's last lane is kept, with -1 for none so far, or null for a
// negative id. Use the pointer before the next call: a higher id may grow the table and move its
// storage.
int* GameController::LastLaneOfFinger(int fingerId) {
  if (fingerId < 0) return nullptr;
  // Ids past the cap share slots, so an arbitrary platform id cannot grow the table without bound.
  const size_t slot = static_cast<size_t>(fingerId) % kMaxFingerSlots;
  if (slot >= lastLaneOfFinger.size()) lastLaneOfFinger.resize(slot + 1, -1);
  return &lastLaneOfFinger[slot];
}

bool GameController::CanSlideToLane() {
  return true;
}

void GameController::HandleEmptyPress(engine::Vector2 p,
                                      const std::vector<engine::Ref<engine::GameObject>>& touchedNow,
                                      bool isSlide) {
  // A lucky item under the press takes it first, so catching one is not charged as a wrong press.
  if (LuckyItemManager* lucky = LuckyItemManager::ins.Get();
      lucky && IsPressLine(p.x, p.y) &&
      lucky->HandleTouch(GetPerfectLinePoint(engine::Vector3(p.x, 0, 0)), isNoteDownToUp)) {
    PlayTouchAnim(GetLanePress(p.x, 0), isNoteDownToUp);
    return;
  }
  // A press that came along with a touched note is not treated as empty.
  if (!touchedNow.empty() || !IsPressLine(p.x, p.y)) return;
  const int lane = GetLanePress(p.x, 0);
  // With no player note in view, or when the finger slid into the lane, only the animation plays
  // and the press costs nothing.
  if (!HasPlayerNoteOnScreen() || isSlide) {
    PlayTouchAnimMiss(lane, isNoteDownToUp);
    return;
  }
  // Recorded before the last two tests, so it is kept even if the press then turns out to cost
  // nothing.
  CurrentMatchRecorder()->AddPressedLane(lane);
  if (lane < 0 || lane >= static_cast<int>(defaulBoxPos.size())) return;
  // A player note that slipped past the line untouched excuses the press, which would otherwise be
  // charged as a wrong one on top of the late try.
  if (HasPassedUntouchedNote(isNoteDownToUp)) return;
  MissPressButton(lane, isNoteDownToUp);
}

bool GameController::HasPlayerNoteOnScreen() {
  bool found = false;
  // For rising notes the two lines change places, which keeps low as the smaller height in the
  // range test.
  const float low = isNoteDownToUp ? topLinePosition.y : bottomLinePosition.y;
  const float high = isNoteDownToUp ? bottomLinePosition.y : topLinePosition.y;
  ForEachInUseNote([&](const BoxBase* note, bool) {
    found = !note->isOpponent && low <= note->boxPosition.y && note->boxPosition.y <= high;
    return !found;
  });
  return found;
}

bool GameController::HasPassedUntouchedNote(bool /*isDownToUp*/) {
  bool found = false;
  ForEachInUseNote([&](BoxBase* note, bool) {
    found = !note->isOpponent && !note->isTouched && IsBoxPassTouchArea(note);
    if (!found) return true;
    const std::string message = "have box miss press " + note->ObjectName();
    // The plain log for the long-note pool, the debug logger for the others.
    const GameObjectPool* longPool = boxSquareLongPool.get();
    if (longPool && std::ranges::any_of(longPool->InUseList(),
                                        [note](const auto& o) { return o.Get() == note->GetGameObject(); }))
      engine::Log::Info(message);
    else
      DebugLogger::Log(message);
    // Ends the walk at the first such note, so one call writes at most one message.
    return false;
  });
  return found;
}

// --- Hits, misses and score -----------------------------------------------------------------------------

void GameController::TruePressButton(bool isOpponent) {
  MapData* map = mapData.Get();
  bool ownVoice = false;
  // If the stage's singer for this side has a voice that is enabled, the music's volume is left
  // alone. Otherwise the hit sets it to 1, undoing the 0 that a miss had set.
  if (map && map->HasVoicePlayer()) {
    const Character* singer = isOpponent ? map->opPlayer.Get() : map->myPlayer.Get();
    ownVoice = singer && singer->IsVoiceEnabled();
  }
  if (!isOpponent) engine::Services::Haptics().MediumImpact();
  if (!ownVoice)
    if (MusicController* music = musicController.Get())
      if (MusicPlayer* player = music->musicPlayer.Get()) player->SetVolume(true, 1);
  // Restarts the idle timer of Update, so the focus does not wander off while notes are being hit.
  timeSinceFocusChange = 0;
}

void GameController::HandleTouchSuccessNote(BoxBase* note) {
  HealthBar* bar = healthBar.Get();
  if (!note->isOpponent) {
    // Remembered so that a later wrong press, which has no note of its own, can borrow this one's
    // tag. A player's hit also gives back one point of health.
    lastHitNote = note;
    if (bar) bar->Increase(1);
    return;
  }
  const MapData* map = mapData.Get();
  if (!bar || !map || map->enemyDamage <= 0) return;
  // The drain's own reason, so a death by it plays the default sequence and not the last miss's.
  if (PreGameOverController* preGameOver = PreGameOverController::Instance.Get())
    preGameOver->gameOverReason = GameOverReason::OP_DAMAGE;
  // The stage's damage is scaled by the ratio, so 2 at a ratio of 0.5 takes 1, and the stage also
  // supplies the health that must remain.
  bar->Decrease(map->enemyDamage * dvDamageReceivedRatio, map->minHPRemainWhenEnemyDamage);
}

// Sets the moment that judging works with. A touch read later than it happened can so be judged by
// where the notes stood at the time. Call it with no value when that touch is done: until then
// heights and song time stay tied to its moment.
void GameController::SetInputTime(std::optional<double> realTime) {
  MusicController* music = musicController.Get();
  inputSongTime_ = realTime && music ? std::optional<float>(music->GetTimePlayAt(*realTime)) : std::nullopt;
  inputAgo_ = realTime ? static_cast<float>(engine::Time::State().unscaledTime - *realTime) : 0;
}

float GameController::InputSongTime() {
  if (inputSongTime_) return *inputSongTime_;
  MusicController* music = musicController.Get();
  return music ? music->GetCurrentTimePlay() : 0;
}

float GameController::NoteHeightAtInput(const BoxBase* note) {
  // The container moves boxSpeed a second of game time: back then a falling note stood higher.
  const float before = inputAgo_ * engine::Time::TimeScale();
  // For a touch 0.02 s ago at a speed of 5 and normal time scale, a falling note is taken 0.1
  // higher than it stands now and a rising one 0.1 lower.
  return note->GetTransform()->Position().y + (note->isNoteDownToUp ? -1.0f : 1.0f) * boxSpeed * before;
}

// Judges by the distance from the line at the moment of the input, early and late alike. With a
// window of 1, a note 0.6 away is GOOD; with 1.5 the PERFECT band reaches 0.75 and the same note
// is PERFECT. The narrowest band is tested first, because each wider one contains it.
JudgementState GameController::GetJudgement(const BoxBase* note) {
  const float y = NoteHeightAtInput(note);
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float window = GetJudgeWindow();
  const auto within = [&](float band) { return line - band * window <= y && y <= line + band * window; };
  if (within(0.5f)) return JudgementState::PERFECT;
  if (within(0.75f)) return JudgementState::GOOD;
  if (within(0.9f)) return JudgementState::COOL;
  return JudgementState::BAD;
}

JudgementState GameController::PlayBoxTouchedEffectText(BoxBase* note) {
  // Counted before the text is made, so the combo shown includes this hit.
  const JudgementState state = CountJudgement(note);
  TextScoreBonusEffect* text = GetTextScoreBonusEffect(note->textScoreBonusEffectPrefab.Get());
  // Negative for an early touch: song time 31.95 on a note due at 32 with no delay gives -0.05 s.
  // The delay is added because the note's place on screen was shifted by it too.
  const float offset = InputSongTime() - (note->noteStartTime + NoteDelay());
  ++textScoreBonusEffectOrder;
  if (text)
    text->PlayEffectByState(static_cast<int>(state), std::to_string(combo), TimingText(offset),
                            textScoreBonusEffectOrder);
  return state;
}

JudgementState GameController::CountJudgement(BoxBase* note) {
  const JudgementState state = GetJudgement(note);
  switch (state) {
    case JudgementState::PERFECT:
      ++perfectCount;
      break;
    case JudgementState::GOOD:
      ++goodCount;
      break;
    case JudgementState::COOL:
      ++coolCount;
      break;
    case JudgementState::BAD:
      ++badCount;
      break;
  }
  // A BAD hit carries the combo on like the others; during play it is a miss, through ApplyMiss,
  // that sets it back to 0.
  ++combo;
  playerPPSystem.UpdateMaxCombo(combo);
  MatchRecorder& match = *CurrentMatchRecorder();
  match.coolCount = coolCount;
  match.goodCount = goodCount;
  match.perfectCount = perfectCount;
  return state;
}

TextScoreBonusEffect* GameController::GetTextScoreBonusEffect(TextScoreBonusEffect* prefab) {
  GameObjectPool* pool = GetTextScoreBonusEffectPool(prefab);
  engine::GameObject* copy = pool ? pool->Get(true) : nullptr;
  return copy ? copy->GetComponent<TextScoreBonusEffect>() : nullptr;
}

int GameController::GetScoreTouchedBonus(JudgementState state) const {
  switch (state) {
    case JudgementState::PERFECT:
      // The only bonus here that depends on the combo, so it matters whether the hit has been
      // counted before this is asked.
      return PerfectBonus(combo);
    case JudgementState::GOOD:
      return SCORE_TOUCHED_GOOD;
    case JudgementState::COOL:
      return SCORE_TOUCHED_COOL;
    case JudgementState::BAD:
      return 0;
  }
  return 0;
}

void GameController::AddScore(int points) {
  // Boosted points are cut to whole ones, not rounded: 15 points at 1.5 give 22.
  if (const LuckyItemManager* lucky = LuckyItemManager::ins.Get())
    points = static_cast<int>(lucky->GetScoreBoost() * static_cast<float>(points));
  updateScore(score + points);
}

void GameController::updateScore(int value) {
  const LevelController* level = LevelController::ins.Get();
  // Bot play and practice leave the score, the recorder and the display as they were. Otherwise
  // all three are updated together, so they agree.
  if (level && (level->isBotPlay || level->IsPracticeMode())) return;
  score = value;
  CurrentMatchRecorder()->score = score;
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
}

void GameController::OnTouchedBox(BoxBase* note) {
  if (note) touchBoxEvent_.Invoke(note);
}

void GameController::MissNote(int lane, int damage, const std::string& tag) {
  // The reason is set before the damage, since that damage may be what empties the health bar.
  if (PreGameOverController* preGameOver = PreGameOverController::Instance.Get())
    preGameOver->gameOverReason = GameOverReason::MISS_NOTE;
  ApplyMiss(lane, damage, tag);
}

// The animation plays in each case; the costs follow only if no tutorial hint, ghost tap or lucky
// item excuses the press.
void GameController::MissPressButton(int lane, bool isDownToUp) {
  PlayTouchAnimMiss(lane, isDownToUp);
  const LuckyItemManager* lucky = LuckyItemManager::ins.Get();
  // While a tutorial hint holds the song the player is being taught, not judged.
  if (gameState == GameState::PAUSE_TUTORIAL || BoostItemState::isGhostTapActive ||
      (lucky && lucky->IsNotLoseHpWhenTouchWrong()))
    return;
  const BoxBase* last = lastHitNote.Get();
  // The tag of the last note hit chooses the characters that react. Before the first hit it is
  // empty.
  ApplyMiss(lane, static_cast<int>(damageReceivedWhenPressWrongNote), last ? last->Tag() : std::string());
  if (PreGameOverController* preGameOver = PreGameOverController::Instance.Get())
    preGameOver->RecordWrongPress(lane);
  // No box belongs to a wrong press, so listeners of this event have to accept null.
  missOrWrongTapBoxEvent_.Invoke(nullptr);
}

// The shared cost of a missed note and a wrong press. Protection from damage spares only the
// health: the miss still counts, the volume drops and the combo ends. The miss is counted before
// OnUpdateAccuracy, which includes it in its total.
void GameController::ApplyMiss(int lane, int damage, const std::string& tag) {
  DecreaseHP(static_cast<float>(damage), 0);
  if (MapData* map = mapData.Get())
    for (Character* character : map->GetMyPlayer(tag))
      if (character) character->MissNote(lane);
  if (MusicController* music = musicController.Get())
    if (MusicPlayer* player = music->musicPlayer.Get()) player->SetVolume(true, 0);
  ++missCount;
  CurrentMatchRecorder()->missCount = missCount;
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
  combo = 0;
  OnUpdateAccuracy();
  // Rules out the combo text for the current turn; CheckAndShowComboInTurn sets the mark again
  // when a higher turn index arrives.
  isTurnClean = false;
}

void GameController::HandleMissNote(BoxBase* /*note*/) {}

void GameController::CheckAndShowComboInTurn(BoxBase* note) {
  ComboTextEffect* comboText = comboTextEffectEachTurn.Get();
  if (GameConfig::SHOW_COMBO_IN_TURN_ENABLE == 0 || !comboText || note->isOpponent || !note->boxBaseData)
    return;
  const BoxBaseData& record = *note->boxBaseData;
  // A turn begins when the index rises, which clears the count and the marks of the turn before.
  // Five touched notes then show 5 at the one marked last, while a miss on the way stops the
  // counting until the next turn.
  if (currentTurnIndex < record.turnIndex) {
    currentTurnIndex = record.turnIndex;
    comboInTurn = 0;
    isTurnClean = true;
  } else if (!isTurnClean) {
    return;
  }
  if (!note->isTouched) return;
  ++comboInTurn;
  if (!record.isLastNoteOfTurn) return;
  comboText->ShowComboText(comboInTurn);
  if (MapData* map = mapData.Get())
    if (Character* current = map->CurrentMyPlayer()) current->PlayAnimationByName(current->animComboName);
}

// Compares song time and not real time, so a pause does not use up the protection.
bool GameController::IsUnDying() {
  MusicController* music = musicController.Get();
  return music && music->GetCurrentTimePlay() < undyingUntil;
}

void GameController::DecreaseHP(float damage, int minimumLeft) {
  const LuckyItemManager* lucky = LuckyItemManager::ins.Get();
  // Each of these protections also skips the lucky star below, since no health was lost.
  if (notDie || IsUnDying() || (lucky && lucky->IsNotLoseHpWhenMissNote())) return;
  if (HealthBar* bar = healthBar.Get()) bar->Decrease(damage, minimumLeft);
  // Every damaging miss may bring a lucky star.
  if (LuckyItemManager* manager = LuckyItemManager::ins.Get(); manager && damage > 0)
    manager->GenerateLuckyItem(LuckyItemType::DerodEded);
}

void GameController::OnUpdateHealthBar() {
  // Stage: its health handlers follow the health as a fraction of the maximum.
  const HealthBar* bar = healthBar.Get();
  if (const MapData* map = mapData.Get(); map && bar && bar->MAX_HEALTH > 0)
    map->OnGameHealthChange(bar->currentHealth / bar->MAX_HEALTH);
}

bool GameController::IsOpNoteSameWithPlayer() {
  return false;
}

// --- Accuracy and rating --------------------------------------------------------------------------------

float GameController::MusicLength() const {
  const MusicController* music = musicController.Get();
  MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr;
  return player ? player->GetLength() : 0;
}

MapData* GameController::StageMap() const {
  return mapData.Get();
}

BPMTick* GameController::SongClock() const {
  return musicController.Get();
}

// An empty result tells the caller that there is no usable bar, which a fraction of 0 would
// confuse with no health left.
std::optional<float> GameController::HealthFraction() const {
  const HealthBar* bar = healthBar.Get();
  if (!bar || bar->MAX_HEALTH <= 0) return std::nullopt;
  return bar->currentHealth / bar->MAX_HEALTH;
}

void GameController::RefreshHealthBar() {
  if (HealthBar* bar = healthBar.Get()) bar->UpdateBar(0);
}

// Hits weigh 1, 0.75, 0.5 and 0.25 from PERFECT to BAD, and a miss weighs nothing. Six perfect,
// two good, one cool and one bad make 8.25 of 10, so 82.5. The result is cut to two decimals: two
// perfect and one miss give 66.66. Before the first note it is 100, which also avoids dividing by
// zero.
float GameController::GetAccuracy() const {
  const float total = static_cast<float>(perfectCount + goodCount + coolCount + badCount + missCount);
  if (total == 0) return 100;
  const float weighted = ((0.75f * static_cast<float>(goodCount) + static_cast<float>(perfectCount)) +
                          0.5f * static_cast<float>(coolCount)) +
                         0.25f * static_cast<float>(badCount);
  return static_cast<float>(static_cast<int>(weighted / total * 10000.0f)) / 100.0f;
}

void GameController::OnUpdateAccuracy() {
  const float accuracy = GetAccuracy();
  const MapData* map = mapData.Get();
  if (!map) return;
  for (const engine::Ref<GameAccuracyHandler>& ref : map->listGameAccuracyChangeHandlers)
    if (GameAccuracyHandler* handler = ref.Get(); handler && handler->GetGameObject()->ActiveInHierarchy())
      handler->OnGameValueChange(accuracy);
}

// Turns accuracy and the share of perfect hits into a rank from 1 to 99, lower being better. An
// accuracy of 80 with half of the passed notes perfect gives 200 - 160 - 25 = 15. A flawless play
// comes to -50 and is held at 1.
int GameController::GetTopPercent() const {
  const float accuracy = GetAccuracy();
  float perfectShare = 0;
  if (passedPlayerNoteCount != 0)
    perfectShare =
        static_cast<float>(static_cast<int>(static_cast<float>(perfectCount) /
                                            static_cast<float>(passedPlayerNoteCount) * 10000.0f)) /
        100.0f * 0.5f;
  const float t = 200.0f - (accuracy + accuracy) - perfectShare;
  // Tested before the cast, because converting a value that is not finite to int is undefined.
  if (!std::isfinite(t)) return 1;
  return std::clamp(static_cast<int>(t), 1, 99);
}

// Checks from the worst result to the best, and the first match decides. Ten misses give "Clear"
// and nine give "SDCB"; with no miss, a single COOL or BAD already makes it "FC". The question
// mark stands for a play with nothing judged yet.
std::string GameController::GetRatingFC() const {
  if (missCount >= 10) return "Clear";
  if (missCount >= 1) return "SDCB";
  if (coolCount > 0 || badCount > 0) return "FC";
  if (goodCount > 0) return "GFC";
  if (perfectCount > 0) return "SFC";
  return "?";
}

}  // namespace tapline
