#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/song.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {

// The song row of the two-player list: play opens the character panel instead of starting the song, every
// watched unlock ad opens it too, and the row shows neither its high score nor the note direction.
class TwoMarlixSongUI : public SongUI {
 public:
  static void Describe(engine::TypeBuilder<TwoMarlixSongUI>& type);

  bool EndsLoadingAfterDownload() override { return true; }
  void StartSong() override;
  void SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining, bool favourite,
               bool unlocked, int totalAds, ListSongController* list) override;
  // The panel's play: the two-player game with the row's song, without a difficulty choice.
  void StartPlaySong();
  // Each watched ad opens the panel, so the song can be played once even while still locked.
  void ApplyAdUnlockStep(bool withFeedback) override;
};

// The two-player character panel: player 1 takes character 1 (the stage's player character) or character
// 2 (its opponent), by hand or by a random pick of 15 to 30 flips, and starts the song. The choice is
// LevelController::isSelectPlayer1, kept for the app's run; the chosen character's image stands upright,
// the other upside down, facing the player at the other end of the screen.
class TwoMarlixSongUIDetail : public engine::Component {
 public:
  inline static engine::Ref<TwoMarlixSongUIDetail> ins;
  static constexpr int kMinFlips = 15;
  static constexpr int kMaxFlips = 30;

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::UiImage> character1;
  engine::Ref<engine::UiImage> character2;
  engine::Ref<engine::GameObject> selectCharacter1;
  engine::Ref<engine::GameObject> selectCharacter2;
  engine::Ref<SongUI> currentSongUI;

  static void Describe(engine::TypeBuilder<TwoMarlixSongUIDetail>& type);
  void Awake() override;
  void Start() override { ins = this; }
  // A pick stopped early (the panel closed or gone) leaves the choice as it stands and frees the buttons.
  void OnDisable() override { isSelectingRandom_ = false; }

  void Show(SongUI* cell);
  void Hide();
  void SelectCharacter1();
  void SelectCharacter2();
  // 15 to 30 flips, character 1 first: an odd count ends on character 1.
  void SelectRandomCharacter();
  void StartRandomPick(int flips);
  void PlaySong();
  bool IsSelectingRandom() const { return isSelectingRandom_; }

 private:
  void ApplyChoice(bool player1);
  engine::Routine RandomCharacterRoutine(int flips);

  bool isSelectingRandom_ = false;
  engine::RoutineHandle pick_;
};

}  // namespace tapline
