/*
 * Moves the game from one scene to another and opens the sub-screens of the current one. LoadScene
 * takes the long way: a coroutine preloads the target held inactive, plays a sound, fires the
 * triggers, waits, shows the loading screen and then releases the target, directly or through an
 * ad. ChangeScene and the GoTo methods load at once and skip all of that. The preload coroutine
 * must have stored loadOperation before AllowActiveScene runs. The last sub-screen opened is kept
 * in the player preferences under a key per scene, from which Start reopens it.
 */
#include "game/core/scene_controller.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/routine/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/scene_loading.h"
#include "game/storage/player_data_store.h"

namespace tapline {

std::string SceneController::ModeSelectSceneName(int number) {
  return "ModeSelect" + std::to_string(number);
}

std::string SceneController::GameResultSceneName(int number) {
  return number >= 1 ? "GameResult" + std::to_string(number) : "GameResult";
}

// Built at the first call and kept for the rest of the run, so the returned reference stays valid
// and a later change of the configured number would have no effect.
const std::string& SceneController::SCENE_MODE_SELECT() {
  static const std::string name = ModeSelectSceneName(GameConfig::MODE_SELECT_3);
  return name;
}

const std::string& SceneController::SCENE_GAME_RESULT() {
  static const std::string name = GameResultSceneName(GameConfig::GAME_RESULT);
  return name;
}

std::vector<std::string> SceneController::AllSceneNames() {
  return {SCENE_HOME,
          SCENE_MODE_SELECT(),
          SCENE_GAME,
          SCENE_GAME_LANDSCAPE,
          SCENE_GAME_HTML5,
          SCENE_GAME_NOTE_UP,
          SCENE_GAME_NOTE_UP_LANDSCAPE,
          SCENE_GAME_TWO_MARLIX,
          SCENE_GAME_CHALLENGE,
          SCENE_GAME_RIDUZ_IVU,
          SCENE_GAME_SHOTTING_GAME,
          SCENE_GAME_CHARACTER_TEST,
          SCENE_GAME_RESULT(),
          SCENE_CHALLENGE_GAME_RESULT,
          SCENE_LEADERBOARD,
          SCENE_TWO_MARLIX_GAME_RESULT,
          SCENE_GAME_CHALLENGE_NOTE_UP,
          SCENE_GAME_CHALLENGE_RIDUZ_IVU,
          SCENE_GAME_CHALLENGE_SHOOTING_GAME,
          SCENE_FOOD_GAME_RESULT,
          SCENE_GAME_CHARACTER_TEST_V2,
          SCENE_EVENT_REGULAR,
          SCENE_GAME_CONTAINER,
          SCENE_GAME_CONTAINER_LANDSCAPE};
}

void SceneController::Describe(engine::TypeBuilder<SceneController>& type) {
  type.Field("listTrigger", &SceneController::listTrigger)
      .Field("delayTimeBeforeLoading", &SceneController::delayTimeBeforeLoading)
      .Field("subScenes", &SceneController::subScenes)
      .Operation<const std::string&>("LoadScene", &SceneController::LoadScene)
      .Operation<const std::string&>("ChangeScene", &SceneController::ChangeScene)
      .Operation("GoToHome", &SceneController::GoToHome)
      .Operation("GoToModeSelect", &SceneController::GoToModeSelect)
      .Operation("ReloadScene", &SceneController::ReloadScene)
      .Operation<const std::string&>("OpenSubScreen", &SceneController::OpenSubScreen)
      .Operation("OnCloseSubScreen", &SceneController::OnCloseSubScreen);
}

void SceneController::Awake() {
  LevelController* level = LevelController::ins.Get();
  if (level && level->CanUpdateListSongInScene(engine::SceneManager::ActiveSceneName())) {
    level->UpdateListSong();
    level->needUpdateListSong = false;
  }
}

void SceneController::Start() {
  OpenSubScreen("");
}

void SceneController::LoadScene(const std::string& sceneName) {
  StartCoroutine(LoadSceneCor(sceneName));
}

void SceneController::FireTriggers() {
  for (const engine::Ref<DoTrigger>& entry : listTrigger)
    if (DoTrigger* trigger = entry.Get()) trigger->Trigger();
}

// Takes the name by value because the coroutine outlives the call: a reference could dangle after
// the first wait.
engine::Routine SceneController::LoadSceneCor(std::string sceneName) {
  // A second request while a change is under way ends here, before it can start another load or
  // play the sound again.
  if (isChangingScene) co_return;
  isChangingScene = true;
  // Started before the waits so that loading proceeds while the triggers and the delay run. With a
  // delay of 0.5 and an ANIM_TIME of 0.3, the target is released after 0.8 seconds at the
  // earliest.
  StartCoroutine(PreloadSceneCor(sceneName));
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  FireTriggers();
  co_yield engine::Wait::Seconds(delayTimeBeforeLoading);
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  AllowActiveScene();
}

engine::Routine SceneController::PreloadSceneCor(std::string sceneName) {
  SetScreenOrientation(sceneName);
  co_yield engine::Wait::NextFrame();
  loadOperation = engine::SceneManager::LoadSceneAsync(sceneName);
  // Holds the loaded scene back. Without this it would take over as soon as it was ready, cutting
  // off the delay and the loading screen.
  loadOperation->SetAllowSceneActivation(false);
}

void SceneController::AllowActiveScene() {
  // The callbacks hold the operation, not this screen: an ad may close after the screen has gone.
  engine::SceneLoadOperationPtr operation = loadOperation;
  if (!operation) return;
  auto release = [operation] { operation->SetAllowSceneActivation(true); };
  // With a threshold of 3, a player with 2 games played goes straight on and one with 3 gets the
  // ad call.
  if (PlayerDataStore::GetGamesPlayed() < GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS) {
    release();
    return;
  }
  // The release is handed over twice: for the report that no ad was shown, and as the last
  // callback for the case that one was. Dropping either path would leave the target held.
  AdsManager::Instance()->ShowAdsAndLoading(
      false,
      [release](bool isShown) {
        if (!isShown) release();
      },
      release);
}

void SceneController::ChangeScene(const std::string& sceneName) {
  SetScreenOrientation(sceneName);
  engine::SceneManager::LoadScene(sceneName);
}

void SceneController::GoToHome() {
  engine::SceneManager::LoadScene(SCENE_HOME);
}

void SceneController::GoToModeSelect() {
  engine::SceneManager::LoadScene(SCENE_MODE_SELECT());
}

void SceneController::ReloadScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void SceneController::SetScreenOrientation(const std::string& sceneName) {
  // Landscape only for these three names; any other, unknown ones included, gives portrait.
  const bool landscape = sceneName == SCENE_GAME_LANDSCAPE || sceneName == SCENE_GAME_HTML5 ||
                         sceneName == SCENE_GAME_CONTAINER_LANDSCAPE;
  engine::Screen::SetOrientation(landscape ? engine::ScreenOrientation::LandscapeLeft
                                           : engine::ScreenOrientation::Portrait);
}

std::string SceneController::SubSceneKey() {
  return engine::SceneManager::ActiveSceneName() + kSubSceneKeySuffix;
}

void SceneController::OpenSubScreen(const std::string& subSceneName) {
  std::string name = subSceneName;
  // An empty name reads the memory and leaves it alone; a given name replaces it, even when no
  // object below matches.
  if (name.empty())
    name = engine::PlayerPrefs::GetString(SubSceneKey(), "");
  else
    engine::PlayerPrefs::SetString(SubSceneKey(), name);
  currentSubScene = name;
  for (const engine::Ref<engine::GameObject>& entry : subScenes) {
    engine::GameObject* subScene = entry.Get();
    if (subScene && subScene->Name() == name) {
      subScene->SetActive(true);
      return;
    }
  }
}

void SceneController::OnCloseSubScreen() {
  ForgetSubScreenOf(engine::SceneManager::ActiveSceneName());
}

void SceneController::ForgetSubScreenOf(const std::string& sceneName) {
  // Must build the key exactly as SubSceneKey does, or the memory of the scene would survive. The
  // empty text reads like a missing key in OpenSubScreen.
  engine::PlayerPrefs::SetString(sceneName + kSubSceneKeySuffix, "");
}

bool SceneController::IsSceneCanGetRewardFromBannerAd(std::string_view sceneName) {
  // The size must equal the number of names: a larger one would leave null pointers at the end,
  // which the comparison by text cannot read.
  static constexpr std::array<const char*, 12> kRewardScenes{SCENE_GAME,
                                                             SCENE_GAME_LANDSCAPE,
                                                             SCENE_GAME_NOTE_UP,
                                                             SCENE_GAME_NOTE_UP_LANDSCAPE,
                                                             SCENE_GAME_CHALLENGE,
                                                             SCENE_GAME_RIDUZ_IVU,
                                                             SCENE_GAME_SHOTTING_GAME,
                                                             SCENE_GAME_CHARACTER_TEST,
                                                             SCENE_GAME_CHALLENGE_NOTE_UP,
                                                             SCENE_GAME_CHALLENGE_RIDUZ_IVU,
                                                             SCENE_GAME_CHALLENGE_SHOOTING_GAME,
                                                             SCENE_GAME_CHARACTER_TEST_V2};
  return std::any_of(kRewardScenes.begin(), kRewardScenes.end(),
                     [&](const char* name) { return sceneName == name; });
}

}  // namespace tapline
