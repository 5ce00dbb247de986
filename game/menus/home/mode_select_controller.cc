/*
 * Runs the mode selection scene: its buttons set the game mode, open sub-screens or load a game.
 * Most mode buttons go through OpenModeScreen to OpenSubScreen, which matches the sub-screen's
 * name and shows its view; Start can open one by name as well. Starting a song goes through
 * EnterGameCor, directly or behind a rewarded ad. The mode is shared through LevelController, and
 * isEnteringGame marks an entry under way, so a path that gives up has to lower it again.
 */
#include "game/menus/home/mode_select_controller.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/frc_updt.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/home/swap_character_select.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info_controller.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// The sub-screens that show the free-play screen, with the mode each sets.
struct FreePlayScreen {
  ModeSubScreen screen;
  GameMode mode;
};
// Searched by name in OpenSubScreen. The landscape and Html5 screens are handled there separately,
// one because it shows another object, the other because it writes the mode field itself.
constexpr FreePlayScreen kFreePlayScreens[] = {
    {ModeSubScreen::FreePlay, GameMode::FreePlay},
    {ModeSubScreen::FreePlayShotting, GameMode::FreePlayShottingGame},
    {ModeSubScreen::TwoMarlix, GameMode::TwoMarlix},
    {ModeSubScreen::CharacterTest, GameMode::CharacterTestV2},
    {ModeSubScreen::PracticeFreePlay, GameMode::PracticeFreePlay},
    {ModeSubScreen::RiduzIvuFreePlay, GameMode::RiduzIvuFreePlay},
};

// Does nothing while there is no level controller.
void SetMode(GameMode mode) {
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(mode);
}

// The selector's choice comes first, then the difficulty held by the level controller, and normal
// when neither exists.
DifficultMode ChosenDifficulty(const SelectMode* selector) {
  if (selector) return selector->currentDifficultMode;
  const LevelController* level = LevelController::ins.Get();
  return level ? level->gameDifficultMode : DifficultMode::normal;
}

}  // namespace

void ModeSelectController::Describe(engine::TypeBuilder<ModeSelectController>& type) {
  // The strings are the names under which fields and operations are registered, so renaming a
  // method here does not rename its entry. OnClickEvent is registered with its string argument.
  type.Inherit<SceneController>()
      .Field("selectMode", &ModeSelectController::selectMode)
      .Field("weekSelect", &ModeSelectController::weekSelect)
      .Field("achievement", &ModeSelectController::achievement)
      .Field("freePlayController", &ModeSelectController::freePlayController)
      .Field("freePlayLandscapeController", &ModeSelectController::freePlayLandscapeController)
      .Field("practiceFreePlayController", &ModeSelectController::practiceFreePlayController)
      .Field("selectCharacterViewUI", &ModeSelectController::selectCharacterViewUI)
      .Field("swapCharacterSelect", &ModeSelectController::swapCharacterSelect)
      .Operation("OnClickStoryMode", &ModeSelectController::OnClickStoryMode)
      .Operation("OnClickStoryModeNoteUp", &ModeSelectController::OnClickStoryModeNoteUp)
      .Operation("OnClickFreePlay", &ModeSelectController::OnClickFreePlay)
      .Operation("OnClickFreePlayLandscape", &ModeSelectController::OnClickFreePlayLandscape)
      .Operation("OnClickFreePlayShottingGame", &ModeSelectController::OnClickFreePlayShottingGame)
      .Operation("OnClickFreePlayTwoMarlix", &ModeSelectController::OnClickFreePlayTwoMarlix)
      .Operation("OnClickCharacterTestMode", &ModeSelectController::OnClickCharacterTestMode)
      .Operation("OnClickCharacterTestV2Mode", &ModeSelectController::OnClickCharacterTestV2Mode)
      .Operation("OnChallengeMenuClicked", &ModeSelectController::OnChallengeMenuClicked)
      .Operation("OnClickPracticeFreePlay", &ModeSelectController::OnClickPracticeFreePlay)
      .Operation("OnClickRiduzIvuFreePlay", &ModeSelectController::OnClickRiduzIvuFreePlay)
      .Operation("OnClickFreePlayRiduzIvu", &ModeSelectController::OnClickFreePlayRiduzIvu)
      .Operation("OnClickFreePlayHtml5", &ModeSelectController::OnClickFreePlayHtml5)
      .Operation("OnClickStart", &ModeSelectController::OnClickStart)
      .Operation("OnClickFoodMode", &ModeSelectController::OnClickFoodMode)
      .Operation("OnClickStartStoryMode", &ModeSelectController::OnClickStartStoryMode)
      .Operation("OnClickTryWeekWithAds", &ModeSelectController::OnClickTryWeekWithAds)
      .Operation("OnClickRegularEvent", &ModeSelectController::OnClickRegularEvent)
      .Operation<const std::string&>("OnClickEvent", &ModeSelectController::OnClickEvent)
      .Operation("OnClickHome", &ModeSelectController::OnClickHome)
      .Operation("OnClickBack", &ModeSelectController::OnClickBack)
      .Field("screenContainer", &ModeSelectController::screenContainer)
      .Field("leaderboardScreenPrefab", &ModeSelectController::leaderboardScreenPrefab)
      .Field("leaderboardButton", &ModeSelectController::leaderboardButton)
      .Field("ppRankingButton", &ModeSelectController::ppRankingButton)
      .Field("playerPPRankingPPScreenPrefab", &ModeSelectController::playerPPRankingPPScreenPrefab)
      .Operation("OnClickLeaderBoard", &ModeSelectController::OnClickLeaderBoard)
      .Operation("OnClickPlayerPPRankingButton", &ModeSelectController::OnClickPlayerPPRankingButton);
}

void ModeSelectController::TrackClick(const std::string& label) {
  AnalyticsHub::Instance().NavigationMenu().LogMenuClick(label);
}

void ModeSelectController::Awake() {
  SceneController::Awake();
  ins = this;
  // Drops any event id left from before, so modes chosen on this screen do not carry it.
  if (LevelController* level = LevelController::ins.Get()) level->eventId.clear();
}

void ModeSelectController::Start() {
  SceneController::Start();
  // Closes loading displays that may still be up from the way into this scene.
  SceneLoading::EndIfShowing();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
  engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
  PlayerInfoController::Instance()->CheckAndUpdatePlayerInfoCloud();
  ShowRankingButtons();
  // Story mode is the default only when no sub-screen is current; otherwise the mode already set
  // is left alone.
  if (CurrentSubScene().empty()) SetMode(GameMode::StoryMode);
  if (preSubscene) {
    // Takes the request and clears it in one step before opening, so it is served once, and the
    // name stays valid in its own copy.
    const std::string name = *std::exchange(preSubscene, std::nullopt);
    OpenSubScreen(name);
  }
  // Offers the swap for the last free-play song, whatever mode was just set.
  if (SwapCharacterSelect* swap = swapCharacterSelect.Get())
    if (const LevelController* level = LevelController::ins.Get())
      swap->Init(level->GetSong(level->GetLastLevel(GameMode::FreePlay)));
}

void ModeSelectController::ActivateFreePlay() {
  if (FreePlayController* screen = freePlayController.Get()) screen->GetGameObject()->SetActive(true);
}

// Shows the view that belongs to a sub-screen name and sets its mode. The name is matched in turn
// against the story screens, the free-play table, the single cases and the search prefix; the
// first match returns.
void ModeSelectController::OpenSubScreen(const std::string& subSceneName) {
  SceneController::OpenSubScreen(subSceneName);
  if (AchievementCenterController* centre = achievement.Get()) centre->GetGameObject()->SetActive(false);
  // Read after the base class has opened the sub-screen, so the matching below follows the name
  // the base now reports as current.
  const std::string& name = CurrentSubScene();
  const auto is = [&name](ModeSubScreen screen) { return name == engine::EnumToName(screen); };

  if (is(ModeSubScreen::StoryMode) || is(ModeSubScreen::StoryModeNoteUp)) {
    // Set here as well as in the click handlers, because Start opens a sub-screen with nothing but
    // its name.
    SetMode(is(ModeSubScreen::StoryMode) ? GameMode::StoryMode : GameMode::StoryModeNoteUp);
    if (engine::GameObject* weeks = weekSelect.Get()) weeks->SetActive(true);
    return;
  }
  for (const FreePlayScreen& entry : kFreePlayScreens)
    if (is(entry.screen)) {
      SetMode(entry.mode);
      // Practice uses its own screen when one is assigned and falls back to the shared free-play
      // screen when it is not. The other entries always use the shared one.
      if (FreePlayController* practice = practiceFreePlayController.Get();
          practice && entry.mode == GameMode::PracticeFreePlay)
        practice->GetGameObject()->SetActive(true);
      else
        ActivateFreePlay();
      return;
    }
  if (is(ModeSubScreen::FreePlayLandscape)) {
    // Its list fills for the mode it opens in.
    SetMode(GameMode::FreePlayLandscape);
    if (engine::GameObject* landscape = freePlayLandscapeController.Get()) landscape->SetActive(true);
    return;
  }
  if (is(ModeSubScreen::Challenge)) {
    // Only the mode is set; no view is switched on here for this screen.
    SetMode(GameMode::Challenge);
    return;
  }
  if (is(ModeSubScreen::FreePlayHtml5)) {
    if (LevelController* level = LevelController::ins.Get()) level->gameMode = GameMode::FreePlayHtml5;
    ActivateFreePlay();
    return;
  }
  // The rest of the name after the prefix is the search text: the prefix followed by "abc"
  // searches for "abc". The text is cut out before the sub-screen is closed, and the free-play
  // screen is active before its search starts.
  if (name.starts_with(FreePlayController::kSearchPrefix)) {
    ActivateFreePlay();
    if (FreePlayController* screen = freePlayController.Get())
      StartCoroutine(
          screen->SearchSong(name.substr(std::char_traits<char>::length(FreePlayController::kSearchPrefix))));
    OnCloseSubScreen();
    return;
  }
  if (is(ModeSubScreen::character)) {
    if (SelectCharacterViewUI* view = selectCharacterViewUI.Get()) view->Open();
    return;
  }
  // An empty name ends quietly; an unknown one is logged, and the mode stays as it was.
  if (!name.empty())
    engine::Log::Warning("Mode select: no sub-screen named \"" + name + "\"; the main view stays");
}

// The shared path of the mode buttons. With busyCheck a press during an entry is dropped whole,
// without being tracked. The two story buttons pass false and the others true.
void ModeSelectController::OpenModeScreen(bool busyCheck, std::optional<GameMode> mode, ModeSubScreen screen,
                                          const std::string& label) {
  if (busyCheck && isEnteringGame) return;
  // Without a mode the choice is left to OpenSubScreen.
  if (mode) SetMode(*mode);
  OpenSubScreen(engine::EnumToName(screen));
  TrackClick(label);
}

// The mode comes first: the week select reads it when it shows (the highest unlocked week, the locks).
void ModeSelectController::OnClickStoryMode() {
  OpenModeScreen(false, GameMode::StoryMode, ModeSubScreen::StoryMode, "StoryMode");
}
void ModeSelectController::OnClickStoryModeNoteUp() {
  OpenModeScreen(false, GameMode::StoryModeNoteUp, ModeSubScreen::StoryModeNoteUp, "NoteUp");
}
void ModeSelectController::OnClickFreePlay() {
  OpenModeScreen(true, GameMode::FreePlay, ModeSubScreen::FreePlay, "FreePlay");
}
void ModeSelectController::OnClickFreePlayLandscape() {
  // Passes no mode, since OpenSubScreen sets the landscape mode just before it shows the list.
  OpenModeScreen(true, std::nullopt, ModeSubScreen::FreePlayLandscape, "FreePlayLandscape");
}
void ModeSelectController::OnClickFreePlayShottingGame() {
  OpenModeScreen(true, GameMode::FreePlayShottingGame, ModeSubScreen::FreePlayShotting, "Shotting");
}
void ModeSelectController::OnClickFreePlayTwoMarlix() {
  OpenModeScreen(true, GameMode::TwoMarlix, ModeSubScreen::TwoMarlix, "TwoMarlix");
}
void ModeSelectController::OnClickCharacterTestMode() {
  OpenModeScreen(true, GameMode::CharacterTest, ModeSubScreen::CharacterTest, "Character test");
}
void ModeSelectController::OnClickCharacterTestV2Mode() {
  OpenModeScreen(true, GameMode::CharacterTestV2, ModeSubScreen::CharacterTest, "Character test V2");
}
void ModeSelectController::OnChallengeMenuClicked() {
  OpenModeScreen(true, GameMode::Challenge, ModeSubScreen::Challenge, "Challenge");
}
void ModeSelectController::OnClickPracticeFreePlay() {
  OpenModeScreen(true, GameMode::PracticeFreePlay, ModeSubScreen::PracticeFreePlay, "PracticeFreePlay");
}
void ModeSelectController::OnClickRiduzIvuFreePlay() {
  OpenModeScreen(true, GameMode::RiduzIvuFreePlay, ModeSubScreen::RiduzIvuFreePlay, "RiduzIvuFreePlay");
}
void ModeSelectController::OnClickFreePlayRiduzIvu() {
  OpenModeScreen(true, GameMode::RiduzIvuFreePlay, ModeSubScreen::FreePlay, "Riduz ivu");
}
void ModeSelectController::OnClickFreePlayHtml5() {
  OpenModeScreen(true, GameMode::FreePlayHtml5, ModeSubScreen::FreePlayHtml5, "FreePlayHtml5");
}

// Starts the last free-play song straight from the menu, without opening a sub-screen.
void ModeSelectController::OnClickStart() {
  if (isEnteringGame) return;
  // Raised before anything else, so a second press cannot start another entry; the failure branch
  // below lowers it again.
  isEnteringGame = true;
  SetMode(GameMode::FreePlay);
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetSong(level->GetLastLevel(GameMode::FreePlay)) : nullptr;
  TrackClick("Start");
  // Also covers a missing level controller, which leaves the song null, so level can be used
  // without a check further down.
  if (!song) {
    engine::Log::Error("Mode select: no free-play song to start");
    isEnteringGame = false;
    return;
  }
  // The swap choice is handed over before the entry starts. Without a swap selector the controller
  // keeps its earlier value.
  if (const SwapCharacterSelect* swap = swapCharacterSelect.Get())
    level->isSwapCharacter = swap->isSwapCharacter;
  // Through the enter routine, so a last level that exists only as a download is made ready first.
  StartCoroutine(EnterGameCor(*song, GameMode::FreePlay, level->gameDifficultMode, false, false, true,
                              nullptr, false, nullptr));
}

// Needs no song, so it skips the enter routine and loads the game scene directly.
void ModeSelectController::OnClickFoodMode() {
  if (isEnteringGame) return;
  isEnteringGame = true;
  // Must come before GetSceneGameName, which is asked for the scene without being told the mode.
  if (LevelController* level = LevelController::ins.Get()) level->gameMode = GameMode::Food;
  AudioManager2::Instance()->StopBGM();
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  LoadScene(LevelController::GetSceneGameName());
  TrackClick("Food Mode");
}

// Enters the game with the first song of the current week, in the controller's mode. The caller
// decides whether the scene changes once loading is done and may follow the loading through the
// two callbacks.
void ModeSelectController::EnterCurrentWeek(bool isTryWeek, bool changeSceneAfterLoaded,
                                            std::function<void()> onLoaded,
                                            std::function<void(float)> onProgress) {
  AudioManager2::Instance()->StopBGM();
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  isEnteringGame = true;
  LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> week = level ? level->GetWeekSong(level->currentWeek) : std::vector<SongPtr>{};
  // The loading display and the busy flag are already up at this point, so both are taken back;
  // otherwise the screen would stay covered and its buttons dead. A missing level controller ends
  // here too.
  if (week.empty()) {
    engine::Log::Error("Mode select: the current week has no song");
    SceneLoading::EndIfShowing();
    isEnteringGame = false;
    return;
  }
  const SongPtr& song = week.front();
  StartCoroutine(EnterGameCor(*song, level->gameMode, ChosenDifficulty(selectMode.Get()), isTryWeek, false,
                              changeSceneAfterLoaded, std::move(onLoaded), false, std::move(onProgress)));
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("StoryMode:PlaySong:" + song->id, 1);
}

void ModeSelectController::OnClickStartStoryMode() {
  if (isEnteringGame) return;
  LevelController* level = LevelController::ins.Get();
  // A locked week ignores the press, before any music or display has changed.
  if (!level || !level->IsWeekUnlocked(level->gameMode, level->currentWeek)) return;
  // Taken before the entry begins, so the time covers the whole load.
  level->timeStartLoadGame = static_cast<float>(engine::Time::RealtimeSinceStartup());
  EnterCurrentWeek(false, true, nullptr, nullptr);
}

void ModeSelectController::OnClickTryWeekWithAds() {
  StartCoroutine(TryWeekWithAdsRoutine());
  TrackClick("Unlock week");
}

// Loads the week's first song and shows a rewarded ad meanwhile. The scene changes only when the
// load has finished and the ad has ended without failure; a reward also unlocks the week.
engine::Routine ModeSelectController::TryWeekWithAdsRoutine() {
  AudioManager2::Instance()->StopBGM();
  // Shared with the ad callbacks, which may come after this routine has ended.
  struct Flags {
    // Keeps the ad to one request, since progress is reported repeatedly.
    bool isShowAds = false;
    // Raised by the reward, the failure and the skip alike, so the wait below ends in each case.
    bool isCloseAds = false;
  };
  auto flags = std::make_shared<Flags>();
  isEnteringGame = true;
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> week = level ? level->GetWeekSong(level->currentWeek) : std::vector<SongPtr>{};
  if (week.empty()) {
    engine::Log::Error("Mode select: the current week has no song to try");
    SceneLoading::EndIfShowing();
    isEnteringGame = false;
    co_return;
  }
  const SongPtr song = week.front();
  // The ad may answer after this screen is gone, so the callbacks look the screen up instead of
  // holding a plain pointer.
  const engine::Ref<ModeSelectController> self(this);
  // Shared by failure and skip. Lowering isEnteringGame tells the routine to stop after its wait
  // and frees the buttons for another try.
  const auto adFailed = [self, flags](const char* id, const char* text) {
    if (ModeSelectController* screen = self.Get()) screen->isEnteringGame = false;
    flags->isCloseAds = true;
    SceneLoading::EndIfShowing();
    TranslatedToast::ShowById(id, text);
  };
  const auto onProgress = [flags, adFailed](float progress) {
    // The ad starts with the first report of at least 0.01: 0.005 is passed over, 0.02 shows it,
    // and 0.5 is ignored because the flag is already up.
    if (progress < 0.01f || flags->isShowAds) return;
    flags->isShowAds = true;
    std::optional<RewardClaim> claim;
    // Built as the ad is requested, from the mode and the week's id; it stays empty without a
    // level controller.
    if (const LevelController* current = LevelController::ins.Get())
      claim = AdClaims::Week(current->gameMode, current->GetWeekIdByWeek(current->currentWeek));
    AdsManager::Instance()->ShowRewardedAd(
        [flags] {
          flags->isCloseAds = true;
          LevelController* current = LevelController::ins.Get();
          if (!current) return;
          // Note-up weeks are logged under their own name, so week 3 gives
          // "WeekSelect:NoteUpUnlockWeek:3" there and "WeekSelect:UnlockWeek:3" in other modes.
          const std::string prefix = current->gameMode == GameMode::StoryModeNoteUp
                                         ? "WeekSelect:NoteUpUnlockWeek:"
                                         : "WeekSelect:UnlockWeek:";
          AnalyticsHub::Instance().GameEvents().LogDesignEvent(prefix + std::to_string(current->currentWeek),
                                                               1);
          current->UnlockWeek(current->currentWeek, current->gameMode);
        },
        [adFailed] { adFailed("text_3001", "No ads or network is not available, please try again later"); },
        [adFailed] { adFailed("text_3002", "This ad is skipped"); }, true, std::move(claim));
  };
  // The sixth argument keeps the scene from changing when loading ends, which leaves that step to
  // this routine once the ad is over.
  co_yield EnterGameCor(*song, level->gameMode, ChosenDifficulty(selectMode.Get()), false, false, false,
                        nullptr, false, onProgress);
  // The plain pointer is enough here, because this routine's own share keeps the flags alive for
  // as long as it waits. If the ad has already ended, the condition holds at once.
  co_yield engine::Wait::Until([state = flags.get()] { return state->isCloseAds; });
  // Still raised after a reward; a failed or skipped ad has lowered it, and then the game is not
  // entered.
  if (!isEnteringGame) co_return;
  LoadScene(LevelController::GetSceneGameName());
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("StoryMode:PlaySong:" + song->id, 1);
}

void ModeSelectController::OnClickRegularEvent() {
  if (isEnteringGame) return;
  // Stays raised, since the scene is left.
  isEnteringGame = true;
  LoadScene(SceneController::SCENE_EVENT_REGULAR);
}

// Takes whatever scene name the button supplies and has no busy check; the name also becomes part
// of the tracked label.
void ModeSelectController::OnClickEvent(const std::string& sceneName) {
  LoadScene(sceneName);
  TrackClick("OnClickEvent_" + sceneName);
}

void ModeSelectController::OnClickBack() {
  // The sub-screen is closed before the mode selection scene is loaded afresh, so the load does
  // not begin with it still open.
  OnCloseSubScreen();
  LoadScene(SceneController::SCENE_MODE_SELECT());
}

void ModeSelectController::OnClickHome() {
  LoadScene(SceneController::SCENE_HOME);
}

}  // namespace tapline
