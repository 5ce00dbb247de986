#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"
#include "game/stage/intro_data.h"

namespace engine {
class Animator;
}  // namespace engine

namespace tapline {

class GameController;

// The in-play HUD: the beat-timed start countdown, the score line under the lanes, and the objects shown
// during play (hidden for stage cut-scenes and by the HUD settings). It shows and hides; the game
// controller decides.
class GameUI : public engine::Component {
 public:
  // Holder of the built-in countdown set.
  engine::Ref<engine::GameObject> gStartGameCountDown;
  // The built-in countdown images: go, set, ready.
  std::vector<engine::Ref<engine::GameObject>> listCountDown;
  engine::Ref<engine::UiText> textInfo;
  engine::Ref<engine::GameObject> gButtonSkip;
  // Shown during play; the health bar among them follows the HUD setting.
  std::vector<engine::Ref<engine::GameObject>> listStartGame;
  // A mode's own play objects (the shooting mode's gun): they hide with the HUD for cut-scenes and the
  // result panel and come back with it for play.
  std::vector<engine::Ref<engine::GameObject>> playObjects;
  // The set of the running or last countdown.
  engine::Ref<IntroData> introData;
  engine::RoutineHandle countdownRoutine;

  static constexpr const char* kNormalFormat =
      "{3} | {4} | Speed:x{5:0.#}{6}Score:{0} | Misses:{1} | Accuracy:{2}% | Rating:{7}";
  static constexpr const char* kBotPlayFormat = "BOT PLAY\n{3} | {4} | Speed:x{5:0.#}";
  static constexpr const char* kPracticeFormat = "PRACTICE MODE\n{3} | {4} | Speed:x{5:0.#}";
  static constexpr const char* kAutoPlayPrefix = "<color=#00ff00>AUTO PLAY</color>\n";
  // A beat of the countdown is this over the BPM: the float just above 60.
  static constexpr float kBeatMinute = 60.0000038f;
  // Game seconds from a countdown's start to the song's first beat when nothing moves before it.
  static constexpr float kCountdownSeconds = 2;

  static void Describe(engine::TypeBuilder<GameUI>& type);
  void Awake() override;

  // Variant modes write their own lines.
  virtual void UpdateScoreInfo();
  static std::string FormatScoreInfo(const GameController& controller);
  // `format` translated and filled with the play's eight values ({0} score, {1} misses, {2} accuracy,
  // {3} singer, {4} song, {5} speed, {6} the separator, {7} rating); the built-in text where a
  // translation does not fill.
  static std::string FillScoreLine(const GameController& controller, const char* format);

  // Stops a running countdown and starts again from its first beat, its "Go" on the song's first beat
  // heard kCountdownSeconds after a sound asked for now can be.
  void StartGameCount();
  // The same with "Go" heard at `goHeardAt` (real seconds on the frame clock, where the music starts) and
  // each voice before it a beat of the song earlier; a voice that would come before a sound asked for now
  // can be heard is left out with its image.
  void StartGameCountTo(double goHeardAt);
  // A stage cut-scene starts: the skip button shows, the HUD and the tap areas hide.
  void StartAnimation();
  // It ends: the HUD comes back by its settings and hidden tap areas rise from below.
  void EndAnimation();
  void ApplySetting();

  // --- Panels, pause buttons and the tutorial start ---------------------------------------------------
  // Shown only in the story-mode tutorial song.
  engine::Ref<engine::GameObject> gButtonSkipTutorial;
  engine::Ref<engine::GameObject> gGameResult;
  engine::Ref<engine::GameObject> gWeekClear;
  engine::Ref<engine::GameObject> buttonPause;
  // The HUD's root; the controller's camera-zoom effects scale it, the HUD never does.
  engine::Ref<engine::Transform> hudContainer;
  // Off-screen place of the stage video during a cut-scene.
  static constexpr engine::Vector3 kVideoOutOfSight{999, 999, 999};
  void Start() override;
  void HideSkipButton();
  // Hidden from the death until a revival.
  void SetPauseButtonShown(bool shown);
  void ShowWeekClearScreen();
  void ShowResultScreen();
  // The pause button: the panel shows, play and the game clock halt.
  void OnPauseButtonClick(engine::GameObject* pausePanel);
  // The panel's resume: play goes on through an interstitial when one is due.
  void OnPauseScreenPlayButtonClick(engine::GameObject* pausePanel);
  // The panel's exit: back to the menus with no custom song range or boost item kept.
  void OnPauseScreenExitButtonClick();
  // How the panel's exit leaves; the running controller's GoToHome when empty.
  std::function<void()> leaveFromPause;
  // After a game over: the panel confirms with its sound and animation, then, GameConfig::ANIM_TIME later,
  // the song plays again (its scene already loading) or the menus open.
  void OnBtnReplayClick();
  void OnBtnHomeClick();

  // --- Game over and the revive offer --------------------------------------------------------------------
  // The game-over panel (a GameOverController), the revive panel with its buttons and the auto-offer panel
  // with its countdown (each a ReplayGame); any may be absent.
  engine::Ref<engine::GameObject> gGameOver;
  engine::Ref<engine::GameObject> gReplayScreen;
  engine::Ref<engine::GameObject> gReplayAutoScreen;
  // The game-over panel with the stage's custom game-over animation, or with the character sliding in from
  // the player's place; without a panel, straight on to the revive offer or the end.
  void ShowGameOverScreen(engine::Animator* customGameOver);
  // One of the revive panels: the one with buttons for practice, a new player's first offer and the
  // first seconds of a song, the auto-offer when a rewarded ad is ready, else the one with buttons.
  void ShowReplayScreen();
  // The revive panels' own ad revival: rewarded, both panels go and the play revives with full health;
  // no ad, an error popup over the panel, which stays; closed early, the play ends as lost.
  void AddPlayObject(engine::GameObject* object) { playObjects.emplace_back(object); }
  void ShowAdsRewardToRevival();
  void OnRevivalAdRewarded();
  void OnRevivalAdFailed();
  void OnRevivalAdSkipped();

 private:
  void SetPlayObjectsShown(bool shown);
  void ApplyHudVisibility();
  // Cut-scenes and the result panel: every play object and both tap areas hide.
  void HideHudAndTapAreas();
  // The music stops, "gameOverEnd" plays and the game-over panel's animator takes "Confirm".
  void ConfirmGameOver();
  engine::Routine ReplayRoutine();
  engine::Routine GoHomeRoutine();
  // The set to play: the stage's (copied under the map once per play when it is not in the scene), else
  // the built-in one with its images and clips.
  IntroData* CountdownSet();
  engine::Routine CountdownRoutine(double goHeardAt);

  // One countdown voice on the mixer, to be heard at `heardAt` (real seconds on the frame clock; one
  // already past starts at once); a restart silences it until then.
  void ScheduleCountdownVoice(engine::AudioClip* clip, double heardAt);
  // A countdown stopped or paused does not sound the voices it scheduled ahead.
  void SilenceCountdownVoices();

  // The stage set's copy of this play, made at its first countdown.
  engine::Ref<IntroData> stageSetCopy_;
  struct ScheduledVoice {
    engine::Ref<engine::AudioSource> source;
    double heardAt = 0;
  };
  std::vector<ScheduledVoice> scheduledVoices_;
  engine::Ref<IntroData> stageSetSource_;
};

}  // namespace tapline
