#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/results/game_result_scene_controller.h"

namespace tapline {

class ITwoMarlixGamePlay;
class ITwoMarlixPlayerStats;

// The two-player result panel: the winner (or a draw), then each side's icon, tag and six lines of counts,
// one after the other, then the buttons: replay, or, while the song is locked in the mode, unlock by a
// rewarded ad and replay.
class TwoMarlixGameResult : public engine::Component {
 public:
  engine::Ref<engine::GameObject> firstPlayerContainer;
  engine::Ref<engine::GameObject> secondPlayerContainer;
  engine::Ref<engine::GameObject> buttonContainer;
  engine::Ref<engine::UiText> firstPlayerGameInformation;
  engine::Ref<engine::UiText> secondPlayerGameInformation;
  engine::Ref<engine::UiText> gameResult;
  engine::Ref<engine::UiImage> firstPlayerIcon;
  engine::Ref<engine::UiImage> secondPlayerIcon;
  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::GameObject> btnReplay;
  engine::Ref<engine::GameObject> btnUnlockAndReplay;
  engine::Ref<engine::UiText> txtFirstPlayerTag;
  engine::Ref<engine::UiText> txtSecondPlayerTag;
  // The winner's crown over each side's icon; both stay hidden on a draw.
  engine::Ref<engine::GameObject> firstPlayerCrown;
  engine::Ref<engine::GameObject> secondPlayerCrown;
  // The pause after each reveal step, seconds.
  float animTime = 0.5f;

  static void Describe(engine::TypeBuilder<TwoMarlixGameResult>& type);

  void Show(std::shared_ptr<const ITwoMarlixGamePlay> match);
  void OnClickBtnReplay();
  void OnClickBtnUnlockAndReplay();

  // "WIN: P1", "WIN: P2" or "DRAW", in the current language.
  static std::string ResultLine(const ITwoMarlixGamePlay& match);
  // Score, Perfect, Good, Cool, Bad and Miss, one line each, every line ending with a line break.
  static std::string StatisticsText(const ITwoMarlixPlayerStats& side);
  // Ads needed to unlock the song in the mode: the online song's own count, else the configured one.
  static int AdsNeeded(const Song& song);

 private:
  engine::Routine ShowResultRoutine(std::shared_ptr<const ITwoMarlixGamePlay> gamePlay);
  engine::Routine ReplayRoutine();
  void OnUnlockAdWatched();
  void OnUnlockAdFailed();
  void Reveal(engine::GameObject* step);

  // The song the unlock ad was asked for.
  SongPtr unlockSong_;
};

// The result scene's controller in the two-player mode: it shows the two-player panel with the last match
// and reports nothing (the game reported the finished play itself). Without a match it goes home.
class TwoMarlixGameResultController : public GameResultSceneController {
 public:
  engine::Ref<TwoMarlixGameResult> twoMarlixGameResult;

  static void Describe(engine::TypeBuilder<TwoMarlixGameResultController>& type);
  void ShowGameResult() override;
};

}  // namespace tapline
