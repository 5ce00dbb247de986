// The gameplay controller's song start: configuration, the load routine, the countdown and the lead-in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/ads/banner_area.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/audio_output_checker.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/events/data_event_handler.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/ranking/player_info_controller.h"
#include "game/stage/all_mod_loader.h"
#include "game/stage/built_in_stage_music.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"
#include "game/storage/player_selection_storage.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

constexpr float kIntroZoom = 1.4f;
// Two and a half beats, in beat-minutes.
constexpr float kIntroZoomBeats = 150;
constexpr float kTestStageVideoY = -3.5f;

// Starts the song's music `seconds` of game time after a sound asked for now can first be heard, on the
// mixer's clock, so that no frame moves it; that instant, real seconds on the frame clock. A frozen clock
// counts real seconds and leaves the start to PlayMusic.
double ScheduleMusicStart(MusicController* music, float seconds) {
  const engine::TimeState& clock = engine::Time::State();
  const bool running = clock.timeScale > 0;
  const double heardAt = engine::AudioSystem::Current().ScheduleHorizon(clock.unscaledDeltaTime) +
                         seconds / (running ? clock.timeScale : 1);
  if (MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr; player && running)
    player->PlayScheduled(heardAt);
  return heardAt;
}

bool IsCustomFeatureOn(int feature) {
  return GameConfig::CUSTOM_MAP_OR_SONG_ENABLE == GameConfig::ENABLE_ALL ||
         GameConfig::CUSTOM_MAP_OR_SONG_ENABLE == feature;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A stage's play data (music, charts, vocal data and note mapping) goes with its song onto another stage.
void CopySongData(const MapData& from, MapData& to) {
  to.musicInst = from.musicInst;
  to.musicVoice = from.musicVoice;
  to.ownedClips = from.ownedClips;
  to.noteDatas = from.noteDatas;
  to.voiceData = from.voiceData;
  to.noteMappingData = from.noteMappingData;
}

// The dialogue boxes of the stage's end sequence read the song's closing text, "maps/<song id>DialogueEnd"; a
// song without one (only a week's last song has one) leaves them out of the sequence.
void TakeClosingDialogue(const Song& song, MapData& map) {
  const std::string textId = song.id + "DialogueEnd";
  const bool hasText = static_cast<bool>(engine::Resources::Load<engine::TextAsset>("maps/" + textId));
  std::erase_if(map.listEndAnimation, [&](const engine::Ref<engine::GameObject>& entry) {
    Dialog* dialog = entry ? entry->GetComponent<Dialog>() : nullptr;
    if (dialog && hasText) dialog->dialogTextId = textId;
    return dialog && !hasText;
  });
}

void ShowDownloadFailedToast() {
  const std::string text = TextTranslator::Instance()->GetCurrentLanguageText("text_3006", "Download failed");
  if (engine::Status shown = ToastManager::Instance()->showToast(text); !shown)
    engine::Log::Error("Download-failed toast not shown: " + shown.ErrorMessage());
}

// The stage of another song, once its download has been checked; null (logged) when it cannot be had.
engine::GameObject* StageTemplateOf(const Song* song, const std::string& id) {
  engine::GameObject* prefab = song ? AssetDeliveryDownload::Instance()->GetMap(*song) : nullptr;
  if (!prefab || !prefab->GetComponent<MapData>()) {
    DebugLogger::LogError("Stage of custom item " + id + " cannot be had");
    return nullptr;
  }
  return prefab;
}

}  // namespace

// A stage of the build carries no music of its own: the song's built-in tracks are decoded into it.
// A song of the build brings its music, its chart's in-song events and its closing dialogue to the stage it
// plays on: the stage's event handler answers the cues the chart's event list calls.
void GameController::TakeBuiltInSongParts(const Song& song, MapData& map) {
  if (!song.isIncludeInBuild) return;
  const engine::Resources::HolderScope held(LevelData::kSongTextsHolder);
  if (!map.musicInst) BuiltInStageMusic::Load(song, map);
  if (song.IsImported()) return;
  if (auto* events = map.GetGameObject()->GetComponent<DataEventHandler>())
    events->eventJsonV2 = engine::Resources::Load<engine::TextAsset>("Level/" + song.GetFileIdOrId());
  TakeClosingDialogue(song, map);
}

void GameController::LogLoadTime(const std::string& text) {
  const LevelController* level = LevelController::ins.Get();
  const float since =
      static_cast<float>(engine::Time::RealtimeSinceStartup()) - (level ? level->timeStartLoadGame : 0.0f);
  DebugLogger::Log(text + engine::NumberFormat::ToString(since));
}

void GameController::initGame(Song& song, const std::string& /*chartText*/, bool /*reload*/) {
  const LevelController* level = LevelController::ins.Get();
  const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::easy;
  SetCurrentMatchRecorder(CreateMatchRecorder(song.id, song.week, song.weekId, difficulty));
  songID = song.id;
  isDataSwap = song.isDataSwap;
  boxSquarePool = MakeNotePool();
  boxSquareLongPool = MakeNotePool();
  // A part of the song, the player's own music over its chart or a song imported from a beatmap: no score
  // of a catalogue song.
  isCustomSong =
      song.IsImported() ||
      (level && (level->startTimeCustom > 0 || level->endTimeCustom > 0 || level->customAudioClip));
  DataTransaction::Instance()->hasCustomSong = isCustomSong;
  LoadConfig();
  StartCoroutine(LoadGameCor(song));
  PlayerInfoController::CountTimePlaySong(song.id);
  AddTutorialController(song);
}

void GameController::LoadConfig() {
  LoadTapAreaPositionConfig();
  baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
  LoadNoteTimeDelayConfig();
}

void GameController::LoadNoteTimeDelayConfig() {
  std::string output;
  if (GameConfig::ADJUST_LATENCY_ENABLE >= 1) {
    const bool bluetooth = AudioOutputChecker::IsBluetoothOutputConnected();
    DebugLogger::Log(std::string("isConnectedBluetooth : ") + (bluetooth ? "True" : "False"));
    if (bluetooth) output = "bluetooth";
  }
  noteTimeDelay = SettingsStore::GetTimeNoteDelay(output);
}

void GameController::PlaceStage(engine::GameObject& stage) {
  engine::Transform* placed = stage.GetTransform();
  const engine::Vector3 scale = placed->LocalScale();
  const engine::Vector3 position = placed->LocalPosition();
  const engine::Quaternion rotation = placed->LocalRotation();
  if (engine::GameObject* parent = background.Get()) placed->SetParent(parent->GetTransform(), false);
  placed->SetLocalScale(scale);
  placed->SetLocalPosition(position);
  placed->SetLocalRotation(rotation);
  stage.SetActive(true);
}

engine::Routine GameController::LoadGameCor(Song song) {
  isLevelLoaded = false;
  IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  customMapId = IsCustomFeatureOn(GameConfig::CUSTOM_MAP_ENABLE)
                    ? selections.MapId()
                    : std::string(PlayerSelectionStorage::DEFAULT_MAP);
  // The song's own stage while a custom stage replaces it; its characters may still be wanted.
  engine::Ref<MapData> ownStage;

  if (background) {
    engine::Ref<engine::GameObject> stage;
    const LevelController* level = LevelController::ins.Get();
    if (TestMap* test = TestMap::Instance.Get(); test && test->mapData) {
      stage = test->mapData->GetGameObject();
      if (!stage->GetTransform()->Parent()) stage = engine::Instantiate(stage.Get());
      // The test scene keeps its stage hidden until a song uses it.
      stage->SetActive(true);
      if (engine::GameObject* video = test->youtubeVideoPlayer.Get()) {
        if (!test->mapData->youtubeUrl.empty())
          engine::Tweens::LocalMoveY(video->GetTransform(), kTestStageVideoY, 1).SetDelay(5);
        else
          engine::Destroy(video);
      }
    } else if (level && level->mapPreload && EndsWith(level->mapPreloadId, song.id) &&
               level->gameDifficultMode == DifficultMode::normal) {
      stage = engine::Instantiate(level->mapPreload.Get());
    } else {
      co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, false, false, nullptr);
      LogLoadTime("Load time CheckAndDownloadMap in game : ");
      PlayBundleStartAnimation(song);
      engine::GameObject* prefab = AssetDeliveryDownload::Instance()->GetMap(song);
      if (!prefab || !prefab->GetComponent<MapData>()) {
        HandleMapNotFound(song);
        co_return;
      }
      stage = engine::Instantiate(prefab);
    }
    if (!stage || !stage->GetComponent<MapData>()) {
      HandleMapNotFound(song);
      co_return;
    }
    mapData = stage->GetComponent<MapData>();
    TakeBuiltInSongParts(song, *mapData);
    OnMapDataLoaded(mapData.Get());
    LogLoadTime("Load time mapdata : ");

    if (!customMapId.empty() && customMapId != PlayerSelectionStorage::DEFAULT_MAP &&
        mapData->isAllowChangeCharacter) {
      const SongPtr mapSong = level ? level->GetSong(customMapId) : nullptr;
      if (mapSong)
        co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(*mapSong, false, false, nullptr);
      if (engine::GameObject* custom = StageTemplateOf(mapSong.get(), customMapId); custom && mapData) {
        ownStage = mapData;
        ownStage->GetGameObject()->SetActive(false);
        stage = engine::Instantiate(custom);
        MapData* customStage = stage->GetComponent<MapData>();
        CopySongData(*ownStage, *customStage);
        mapData = customStage;
        isUseCustomMap = true;
      } else {
        ShowDownloadFailedToast();
      }
      selections.ResetMapSelection();
    }

    PlaceStage(*stage);

    const TextScoreBonusEffect* text = mapData->textScoreBonusEffect ? mapData->textScoreBonusEffect.Get()
                                                                     : defaultTextScoreBonusEffect.Get();
    if (text) {
      textScoreBonusEffectPosition = text->GetTransform()->Position();
      textScoreBonusEffectScale = text->GetTransform()->LocalScale();
    }
  }

  MapData* map = mapData.Get();
  if (!map) {
    DebugLogger::LogError("The game scene has no stage for " + song.id);
    co_return;
  }
  // The slot loaders show each slot's character once it is in place.
  for (const engine::Ref<Character>* slot : {&map->myPlayer, &map->opPlayer, &map->selkaPlayer})
    if (Character* character = slot->Get()) character->GetGameObject()->SetActive(false);
  SceneLoading::EndIfShowing();
  co_yield LoadCountDownCor(mapData);
  map = mapData.Get();
  if (!map) co_return;

  PlayStartAnimations();
  if (!startAnimations || startAnimations->empty()) ReadyToStart();

  if (AllModLoader* loader = map->allModLoader.Get()) {
    const engine::Ref<AllModLoader> waited(loader);
    co_yield engine::Wait::Until([waited] { return !waited || waited->isLoadMapDone; });
    if (AllModLoader* live = waited.Get()) live->SetCurrentMap();
  }

  // The custom song: its chart and music over this song's stage.
  Song played = song;
  const LevelController* level = LevelController::ins.Get();
  const bool customSongAllowed =
      IsCustomFeatureOn(GameConfig::CUSTOM_SONG_ENABLE) && level && level->CanCustomMusicSong();
  const std::string customSongId =
      customSongAllowed ? selections.SongId() : std::string(PlayerSelectionStorage::DEFAULT_SONG);
  if (customSongId != PlayerSelectionStorage::DEFAULT_SONG) {
    const SongPtr mapSong = level->GetSong(customSongId);
    if (mapSong)
      co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(*mapSong, false, false, nullptr);
    const engine::GameObject* custom = StageTemplateOf(mapSong.get(), customSongId);
    // The stage may have gone while the download ran.
    if (custom && mapData) {
      played = Song::Copy(*mapSong);
      CopySongData(*custom->GetComponent<MapData>(), *mapData);
      TakeBuiltInSongParts(*mapSong, *mapData);
      isCustomSong = true;
      DataTransaction::Instance()->hasCustomSong = true;
    } else {
      // Nothing of the custom song can be had: the song plays as it is.
      ShowDownloadFailedToast();
    }
    selections.ResetSongSelection();
  }
  if (!mapData) co_return;

  co_yield LoadMyPlayer(ownStage);
  co_yield LoadSkPlayer(ownStage);
  co_yield LoadOPPlayer(ownStage);
  if (!mapData) co_return;

  LogLoadTime("Load time character : ");
  MusicController* music = musicController.Get();
  if (!music) {
    DebugLogger::LogError("The game scene has no song clock");
    co_return;
  }
  music->Init(played, this);
  // The song clock has shown the player the failure; the song never starts.
  if (!music->IsChartLoaded()) co_return;
  music->LoadMusic(played);
  if (LevelData* chart = music->levelData.Get()) PrepareNoteSortingOrder(*chart);
  const float bpm = static_cast<float>(music->bpm > 0 ? music->bpm : 120);
  idleFocusSwitchTime = static_cast<float>(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER) * 60 / bpm;
  DebugLogger::Log(" time change focus num " + std::to_string(GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER) +
                   " + bpm " + std::to_string(music->bpm) + " ");
  if (MapData* own = ownStage.Get()) engine::Destroy(own->GetGameObject());
  ApplyCharacterSwap(played);

  co_yield LoadNoteThemeCor();
  co_yield LoadTouchEffectCor();
  AddTick(mapData.Get());
  co_yield LoadHealthBarCor(mapData);

  co_yield LoadComboTextCor(mapData);
  co_yield LoadComboTextEachTurnCor();
  if (MapData* stage = mapData.Get())
    LoadCustomCharacterHealthBar(stage->myPlayer.Get(), stage->opPlayer.Get());
  if (HealthBar* bar = healthBar.Get())
    bar->onDie.AddListener([self = engine::Ref<GameController>(this)] {
      if (GameController* live = self.Get()) live->PreGameOver();
    });
  SetupTimeBar();
  HookUpStageEvents();
  co_yield PreloadVideosCor();

  FitCamerasToScreen();
  ComputeDistanceMoving();
  resetSpeed();
  RefreshTapAreaPositionY();
  PrewarmPools();
  LogLoadTime("Load time all level : ");

  LevelController* levels = LevelController::ins.Get();
  if (levels) {
    levels->mapPreload = nullptr;
    levels->mapPreloadId.clear();
  }

  ApplyDifficultyConfig(levels ? static_cast<int>(levels->gameDifficultMode) : 0);
  if (HealthBar* bar = healthBar.Get()) bar->Reset(mapData.Get(), maxHealth);
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
  ShowCharacterSkills();
  OnGameLoaded();

  map = mapData.Get();
  // An animator on a stage's own object would take the whole stage out of the background.
  engine::Animator* gameOver = map ? map->animCustomGameOver.Get() : nullptr;
  if (gameOver && background && !gameOver->GetGameObject()->GetComponent<MapData>()) {
    engine::Transform* holder = background->GetTransform()->Parent();
    engine::Transform* t = gameOver->GetTransform();
    t->SetParent(holder, true);
    if (const float zoom = SettingsStore::GetMapZoomSetting(songID); zoom > 0)
      t->SetLocalScale(t->LocalScale() / zoom);
  }
  isLevelLoaded = true;
}

void GameController::OnMapDataLoaded(MapData* /*stage*/) {}

void GameController::OnGameLoaded() {}

void GameController::ReadyToStart() {
  AudioManager2::Instance()->StopBGM();
  isStartAnimationDone = true;
  DestroyStartAnimations();
  if (!isGameStarted) startGame(1);
}

void GameController::startGame(int mode) {
  if (!isStartAnimationDone) return;
  MusicController* music = musicController.Get();
  if (!music || (mode != 2 && !music->CanStartGame())) return;
  isGameStarted = true;
  if (mode > 0) music->SetCanGenerateNextNote(true);
  StartCoroutine(StartGameCor(false));
}

engine::Routine GameController::StartGameCor(bool resume) {
  co_yield engine::Wait::EndOfFrame();
  if (countDownRoutine) StopCoroutine(countDownRoutine);
  const float seconds =
      resume ? GameUI::kCountdownSeconds : std::fabs(GameUI::kCountdownSeconds - timeMoving);
  countDownRoutine = StartCoroutine(CountDownCor(seconds, resume));
  // The music is heard where the countdown's "Go" is: both on one audio clock.
  const float leadIn = resume ? std::max(leadInRemaining, 0.0f) : timeMoving;
  const double musicHeardAt = ScheduleMusicStart(musicController.Get(), seconds + leadIn);
  if (GameUI* ui = gameUI.Get()) ui->StartGameCountTo(musicHeardAt);
  StartCoroutine(IntroZoomCor());
}

engine::Routine GameController::CountDownCor(float seconds, bool resume) {
  const float began = engine::Time::GameTime();
  co_yield engine::Wait::Seconds(seconds);
  if (gameState == GameState::PAUSE) co_return;
  if (GameUI* ui = gameUI.Get()) ui->EndAnimation();
  co_yield engine::Wait::Until([this] { return IsLevelLoaded(); });
  // A start that won the race against loading measured its countdown before the level's travel was known:
  // it makes up what the loaded travel asks for, so countdown and lead-in still last 2 s.
  if (const float rest =
          std::fabs(GameUI::kCountdownSeconds - timeMoving) - (engine::Time::GameTime() - began);
      !resume && rest > 0) {
    co_yield engine::Wait::Seconds(rest);
    if (gameState == GameState::PAUSE) co_return;
  }
  gameState = GameState::PLAYING;
  if (resume) {
    // Mid-song the lead-in is long over: the notes wait for the music from here.
    leadInRemaining = std::max(leadInRemaining, 0.0f);
    BeginLeadIn();
    if (leadInRemaining > 0) co_yield engine::Wait::Seconds(leadInRemaining);
  } else {
    leadInRemaining = timeMoving;
    currentTimeMusic = static_cast<float>(timeWaitBeforStart);
    BeginLeadIn();
    co_yield engine::Wait::Seconds(timeMoving);
  }
  if (gameState == GameState::PAUSE) co_return;
  if (MusicController* music = musicController.Get()) music->PlayMusic();
  OnMusicStarted();
  countDownRoutine = {};
}

engine::Routine GameController::IntroZoomCor() {
  if (isIntroZoomDone) co_return;
  isIntroZoomDone = true;
  isFocusLocked = true;
  SetCameraZoom(kIntroZoom, 0, engine::Ease::Linear);
  co_yield engine::Wait::NextFrame();
  const MusicController* music = musicController.Get();
  const int bpm = music && music->bpm > 0 ? music->bpm : 120;
  const float seconds = kIntroZoomBeats / static_cast<float>(bpm);
  SetCameraZoom(1, seconds, engine::Ease::Linear);
  co_yield engine::Wait::Seconds(seconds);
  isFocusLocked = false;
}

void GameController::SetCameraZoom(float factor, float duration, engine::Ease ease) {
  if (factor == 0 || !SettingsStore::IsCameraEffectEnable()) return;
  engine::Camera* camera = mapCamera.Get();
  if (camera) engine::Tweens::Kill(camera);
  mapCameraSize = baseMapCameraSize / factor;
  if (!camera || mapCameraSize <= 0) return;
  // A tween's first step comes after this frame's routines, which may already have replaced it.
  if (duration <= 0) {
    camera->SetOrthographicSize(mapCameraSize);
    return;
  }
  engine::Tweens::To([camera] { return camera->OrthographicSize(); },
                     [camera](float size) { camera->SetOrthographicSize(size); }, mapCameraSize, duration)
      .SetEase(ease)
      .SetTarget(camera);
}

void GameController::ListenToBannerArea() {
  BannerArea* area = BannerArea::ins.Get();
  if (!area) return;
  bannerArea_ = area;
  bannerListener_ = area->onSizeChanged.AddListener([self = engine::Ref<GameController>(this)] {
    if (GameController* controller = self.Get()) controller->RefreshTapAreaPositionY();
  });
}

void GameController::StopListeningToBannerArea() {
  if (BannerArea* area = bannerArea_.Get()) area->onSizeChanged.RemoveListener(bannerListener_);
  bannerArea_.Reset();
}

}  // namespace tapline
