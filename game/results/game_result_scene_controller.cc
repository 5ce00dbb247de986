/*
 * Runs the result scene from its opening to the next scene. Start shows the result and reports the
 * play, then the buttons lead home, to the next song or to a replay. ReplayLevel goes through
 * NextLevelCor, an ad and NextLevelCorFinish, which may stop at a boost offer, to
 * AllowActiveScene, which releases the scene held by StartLoadNextLevel. The steps are joined by
 * shared state: the outcome in DataTransaction, isReplayPress and the held load with its scene
 * name. Work that continues after an ad or delay goes through a Ref, as this controller may be
 * gone by then.
 */
#include "game/results/game_result_scene_controller.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "game/achievements/game_activities.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {
namespace {

// Seconds between turning the screen and releasing a held landscape game scene.
constexpr float kLandscapeActivationDelay = 1.0f;

bool IsStory(GameMode mode) {
  return mode == GameMode::StoryMode || mode == GameMode::StoryModeNoteUp;
}

}  // namespace

void GameResultSceneController::Describe(engine::TypeBuilder<GameResultSceneController>& type) {
  type.Inherit<SceneController>()
      .Field("gGameResult", &GameResultSceneController::gGameResult)
      .Field("gGameOver", &GameResultSceneController::gGameOver)
      .Field("gWeekClear", &GameResultSceneController::gWeekClear)
      .Field("gWeekClearXmas", &GameResultSceneController::gWeekClearXmas)
      .Field("itemBoostUseAutoPopup", &GameResultSceneController::itemBoostUseAutoPopup)
      .Field("itemGhostTappingBoostUseAutoPopup",
             &GameResultSceneController::itemGhostTappingBoostUseAutoPopup)
      .Field("itemDerodEdedBoostUseAutoPopup", &GameResultSceneController::itemDerodEdedBoostUseAutoPopup)
      .Operation("OnBtnHomeClick", &GameResultSceneController::OnBtnHomeClick)
      .Operation("OnBtnNextClick", &GameResultSceneController::OnBtnNextClick)
      .Operation("OnBtnClearWeekClick", &GameResultSceneController::OnBtnClearWeekClick)
      .Operation("OnBtnReplayClick", &GameResultSceneController::OnBtnReplayClick)
      .Operation("AllowActiveScene", &GameResultSceneController::AllowActiveScene);
}

void GameResultSceneController::Awake() {
  SceneController::Awake();
  // Set in Awake, before Start opens any panel, because the challenge panels reach the controller
  // through this pointer.
  ins = this;
}

void GameResultSceneController::Start() {
  SceneController::Start();
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
  // Virtual: the challenge controller opens its own panels here in place of the steps below.
  ShowGameResult();
}

void GameResultSceneController::ShowGameResult() {
  const DataTransaction* record = DataTransaction::Instance();
  // Comes before the recorder check, so the screen opens even when there is no play to report.
  ShowResultScreen();
  // Without a recorded play there is nothing for the filters to judge.
  if (!record->matchRecorder) {
    engine::Log::Warning("Result scene opened without a recorded play; no activity is reported");
    return;
  }
  std::shared_ptr<IGameActivity> activity;
  // Only WIN is reported as a finished song; every other outcome, CHALLENGE_BROKEN included, takes
  // the second branch.
  if (record->IsWin())
    activity = std::make_shared<FinishedSongActivity>(record->matchRecorder);
  else
    activity = std::make_shared<GameFinishedActivity>(record->matchRecorder);
  GameActivityCenter::Instance()->PushActivity(std::move(activity));
}

void GameResultSceneController::ShowResultScreen() {
  SetShown(gGameResult, true);
}

void GameResultSceneController::ShowGameOverScreen(engine::Animator* animator) {
  engine::GameObject* panel = gGameOver.Get();
  if (!panel) return;
  if (animator) {
    // Handed over before the panel is activated, so the game-over controller already has its
    // animator when it starts to run. Without an animator the panel still opens and keeps the one
    // it has.
    if (auto* gameOver = panel->GetComponent<GameOverController>()) gameOver->animator = animator;
    animator->GetGameObject()->SetActive(true);
  }
  panel->SetActive(true);
}

void GameResultSceneController::ShowWeekClearScreen() {
  const LevelController* level = LevelController::ins.Get();
  const CharacterResourceCollection* dorvins = SelectedCharacterResource::Instance()->dorvins.Get();
  // The Xmas panel needs all of these at once: the event on, the panel set, a current week of at
  // least 1 and a character collection that still reports a locked ad unlock. Week 0, or a missing
  // level or collection, gives the ordinary panel.
  const bool xmas = GameConfig::EVENT_XMAS >= 1 && gWeekClearXmas && level && level->currentWeek >= 1 &&
                    dorvins && dorvins->HasAdsUnlockableLocked("");
  SetShown(xmas ? gWeekClearXmas : gWeekClear, true);
  SetShown(gGameResult, false);
}

void GameResultSceneController::ShowBoostItemAutoUse(BoostItemType type) {
  switch (type) {
    case BoostItemType::DerodEded:
      SetShown(itemDerodEdedBoostUseAutoPopup, true);
      break;
    case BoostItemType::GhostTap:
      SetShown(itemGhostTappingBoostUseAutoPopup, true);
      break;
    case BoostItemType::Health:
      SetShown(itemBoostUseAutoPopup, true);
      break;
    // Other types open no popup.
    default:
      break;
  }
}

void GameResultSceneController::OnBtnHomeClick() {
  StartCoroutine(GoToHomeCor());
}

void GameResultSceneController::OnBtnNextClick() {
  const LevelController* level = LevelController::ins.Get();
  // A cleared week stops at its own screen first; the button there, OnBtnClearWeekClick, then
  // carries on to NextLevel.
  if (level && level->IsClearWeek())
    ShowWeekClearScreen();
  else
    NextLevel();
}

void GameResultSceneController::OnBtnClearWeekClick() {
  // Comes first because NextLevel asks the same level controller for the song to play next.
  if (LevelController* level = LevelController::ins.Get()) level->ClearWeek();
  NextLevel();
}

void GameResultSceneController::OnBtnReplayClick() {
  StartCoroutine(ReplayCor());
}

// The challenge panels call this after StartLoadNextLevel, so a scene is normally already held
// when NextLevelCor gets to the end. Without a level controller, or when ReplaySong returns false,
// the player goes home.
void GameResultSceneController::ReplayLevel() {
  LevelController* level = LevelController::ins.Get();
  if (level && level->ReplaySong())
    StartCoroutine(NextLevelCor());
  else
    StartCoroutine(GoToHomeCor());
}

void GameResultSceneController::NextLevel() {
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  LevelController* level = LevelController::ins.Get();
  // The character test modes do not go on to another song, so they leave for home, as does a
  // missing level controller.
  if (!level || level->gameMode == GameMode::CharacterTest || level->gameMode == GameMode::CharacterTestV2) {
    StartCoroutine(GoToHomeCor());
    return;
  }
  const SongPtr song = level->NextSong();
  if (!song) {
    StartCoroutine(GoToHomeCor());
    return;
  }
  // A next song not unlocked for note-up is played in plain free play. The mode changes on the
  // level controller itself, so it lasts beyond this song, and it must change before the mode is
  // read for EnterGameCor below.
  if (level->gameMode == GameMode::FreePlayNoteUp && !song->IsNoteUpUnlocked(GameMode::FreePlay))
    level->gameMode = GameMode::FreePlay;
  // Stored under FreePlay whatever mode is being played.
  if (level->CanUnlockSong()) PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, song->id, 1);
  // The try-week flag counts only in the two story modes: in FreePlay it is passed as false even
  // if IsTryWeek would be true.
  const bool story = IsStory(level->gameMode);
  StartCoroutine(EnterGameCor(*song, level->gameMode, level->gameDifficultMode, story && level->IsTryWeek(),
                              story, true, nullptr, true, nullptr));
}

void GameResultSceneController::StartLoadNextLevel() {
  // One load is held at a time; later calls keep the first load together with its scene name.
  if (nextLevelLoad) return;
  // Remembered because it is needed twice after the load has begun: to set the orientation for a
  // landscape mode and to load the scene directly if the held load was cancelled.
  nextLevelSceneName = LevelController::GetSceneGameName();
  nextLevelLoad = engine::SceneManager::LoadSceneAsync(nextLevelSceneName);
  nextLevelLoad->SetAllowSceneActivation(false);
}

engine::Routine GameResultSceneController::NextLevelCor() {
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  // Gives the loading screen time to come up before the music stops and the ad is asked for.
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  AudioManager2::Instance()->StopBGM();
  const engine::Ref<GameResultSceneController> self(this);
  // The first callback goes on only when no ad was shown. With an ad on screen it does nothing and
  // leaves the step to the second, so one ad does not finish the level change twice.
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [self](bool isShown) {
        if (GameResultSceneController* controller = self.Get(); controller && !isShown)
          controller->NextLevelCorFinish();
      },
      [self] {
        if (GameResultSceneController* controller = self.Get()) controller->NextLevelCorFinish();
      });
}

std::vector<BoostItemType> GameResultSceneController::BoostCandidates() {
  std::vector<BoostItemType> candidates;
  const LevelController* level = LevelController::ins.Get();
  // Health needs no level, while the other two are offered only when the level has their item.
  // Without a level controller the list therefore holds Health or nothing. A boost already active
  // is left out.
  if (!BoostItemState::isHealthActive) candidates.push_back(BoostItemType::Health);
  if (level && level->HasGhostTappingItem() && !BoostItemState::isGhostTapActive)
    candidates.push_back(BoostItemType::GhostTap);
  if (level && level->HasDerodEdedBoostItem() && !BoostItemState::isDerodEdedActive)
    candidates.push_back(BoostItemType::DerodEded);
  return candidates;
}

void GameResultSceneController::NextLevelCorFinish() {
  const bool isWin = DataTransaction::Instance()->IsWin();
  DebugLogger::Log(std::string("NextLevelCorFinish :: isWin = ") + (isWin ? "True" : "False") +
                   " -- isReplayPress = " + (isReplayPress ? "True" : "False"));
  // Only a replay after a play that was not won can bring up an offer; otherwise the held scene is
  // released straight away.
  if (!isWin && isReplayPress) {
    const std::vector<BoostItemType> candidates = BoostCandidates();
    if (!candidates.empty()) {
      // Picks one at random, so a replay shows a single popup even when three boosts qualify. The
      // check above keeps the list from being indexed while empty.
      const BoostItemType offer = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
      // Both loading displays are ended so that they do not cover the popup.
      if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
      if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
      ShowBoostItemAutoUse(offer);
      // The next scene stays held at this point; it is released only by a later call to
      // AllowActiveScene.
      return;
    }
  }
  AllowActiveScene();
}

void GameResultSceneController::AllowActiveScene() {
  // With no held load, leaving is left to the base controller.
  if (!nextLevelLoad) {
    SceneController::AllowActiveScene();
    return;
  }
  const LevelController* level = LevelController::ins.Get();
  // A missing level counts as FreePlay and so takes the immediate path.
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  if (mode == GameMode::FreePlayLandscape || mode == GameMode::FreePlayNoteUpLandscape) {
    // The screen is turned while this scene is still active, and the loading screen covers the
    // second that passes before the landscape scene takes over.
    SetScreenOrientation(nextLevelSceneName);
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    const engine::Ref<GameResultSceneController> self(this);
    StartCoroutine(DelayedCall::WaitThenInvoke(kLandscapeActivationDelay, [self] {
      // The controller may be destroyed during the delay; then nothing is left to activate.
      if (GameResultSceneController* controller = self.Get()) controller->ActivateNextLevel();
    }));
    return;
  }
  ActivateNextLevel();
}

void GameResultSceneController::ActivateNextLevel() {
  // A direct scene change meanwhile cancelled the held load; the player still gets the game scene.
  if (nextLevelLoad->Cancelled()) {
    engine::SceneManager::LoadScene(nextLevelSceneName);
    return;
  }
  nextLevelLoad->SetAllowSceneActivation(true);
}

engine::Routine GameResultSceneController::GoToHomeCor() {
  AudioManager2::Instance()->StopBGM();
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  if (icon) icon->StartLoading();
  // Without an icon there is no animation to wait for, and the wait is 0 seconds.
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.0f);
  LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  // Kept in the member and not in a local, because the leave callback reads it after this
  // coroutine has ended. Event play returns to the event screen, every other mode to mode
  // selection.
  sceneName = mode == GameMode::EventMode ? std::string(SCENE_EVENT_REGULAR) : SCENE_MODE_SELECT();
  // EventMode is not among these, so its eventId stays as it is for the screen opened next.
  if (level &&
      (mode == GameMode::RiduzIvuFreePlay || mode == GameMode::FreePlayShottingGame ||
       mode == GameMode::CharacterTest || mode == GameMode::Food || mode == GameMode::CharacterTestV2))
    level->eventId = "";
  const engine::Ref<GameResultSceneController> self(this);
  // Shared by both ad callbacks: it runs from the first when no ad was shown and from the second
  // otherwise.
  auto leave = [self] {
    if (GameResultSceneController* controller = self.Get())
      engine::SceneManager::LoadScene(controller->sceneName);
  };
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [leave](bool isShown) {
        if (!isShown) leave();
      },
      leave);
}

engine::Routine GameResultSceneController::ReplayCor() {
  AudioManager2::Instance()->StopBGM();
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  if (icon) icon->StartLoading();
  // Started before the wait so that loading goes on while the icon animates.
  StartLoadNextLevel();
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.0f);
  // A running gameplay controller replays in place and the coroutine ends there, so the direct
  // load below is reached only without one.
  if (GameController* game = GameStatic::RunningController()) {
    game->ReplayLevel();
    co_return;
  }
  // No gameplay controller lives beside a result scene: the game scene of the mode comes directly.
  engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

}  // namespace tapline
