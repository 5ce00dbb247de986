/*
 * Runs a table of disks on which songs are played one after another and the food they leave
 * restores health. initGame deals a song to the disks; a tap goes through OpenDisk, the map
 * download and an ad to LoadGameCor, which builds the stage and starts the music.
 * GoToWinResultScreen then shows the food, removes the stage and deals that disk its next song,
 * and a further tap eats the food and puts the lid back. currentDisk marks the disk whose song is
 * loading or playing and keeps the others shut meanwhile. Health is carried from song to song.
 */
#include "game/modes/food/food_game_controller.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/render/camera.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/scene_names.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/player_health2.h"
#include "game/stage/character.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {
namespace {

std::string ColorText(engine::Color c) {
  using engine::NumberFormat;
  return "RGBA(" + NumberFormat::ToString(c.r) + ", " + NumberFormat::ToString(c.g) + ", " +
         NumberFormat::ToString(c.b) + ", " + NumberFormat::ToString(c.a) + ")";
}

}  // namespace

void FoodGameController::Describe(engine::TypeBuilder<FoodGameController>& type) {
  type.Inherit<GameController>()
      .Field("boxSquarePrefabDefault", &FoodGameController::boxSquarePrefabDefault)
      .Field("boxSquareLongPrefabDefault", &FoodGameController::boxSquareLongPrefabDefault)
      .Field("disks", &FoodGameController::disks)
      .Field("defaultPlayer", &FoodGameController::defaultPlayer)
      .Field("videoPlayerEat", &FoodGameController::videoPlayerEat)
      .Field("videoPlayerEnter", &FoodGameController::videoPlayerEnter)
      .Field("videoPlayerEndGame", &FoodGameController::videoPlayerEndGame)
      .Field("listFoodDefault", &FoodGameController::listFoodDefault)
      .Field("dealCount", &FoodGameController::dealCount);
}

// --- Start of the scene --------------------------------------------------------------------------------

void FoodGameController::Start() {
  GameController::Start();
  // The table is dealt even when the catalogue names no current song.
  if (!boxSquarePool) {
    // The note pool is made in initGame, so its absence here means the base Start did not get that
    // far.
    Song none;
    initGame(none, std::string(), false);
  }
}

void FoodGameController::initGame(Song& song, const std::string& /*chartText*/, bool /*reload*/) {
  LevelController* level = LevelController::ins.Get();
  // A table is one game: its score and revivals start afresh, whatever the last mode left.
  if (level) {
    level->currentScore = 0;
    level->numRevival = 0;
  }
  const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::easy;
  SetCurrentMatchRecorder(CreateMatchRecorder(song.id, song.week, song.weekId, difficulty));
  songID = song.id;
  boxSquarePool = MakeNotePool();
  boxSquareLongPool = MakeNotePool();
  LoadConfig();
  // The table is laid out for the fitted screen before the first song.
  FitCamerasToScreen();
  RandomDisks();
  // EatFood counts the plates eaten in this total, so it starts from zero with the table.
  DataTransaction::Instance()->totalDisk = 0;
  SceneLoading::EndIfShowing();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
  // The handle is kept so that SkipAnimation can stop the sequence midway.
  startAnimationRoutine = StartCoroutine(RunStartAnimationsCor());
}

engine::Routine FoodGameController::RunStartAnimationsCor() {
  if (GameUI* ui = gameUI.Get()) ui->StartAnimation();
  // The callback holds a reference it checks when called, not a bare pointer, so a call that comes
  // after the controller is gone does nothing.
  onStartAnimationDone = [self = engine::Ref<FoodGameController>(this)] {
    if (FoodGameController* live = self.Get()) live->FinishEndAnimations();
  };
  Rearm(videoPlayerEnter.Get());
  co_yield PlayInGameAnimationCor(videoPlayerEnter);
  ReadyToStart();
  if (GameUI* ui = gameUI.Get()) ui->HideSkipButton();
}

// Handles the skip itself only while the entrance clip is showing; at other times the base class
// decides. isStartAnimationDone drops to false again while food is eaten, so the clip's own active
// flag is tested too.
void FoodGameController::SkipAnimation() {
  engine::GameObject* intro = videoPlayerEnter.Get();
  if (!intro || !intro->ActiveSelf() || isStartAnimationDone) {
    GameController::SkipAnimation();
    return;
  }
  // The coroutine has to stop first: left running, it would go on to call ReadyToStart a second
  // time after its clip.
  if (startAnimationRoutine) StopCoroutine(startAnimationRoutine);
  intro->SetActive(false);
  if (GameUI* ui = gameUI.Get()) ui->HideSkipButton();
  ReadyToStart();
}

// Clears the played mark of a clip that is used more than once, such as the eating clip, and adds
// the control to a clip that lacks one.
void FoodGameController::Rearm(engine::GameObject* clip) {
  if (!clip) return;
  InGameAnimationControl* control = clip->GetComponent<InGameAnimationControl>();
  if (!control) control = clip->AddComponent<InGameAnimationControl>();
  control->isPlayed = false;
}

// --- Dealing ---------------------------------------------------------------------------------------------

std::vector<SongPtr> FoodGameController::DealableSongs() {
  const LevelController* level = LevelController::ins.Get();
  const SongData* catalogue = level ? level->GetSongData() : nullptr;
  // This is the function's own vector, so the erase below leaves the catalogue's list whole.
  std::vector<SongPtr> songs = catalogue ? catalogue->listSongOffline() : std::vector<SongPtr>{};
  // A disk plays a chart: a loop-mixing song has none.
  std::erase_if(songs, [](const SongPtr& song) { return !song->PlaysChart(); });
  return songs;
}

// Starts from a full pool, and TakeRandomSong removes what it draws, so a pool entry is not dealt
// twice until the pool has run dry and been refilled.
void FoodGameController::RandomDisks() {
  songPool = DealableSongs();
  for (const engine::Ref<Disk>& disk : disks)
    if (Disk* live = disk.Get()) DealDisk(*live);
}

void FoodGameController::DealDisk(Disk& disk) {
  // When there is nothing to deal, the disk keeps the song it had; if that has an empty id,
  // OpenDisk refuses the tap.
  TakeRandomSong(disk);
  // The difficulty is the game's, not the disk's: a song plays at the one the latest deal set.
  if (LevelController* level = LevelController::ins.Get())
    level->gameDifficultMode = static_cast<DifficultMode>(dealCount % 3);
  // Counting from 0, successive deals set modes 0, 1, 2, 0, so a table of four disks is left at
  // mode 0 after the first round. The count moves on even when there is no level controller.
  ++dealCount;
  disk.onClick = [self = engine::Ref<FoodGameController>(this)](Disk* tapped) {
    if (FoodGameController* live = self.Get()) live->OnDiskClicked(tapped);
  };
}

SongPtr FoodGameController::TakeRandomSong(Disk& disk) {
  // Refilling here lets the table go on for as long as one song can be dealt.
  if (songPool.empty()) songPool = DealableSongs();
  if (songPool.empty()) {
    engine::Log::Error("Food table: no song of the build or downloaded to deal");
    return nullptr;
  }
  const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(songPool.size())));
  SongPtr song = songPool[index];
  songPool.erase(songPool.begin() + static_cast<std::ptrdiff_t>(index));
  disk.song = Song::Copy(*song);
  return song;
}

// --- Tapping a disk --------------------------------------------------------------------------------------

void FoodGameController::OnDiskClicked(Disk* disk) {
  // The flag is false until the entrance is over and again from EatFood to the end of its clip, so
  // taps in those stretches are dropped.
  if (!disk || !isStartAnimationDone) return;
  // Food can be eaten only between songs. During play or pause a tap on a filled disk falls
  // through to OpenDisk, where canOpen turns it down because the food still shows.
  if (disk->hasFood() && gameState != GameState::PLAYING && gameState != GameState::PAUSE)
    EatFood(*disk);
  else
    OpenDisk(*disk);
}

void FoodGameController::OpenDisk(Disk& disk) {
  if (currentDisk || !disk.canOpen() || disk.song.id.empty()) return;
  // Taken before the download and the ad, which may last many frames: a second tap in that time
  // meets the guard above and starts no second load.
  currentDisk = &disk;
  disk.OpenAnim();
  // A copy, because the callbacks below run after this call has returned, when the disk may be
  // gone or hold another song.
  const Song song = disk.song;
  StartCoroutine(EnsureSongMapCor(song, [self = engine::Ref<FoodGameController>(this), song] {
    const auto load = [self, song] {
      if (FoodGameController* live = self.Get()) live->StartCoroutine(live->LoadGameCor(song));
    };
    // The first callback loads just when it is told that no ad was shown and leaves the other case
    // to the second callback. Loading from both regardless could start LoadGameCor twice for one
    // tap.
    AdsManager::Instance()->ShowAdsAndLoading(
        true,
        [load](bool shown) {
          if (!shown) load();
        },
        load);
  }));
}

// Runs `then` once the song's map is at hand: at once for a song in the build, otherwise after a
// download behind the loading screen. The parameters are taken by value because the routine is
// suspended while it waits, and references could outlive what they point to.
engine::Routine FoodGameController::EnsureSongMapCor(Song song, std::function<void()> then) {
  if (song.isIncludeInBuild) {
    then();
    co_return;
  }
  SceneLoading* loading = SceneLoading::Instance();
  if (loading) loading->StartLoading();
  co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, false, nullptr);
  // Success is judged by whether the map is loaded now, since the wait itself hands back no
  // result.
  if (AssetDeliveryDownload::Instance()->IsLoaded(song)) {
    then();
  } else {
    // The table goes on without that song: the popup's OK only closes it.
    GiveBackTable();
    DownloadSongFailPopup(song, [] {});
  }
  SceneLoading::EndIfShowing();
}

// Undoes OpenDisk after a failed load: the lid goes back on and the table is free for another tap.
// The disk's song is left in place, so the same disk can be tried again.
void FoodGameController::GiveBackTable() {
  if (Disk* disk = currentDisk.Get()) disk->Close();
  currentDisk.Reset();
}

// --- Loading a song --------------------------------------------------------------------------------------

engine::Routine FoodGameController::LoadGameCor(Song song) {
  // Stays false until the last line of the routine, so a load that gives up on the way never
  // counts as loaded.
  isLevelLoaded = false;
  // The first song of the scene starts from the mode's own health.
  const bool firstSong = !healthPrepared_;
  // A stage still present from an earlier song must stop ticking before its reference is replaced
  // below.
  if (MapData* earlier = mapData.Get()) RemoveTick(earlier);

  if (engine::GameObject* holder = background.Get()) {
    engine::GameObject* prefab = AssetDeliveryDownload::Instance()->GetMap(song);
    if (!prefab || !prefab->GetComponent<MapData>()) {
      HandleMapNotFound(song);
      GiveBackTable();
      co_return;
    }
    engine::GameObject* stage = engine::Instantiate(prefab);
    mapData = stage->GetComponent<MapData>();
    TakeBuiltInSongParts(song, *mapData);
    // Has to run while currentDisk is set, since this is where the disk receives the food it will
    // show after the song.
    OnMapDataLoaded(mapData.Get());
    engine::Transform* placed = stage->GetTransform();
    // The prefab's own placement is read before the change of parent and written back after it, so
    // it holds relative to the background. A prefab scale of 1 becomes 0.5 here, and 0.375 once
    // LoadOPPlayer has applied its 0.75.
    const engine::Vector3 position = placed->LocalPosition();
    const engine::Quaternion rotation = placed->LocalRotation();
    const engine::Vector3 scale = placed->LocalScale() * 0.5f;
    placed->SetParent(holder->GetTransform(), false);
    placed->SetLocalPosition(position);
    placed->SetLocalRotation(rotation);
    placed->SetLocalScale(scale);
    // Only the stage's characters and its play data are wanted: its scenery never shows in this mode.
    stage->SetActive(false);
  }
  if (!mapData) co_return;

  MusicController* music = musicController.Get();
  if (!music) {
    DebugLogger::LogError("The food table has no song clock");
    co_return;
  }
  music->Init(song, this);
  if (!music->IsChartLoaded()) {
    GiveBackTable();
    co_return;
  }
  // A chart with no usable tempo counts as 120, which also keeps the division below from dividing
  // by zero.
  const float bpm = static_cast<float>(music->bpm > 0 ? music->bpm : 120);
  // Turns a number of beats into seconds: at 120 beats a minute, 8 beats take 4 seconds.
  idleFocusSwitchTime = static_cast<float>(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER) * 60 / bpm;
  DebugLogger::Log(" time change focus num " + std::to_string(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER) +
                   " + bpm " + std::to_string(music->bpm) + " ");

  co_yield LoadMyPlayer(mapData);
  co_yield LoadSkPlayer({});
  co_yield LoadOPPlayer(mapData);
  if (LevelController* level = LevelController::ins.Get()) level->isSwapCharacter = false;
  co_yield LoadNoteThemeCor();
  co_yield LoadTouchEffectCor();
  // Frames can pass at the waits above and the stage may be destroyed meanwhile, so the pointer is
  // fetched again after waiting, here and after the health bar.
  MapData* map = mapData.Get();
  if (!map) co_return;
  AddTick(map);
  co_yield LoadHealthBarCor(mapData);
  map = mapData.Get();
  if (!map) co_return;

  LoadCustomCharacterHealthBar(map->myPlayer.Get(), map->opPlayer.Get());
  HealthBar* bar = healthBar.Get();
  if (bar) {
    // If the bar is the one from an earlier song, its old listener would otherwise remain and one
    // death would call PreGameOver twice.
    bar->onDie.RemoveAllListeners();
    bar->onDie.AddListener([self = engine::Ref<GameController>(this)] {
      if (GameController* live = self.Get()) live->PreGameOver();
    });
  }
  SetupTimeBar();
  HookUpStageEvents();
  // The screen was fitted when the table was laid; each song starts its play afresh.
  ResetPlay();
  ComputeDistanceMoving();
  resetSpeed();
  RefreshTapAreaPositionY();
  PrewarmPools();
  // The audio last, so that the excerpt's skip lands on a play already reset.
  music->LoadMusic(song);
  ReadyToStart();
  if (LevelController* level = LevelController::ins.Get()) {
    level->mapPreload = nullptr;
    level->mapPreloadId.clear();
  }
  const LevelController* level = LevelController::ins.Get();
  // Must come before the health block: it sets the maxHealth that is passed to the bar's Reset.
  ApplyDifficultyConfig(level ? static_cast<int>(level->gameDifficultMode) : 0);
  if (bar) {
    if (firstSong) {
      map->maxHealth = -1;
      bar->Reset(map, maxHealth);
      // The first song opens at half of the general maximum times the boost: with a maximum of
      // 100, a multiplier of 1 gives 50 and 1.5 gives 75. It is written after Reset so that Reset
      // cannot replace it.
      bar->currentHealth =
          BoostItemState::GetHealthMultiplier() * static_cast<float>(GameConfig::MAX_HEALTH) * 0.5f;
      bar->MAX_HEALTH = maxHealth;
      // Set only once the bar has really been prepared, so if the first load fails earlier, the
      // next one is still treated as the first.
      healthPrepared_ = true;
    } else {
      // Saved around Reset, so that damage taken and food eaten carry over into the next song.
      const float kept = bar->currentHealth;
      bar->Reset(map, maxHealth);
      bar->currentHealth = kept;
    }
    bar->UpdateBar(0);
  }
  if (GameUI* ui = gameUI.Get()) {
    ui->UpdateScoreInfo();
    // The end of the last song hid it.
    ui->SetPauseButtonShown(true);
  }
  isLevelLoaded = true;
}

void FoodGameController::OnMapDataLoaded(MapData* stage) {
  if (!stage) return;
  // The stage's own food comes first; the default list is consulted only when it has none.
  if (!stage->food) stage->food = GetFood(listFoodDefault, *stage);
  if (Disk* disk = currentDisk.Get()) disk->food = stage->food;
  if (Food* food = stage->food.Get())
    food->health = GetFoodHealth();
  else
    engine::Log::Error("Food table: the stage of " + stage->GetGameObject()->Name() +
                       " gives no food (no opponent, or no food of its own or by default)");
  // Kept apart from the stage, because RemoveStage has destroyed that by the time the food is
  // eaten.
  lastStageFood_ = stage->food;
  // No end sequence, no start sequence; losing plays the end-game clip alone.
  stage->listLoseAnimation.clear();
  if (videoPlayerEndGame) stage->listLoseAnimation.push_back(videoPlayerEndGame);
  stage->listEndAnimation.clear();
  stage->listStartAnimation.clear();
  stage->enemyDamage = 0;
  stage->hpReduceWhenPressWrong = 1;
}

// The healing grows with difficulty and with the whole part of the speed rate: difficulty 2, a
// base of 5 and a speed of 1.8 give 2 + 5 + 1 = 8.
int FoodGameController::GetFoodHealth() const {
  const LevelController* level = LevelController::ins.Get();
  const int difficulty = level ? static_cast<int>(level->gameDifficultMode) : 0;
  return difficulty + GameConfig::DEFAULT_HEALTH_INCREASE_FOOD + static_cast<int>(std::trunc(GetSpeedRate()));
}

// The scene's own player takes the place of whatever player the stage names, which is why
// RemoveStage lets go of it before destroying the stage.
engine::Routine FoodGameController::LoadMyPlayer(engine::Ref<MapData> /*tMapCharacter*/) {
  if (MapData* stage = mapData.Get()) stage->myPlayer = defaultPlayer;
  co_yield engine::Wait::NextFrame();
}

engine::Routine FoodGameController::LoadOPPlayer(engine::Ref<MapData> /*tMapCharacter*/) {
  MapData* stage = mapData.Get();
  Character* opponent = stage ? stage->opPlayer.Get() : nullptr;
  if (stage) stage->GetTransform()->SetLocalScale(stage->GetTransform()->LocalScale() * 0.75f);
  const Character* player = defaultPlayer.Get();
  if (opponent && player) {
    // LoadGameCor has switched the stage object off, so the opponent is moved out beside the
    // player in order to show. From here on destroying the stage no longer takes the opponent with
    // it, and RemoveStage does that separately.
    opponent->GetTransform()->SetParent(player->GetTransform()->Parent(), true);
    opponent->GetGameObject()->SetActive(true);
    GameObjectExtensions::SetLayerRecursively(opponent->GetGameObject(), "Map");
    opponent->SetSortingOrder(kOpponentSortingOrder);
    if (const Disk* disk = currentDisk.Get())
      opponent->SetPosition(disk->GetTransform()->Position() + engine::Vector3(0, -kOpponentBelowDisk, 0));
  }
  co_yield engine::Wait::NextFrame();
}

engine::Routine FoodGameController::LoadNoteThemeCor() {
  if (engine::Transform* earlier = tTapArea.Get()) {
    // The last song's tap area is taken off the music controller before it is destroyed, so that
    // the controller is not left holding a dead object.
    if (MusicController* music = musicController.Get()) music->Remove(earlier->GetGameObject());
    engine::Destroy(earlier->GetGameObject());
  }
  tTapArea = nullptr;
  co_yield GameController::LoadNoteThemeCor();
  // The scene's own note prefabs fill in only where the theme load left none.
  if (!boxSquarePrefab) boxSquarePrefab = boxSquarePrefabDefault;
  if (!boxSquareLongPrefab) boxSquareLongPrefab = boxSquareLongPrefabDefault;
}

// The base goes first because the two values below are meant to replace whatever it sets for the
// difficulty.
void FoodGameController::ApplyDifficultyConfig(int difficulty) {
  GameController::ApplyDifficultyConfig(difficulty);
  dvDamageReceivedRatio = 0;
  maxHealth = static_cast<float>(GameConfig::MAX_HEALTH_FOOD_SONG);
}

// --- Play --------------------------------------------------------------------------------------------------

JudgementState FoodGameController::PlayBoxTouchedEffectText(BoxBase* note) {
  return CountJudgement(note);
}

void FoodGameController::ResumeGame() {
  const Disk* disk = currentDisk.Get();
  // With no song running, or with its food already showing, there is nothing to resume. The state
  // becomes PREPARING instead, since OnDiskClicked refuses to let food be eaten while the state is
  // PAUSE or PLAYING.
  if (!disk || disk->hasFood()) {
    gameState = GameState::PREPARING;
    canTouchedNote = true;
    return;
  }
  GameController::ResumeGame();
}

// --- End of a song
// -------------------------------------------------------------------------------------------

void FoodGameController::GoToWinResultScreen() {
  Disk* disk = currentDisk.Get();
  // Shown before the stage is removed and the next song dealt; dealing changes the disk's song but
  // not its food, so the plate keeps what this song earned.
  if (disk) disk->ShowFood();
  ClearNotePools(false);
  RemoveStage();
  // Leaving PLAYING is what allows the next tap on this disk to eat the food.
  gameState = GameState::PREPARING;
  isGameStarted = false;
  if (MusicController* music = musicController.Get()) {
    music->SetTimePlayMusic(0);
    music->Dispose();
  }
  // The next song is already on the plate under the food, but canOpen stays false until the food
  // has been eaten.
  if (disk) DealDisk(*disk);
  currentDisk.Reset();
  if (GameUI* ui = gameUI.Get()) ui->SetPauseButtonShown(false);
  // Hidden here and not destroyed; LoadNoteThemeCor removes it when the next song loads.
  if (engine::Transform* tap = tTapArea.Get()) tap->GetGameObject()->SetActive(false);
}

void FoodGameController::RemoveStage() {
  MapData* stage = mapData.Get();
  if (!stage) return;
  RemoveTick(stage);
  if (Character* opponent = stage->opPlayer.Get()) engine::Destroy(opponent->GetGameObject());
  // The player is the scene's: it stays when the stage goes.
  stage->myPlayer.Reset();
  engine::Destroy(stage->GetGameObject());
}

// --- Eating ----------------------------------------------------------------------------------------------

void FoodGameController::EatFood(Disk& disk) {
  DebugLogger::Log("OnEatFood");
  // Shuts out taps while the food travels and the clip plays; PlayEatVideoCor opens them again at
  // its end.
  isStartAnimationDone = false;
  ++DataTransaction::Instance()->totalDisk;
  engine::SpriteRenderer* picture = disk.sprFood.Get();
  const Character* player = defaultPlayer.Get();
  const engine::Ref<Disk> eaten(&disk);
  // The end of eating, shared by the animated path and the direct one. Both the controller and the
  // plate are held by reference and checked, as either may be gone when the movement finishes.
  const auto eat = [self = engine::Ref<FoodGameController>(this), eaten] {
    FoodGameController* live = self.Get();
    if (!live) return;
    if (Disk* plate = eaten.Get()) plate->Close();
    // The food of the stage loaded last, which is this disk's own only when it was the last song played.
    const Food* food = live->lastStageFood_.Get();
    // Eating may take health past the maximum.
    if (HealthBar* bar = live->healthBar.Get(); bar && food) {
      bar->currentHealth += static_cast<float>(food->health);
      bar->UpdateBar(0);
    }
    live->StartCoroutine(live->PlayEatVideoCor());
  };
  // Without a picture or a player there is no movement to show, but the health is still given and
  // the clip still played.
  if (!picture || !player) {
    eat();
    return;
  }
  const engine::Vector3 mouth = player->GetTopPosition() + engine::Vector3(0, -kFoodBelowPlayerTop, 0);
  engine::Tweens::Move(picture->GetTransform(), mouth, kEatSeconds).OnComplete(eat);
}

engine::Routine FoodGameController::PlayEatVideoCor() {
  AudioManager2::Instance()->PauseBGM();
  Character* player = defaultPlayer.Get();
  // The player is hidden only when there is a clip to take its place; otherwise the figure would
  // vanish for nothing.
  const bool hasClip = static_cast<bool>(videoPlayerEat);
  if (player && hasClip) player->GetGameObject()->SetActive(false);
  Rearm(videoPlayerEat.Get());
  co_yield PlayInGameAnimationCor(videoPlayerEat);
  if (Character* live = defaultPlayer.Get()) live->GetGameObject()->SetActive(true);
  isStartAnimationDone = true;
}

// --- Losing and reviving -----------------------------------------------------------------------------------

void FoodGameController::ShowGameOver() {
  CheckAndShowRevivalPopup();
}

void FoodGameController::Revival(bool halfHealth) {
  if (LevelController* level = LevelController::ins.Get()) ++level->numRevival;
  // Health is restored before the rewind below, so play does not restart on an empty bar.
  if (HealthBar* bar = healthBar.Get())
    bar->SetPlayerHealth(halfHealth ? kFreeRevivalHealth : kPaidRevivalHealth);
  if (PlayerHealth2* counter = PlayerHealth2::ins.Get()) counter->RecoverFull();
  if (GameUI* ui = gameUI.Get()) ui->SetPauseButtonShown(true);
  // Back by the rollback and on half a second later; no invulnerability follows (IsUnDying).
  RewindAndRestart(&GameController::RestartAfterRevival);
  // OnMapDataLoaded made this clip the losing animation, and its played mark is cleared so that a
  // later loss can show it again.
  Rearm(videoPlayerEndGame.Get());
}

void FoodGameController::GoToResultScreen(GameResultType /*result*/) {
  // However the table ends, it is recorded as won.
  RecordOutcome(GameResultType::WIN);
  LoadScene(SceneNames::SCENE_FOOD_GAME_RESULT);
}

engine::Routine FoodGameController::ReturnToMenuCor() {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  LeaveThroughInterstitial(SceneNames::SCENE_MODE_SELECT());
}

void FoodGameController::DebugNextGame(int index) {
  gameState = GameState::PRE_GAME_OVER;
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetSongByIndex(index) : nullptr;
  if (!song) return;
  // The first covered disk gets the chosen song and is then tapped like any other, so the usual
  // guards hold: nothing opens while another disk is current or before the entrance is over.
  for (const engine::Ref<Disk>& entry : disks)
    if (Disk* disk = entry.Get(); disk && !disk->isOpen()) {
      disk->song = Song::Copy(*song);
      OnDiskClicked(disk);
      return;
    }
}

// --- Choosing the food -------------------------------------------------------------------------------------

Food* FoodGameController::GetFood(const std::vector<engine::Ref<Food>>& foods, const MapData& stage) {
  // An opponent with its own health bar colour gets the food of the nearest colour, any other
  // opponent a random one. No opponent or an empty list gives none.
  const Character* opponent = stage.opPlayer.Get();
  if (!opponent || foods.empty()) return nullptr;
  if (!opponent->isCustomHealthBarColor)
    return foods[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(foods.size())))].Get();
  // Filled in step with the foods, one colour for each entry even where the food is missing, so
  // that the index found below also fits the food list.
  std::vector<engine::Color> colors;
  colors.reserve(foods.size());
  // A missing food can never be the closest.
  constexpr float kNever = std::numeric_limits<float>::infinity();
  for (const engine::Ref<Food>& food : foods)
    colors.push_back(food ? food->color : engine::Color(kNever, kNever, kNever, 1));
  const int index = FindClosestColorIndex(colors, opponent->healthBarColor);
  return index < 0 ? nullptr : foods[static_cast<size_t>(index)].Get();
}

// For a target of (1, 0, 0), the colours (0.9, 0, 0) and (0, 1, 0) lie about 0.1 and 1.41 away, so
// index 0 wins. An empty list, or one with no finite distance, gives -1.
int FoodGameController::FindClosestColorIndex(const std::vector<engine::Color>& colors,
                                              engine::Color target) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < colors.size(); ++i)
    // Strictly closer only: ties go to the earlier colour, and a colour with no distance (NaN) never wins.
    if (const float distance = ColorDistance(colors[i], target); distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  DebugLogger::Log("ClosestColor " + std::to_string(colors.size()) + " target " + ColorText(target) +
                   " colordiff " + engine::NumberFormat::ToString(bestDistance));
  return best;
}

// Straight-line distance over red, green and blue; alpha plays no part.
float FoodGameController::ColorDistance(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return std::sqrt(r * r + g * g + bl * bl);
}

}  // namespace tapline
