#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/storage/house_banners/matched_game_event_model.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class RatePopup;

// The home screen: applies the settings, waits for the song data (skippable), then preloads the next
// scene with its activation held, so the start button enters at once. The first home start of a process
// also counts the start and may route the very first launch into the tutorial song.
class HomeController : public SceneController {
 public:
  // From this many starts of the game on, the first Home of a start may ask for a review.
  static constexpr int kStartsBeforeRateQuestion = 3;

  engine::Ref<engine::GameObject> textIntroPrefab;
  engine::Ref<RatePopup> ratePopup;

  static void Describe(engine::TypeBuilder<HomeController>& type);

  void Awake() override;
  void Start() override;

  // The start button.
  void EnterGame();
  void OnLoadFreePlayScene(const MatchedGameEventModel& event);
  // The app-open ad of the first start: shown when it loads while Home is up and has not begun loading
  // the next scene.
  void LoadAndShowOpenAds();
  void OnOpenAdLoaded();

  bool IsNextSceneLoading() const { return isNextSceneLoading; }
  bool IsEnterRequested() const { return isEnterRequested; }

 private:
  engine::Routine RunStartup();
  engine::Routine LoadOpenAdsRoutine();
  void OnClickSkipDownloadSongData();
  // Lets the held scene appear, or loads the mode select when the start-up has not got that far.
  void Enter(const std::string& subScreen);

  bool isNextSceneLoading = false;
  bool isEnterRequested = false;
  bool isShowingDialogConfirmSkipDownloadSong = false;
  bool isSkipDownloadSongData = false;
};

}  // namespace tapline
