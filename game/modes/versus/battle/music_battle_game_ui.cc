/*
 * Shows the battle's state on screen and keeps none of its own: the counts and the result arrive
 * as arguments and go straight to the widgets. Widgets, popups and sounds are looked up through
 * Refs at each use, and an unset one is skipped, so a HUD with parts left out still works. The
 * home press goes the other way, back to the running battle controller.
 */
#include "game/modes/versus/battle/music_battle_game_ui.h"

#include <algorithm>
#include <string>

#include "game/audio/audio_manager2.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"

namespace tapline {

namespace {

// The controller's count has no floor, so it can arrive negative: -2 is shown as "0".
void ShowCount(engine::UiText* text, int n) {
  if (text) text->SetText(std::to_string(std::max(n, 0)));
}

}  // namespace

void MusicBattleGameUI::Describe(engine::TypeBuilder<MusicBattleGameUI>& type) {
  type.Field("preparePhaseStatus", &MusicBattleGameUI::preparePhaseStatus)
      .Field("attackPhaseStatus", &MusicBattleGameUI::attackPhaseStatus)
      .Field("preparePhaseImage", &MusicBattleGameUI::preparePhaseImage)
      .Field("attackPhaseImage", &MusicBattleGameUI::attackPhaseImage)
      .Field("numPlayerCharacterAvailableText", &MusicBattleGameUI::numPlayerCharacterAvailableText)
      .Field("numEnemyCharacterAvailableText", &MusicBattleGameUI::numEnemyCharacterAvailableText)
      .Field("gameOverPopup", &MusicBattleGameUI::gameOverPopup)
      .Field("winPopup", &MusicBattleGameUI::winPopup)
      .Field("losePopup", &MusicBattleGameUI::losePopup)
      .Field("soundWin", &MusicBattleGameUI::soundWin)
      .Field("soundLose", &MusicBattleGameUI::soundLose)
      .Operation("OnClickButtonHome", &MusicBattleGameUI::OnClickButtonHome);
}

void MusicBattleGameUI::UpdateNumPlayerCharacterAvailable(int n) {
  ShowCount(numPlayerCharacterAvailableText.Get(), n);
}

void MusicBattleGameUI::UpdateNumEnemyCharacterAvailable(int n) {
  ShowCount(numEnemyCharacterAvailableText.Get(), n);
}

// Parts are only switched on here, so both must start inactive for the popup to show a single
// result.
void MusicBattleGameUI::ShowGameOverPopup(bool win) {
  if (engine::GameObject* popup = gameOverPopup.Get()) popup->SetActive(true);
  if (engine::GameObject* part = (win ? winPopup : losePopup).Get()) part->SetActive(true);
  engine::AudioClip* sound = (win ? soundWin : soundLose).Get();
  if (!sound) return;
  if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(sound);
}

void MusicBattleGameUI::OnClickButtonHome() {
  // The battle is found through its static instance, so the HUD needs no link to it; without one
  // the press does nothing.
  if (MusicBattleGameController* battle = MusicBattleGameController::instance.Get())
    battle->OnClickButtonHome();
}

}  // namespace tapline
