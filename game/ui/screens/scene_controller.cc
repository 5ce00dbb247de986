/*
 * Changes scenes either at once through the scene manager or behind the loading overlay. Behind
 * the overlay two routines share the work: LoadSceneCor fires the triggers, waits and raises the
 * overlay, while PreloadSceneCor loads the new scene with its activation held back. They meet in
 * loadOperation, which AllowActiveScene passes to LetSceneIn for the ad gate. LoadSceneCor sets
 * isChangingScene and leaves it set, so a later request on the same controller ends at once. The
 * open sub-screen is kept in the preferences under a key built from the active scene's name, which
 * lets Start find it again.
 */
#include "game/ui/screens/scene_controller.h"

#include <memory>
#include <utility>

#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/banner_reward_scenes.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {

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
  // The request flag is lowered only after a rebuild, so a scene that is refused here leaves the
  // request standing for a later one.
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

// The name is taken by value because the routine outlives the LoadScene call; a reference could
// dangle after the first wait.
engine::Routine SceneController::LoadSceneCor(std::string sceneName) {
  if (isChangingScene) co_return;
  isChangingScene = true;
  // Runs beside this routine so that loading uses the time of the waits below. AllowActiveScene
  // relies on loadOperation being set by then, since LetSceneIn does nothing with an empty
  // operation.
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
  // Keeps the loaded scene from appearing before the ad gate has let it in.
  loadOperation->SetAllowSceneActivation(false);
}

void SceneController::AllowActiveScene() {
  LetSceneIn(loadOperation);
}

void SceneController::LetSceneIn(const engine::SceneLoadOperationPtr& operation) {
  // The callbacks hold the operation, not the screen: an ad may close after the screen has gone.
  if (!operation) return;
  auto release = [operation] { operation->SetAllowSceneActivation(true); };
  // With a threshold of 3, a player with 2 games goes straight in and one with 3 goes through the
  // ad gate.
  if (PlayerDataStore::GetGamesPlayed() < GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS) {
    release();
    return;
  }
  // Two paths lead to the release: at once when no ad shows, or on closing when one does. Dropping
  // either would leave the scene held on that path.
  ShowAdsAndLoading(
      false,
      [release](bool isShown) {
        if (!isShown) release();
      },
      release);
}

void SceneController::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult,
                                        std::function<void()> onClosed) {
  // Without the hook `onResult` gets false at once and `onClosed` is not called, so callers have
  // to go on from a false result and not wait for the closing.
  if (showAdsAndLoading)
    showAdsAndLoading(isMain, std::move(onResult), std::move(onClosed));
  else if (onResult)
    onResult(false);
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
  const bool landscape = sceneName == SCENE_GAME_LANDSCAPE || sceneName == SCENE_GAME_HTML5 ||
                         sceneName == SCENE_GAME_CONTAINER_LANDSCAPE;
  engine::Screen::SetOrientation(landscape ? engine::ScreenOrientation::LandscapeLeft
                                           : engine::ScreenOrientation::Portrait);
}

std::string SceneController::SubSceneKey() {
  // A scene named "Menu" gives "MenusubScene". ForgetSubScreenOf builds the same key itself, so
  // the two must change together.
  return engine::SceneManager::ActiveSceneName() + kSubSceneKeySuffix;
}

void SceneController::OpenSubScreen(const std::string& subSceneName) {
  std::string name = subSceneName;
  if (name.empty())
    name = engine::PlayerPrefs::GetString(SubSceneKey(), "");
  else
    engine::PlayerPrefs::SetString(SubSceneKey(), name);
  // Set even when no sub-screen has this name; the loop below then activates nothing.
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
  // Overwrites the entry with empty text, which OpenSubScreen reads the same way as an absent one.
  // The sub-screen on show and currentSubScene stay as they are.
  engine::PlayerPrefs::SetString(sceneName + kSubSceneKeySuffix, "");
}

bool SceneController::IsSceneCanGetRewardFromBannerAd(std::string_view sceneName) {
  return IsBannerRewardScene(sceneName);
}

}  // namespace tapline
