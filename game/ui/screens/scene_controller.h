#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "game/catalogue/song.h"
#include "game/core/difficult_mode.h"
#include "game/core/do_trigger.h"
#include "game/core/game_mode.h"
#include "game/core/scene_names.h"

namespace tapline {

// The switching between the game's scenes (their names come from SceneNames). Also the base of the controller
// of every screen, which inherits from it the scene change behind the loading overlay and the ad gate, the
// memory of the last open sub-screen, its trigger list and delay, and the routine that enters a song.
//
// While a scene change or a game entry runs on a screen, further ones on that screen do nothing; the flag
// ends with the screen, when the next scene replaces it.
class SceneController : public engine::Component, public SceneNames {
 public:
  // Appended to the active scene's name: the preference holding the sub-screen the scene reopens.
  static constexpr const char* kSubSceneKeySuffix = "subScene";

  // The interstitial behind the loading overlay (the ad manager's ShowAdsAndLoading): `onResult` says
  // whether one shows, `onClosed` runs once it has closed. The composition root hands in the ad
  // manager's; without one no ad shows.
  using ShowAdsAndLoadingHook =
      std::function<void(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClosed)>;
  inline static ShowAdsAndLoadingHook showAdsAndLoading;

  // Fired in order when the screen starts a scene change or a game entry.
  std::vector<engine::Ref<DoTrigger>> listTrigger;
  // Seconds of game time between the triggers and the loading overlay.
  float delayTimeBeforeLoading = 0;
  // The screen's sub-screens, found by object name.
  std::vector<engine::Ref<engine::GameObject>> subScenes;

  static void Describe(engine::TypeBuilder<SceneController>& type);

  // Rebuilds the level controller's song list when it asked for that and this is a menu scene.
  void Awake() override;
  // Reopens the sub-screen remembered for this scene.
  void Start() override;

  // The scene change behind the overlay: "confirmMenu", the triggers, the delay, the overlay, then the ad
  // gate before the new scene (loaded meanwhile) may appear. Returns at once.
  void LoadScene(const std::string& sceneName);
  // At once, with the orientation for the scene, without overlay, sound or ad.
  void ChangeScene(const std::string& sceneName);
  // At once, without orientation change, overlay or ad.
  virtual void GoToHome();
  void GoToModeSelect();
  virtual void ReloadScene();
  // Landscape (left) for the landscape game scenes, portrait for every other name.
  static void SetScreenOrientation(const std::string& sceneName);
  // The activation step of LoadScene: below the configured number of games played the scene appears at
  // once; otherwise an interstitial on the secondary clock may show first.
  virtual void AllowActiveScene();
  // That step for any held scene load.
  static void LetSceneIn(const engine::SceneLoadOperationPtr& operation);

  // An empty name reopens the remembered sub-screen; another name is remembered. The first sub-screen of
  // that name is activated; nothing is hidden.
  virtual void OpenSubScreen(const std::string& subSceneName);
  // The scene starts on its main view next time.
  void OnCloseSubScreen();
  // The same for the scene of that name.
  static void ForgetSubScreenOf(const std::string& sceneName);

  static bool IsSceneCanGetRewardFromBannerAd(std::string_view sceneName);

  // Takes a song to its game scene: triggers, delay, overlay, the difficulty, the song's map (in the build,
  // or downloaded with progress to `onProgress`), an optional interstitial meanwhile, the level start,
  // `onLoadedSceneCb`, and the game scene of the mode unless `isChangeSceneAfterLoaded` is false. A failed
  // download ends the overlay and shows the download-failed popup. Start it on this controller.
  engine::Routine EnterGameCor(Song song, GameMode mod, DifficultMode mode, bool isTryWeek,
                               bool isContinueGame, bool isChangeSceneAfterLoaded,
                               std::function<void()> onLoadedSceneCb, bool isShowShortAds,
                               std::function<void(float)> onProgress);

  // The popup that tells the player a song could not be downloaded, with the ids to quote to support;
  // a toast and the home scene when no popup can be had. Sends the analytics event either way.
  static void DownloadSongFailPopup(const std::string& songId);
  // `afterOk`, when given, replaces the OK button's way home (the popup hides either way): for a screen that
  // can go on without the song.
  static void DownloadSongFailPopup(const Song& song, std::function<void()> afterOk = {});
  // A song's stage could not be had: home at once without a popup, else the popup above; the failure is
  // reported once more either way (so twice with the popup).
  void ReportStageNotFound(const Song& song);

  bool IsChangingScene() const { return isChangingScene; }
  const engine::SceneLoadOperationPtr& LoadOperation() const { return loadOperation; }
  const std::string& CurrentSubScene() const { return currentSubScene; }

 protected:
  bool isChangingScene = false;
  engine::SceneLoadOperationPtr loadOperation;
  std::string currentSubScene;

 private:
  // Through showAdsAndLoading; without it, as when no ad shows.
  static void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult,
                                std::function<void()> onClosed);
  engine::Routine LoadSceneCor(std::string sceneName);
  engine::Routine PreloadSceneCor(std::string sceneName);
  void FireTriggers();
  static std::string SubSceneKey();
};

}  // namespace tapline
