/*
 * Shows the result of a food-table play as two lines that appear one second apart, each with a
 * confirm sound. The numbers are read, and a beaten disk count stored, before the first wait; the
 * lines then wait in the coroutine until their turn. The base panel's staged reveal and
 * mode-dependent buttons are replaced by this shorter sequence and a fixed layout, and the scene
 * controller just opens the result screen.
 */
#include "game/results/vantor_game_result_food.h"

#include <algorithm>

#include "engine/core/wait.h"
#include "engine/text/text_format.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_helper.h"
#include "game/gameplay/data_transaction.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// The translated line filled with its two numbers; the built-in line when a translation does not fill.
std::string FillLine(const char* format, const std::string& first, const std::string& second) {
  engine::Result<std::string> line = engine::TextFormat::FormatChecked(
      TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(format), first, second);
  // If the built-in line fails to fill as well, the result is an empty string.
  if (!line) line = engine::TextFormat::FormatChecked(format, first, second);
  return line ? *line : std::string();
}

}  // namespace

void VantorGameResultFood::Describe(engine::TypeBuilder<VantorGameResultFood>& type) {
  type.Inherit<VantorGameResult>();
}

VantorGameResultFood::Lines VantorGameResultFood::RecordAndFormat(int disksEaten, int score) {
  const int bestScore = PlayerDataStore::GetHighScore(GameMode::Food, kScoreRecord);
  // With 7 disks eaten and a stored best of 5, the best becomes 7; with 3 eaten it stays 5, and
  // storing it again changes nothing.
  const int bestDisks = std::max(disksEaten, PlayerDataStore::GetHighScore(GameMode::Food, kDiskRecord));
  PlayerDataStore::TrySetHighScore(GameMode::Food, kDiskRecord, bestDisks);
  // The score's best is raised for display only; this method does not store it.
  return {FillLine(kDiskLine, std::to_string(disksEaten), GameHelper::FormatThousands(bestDisks)),
          FillLine(kScoreLine, GameHelper::FormatThousands(score),
                   GameHelper::FormatThousands(std::max(score, bestScore)))};
}

engine::Routine VantorGameResultFood::ShowResultCor() {
  const LevelController* level = LevelController::ins.Get();
  const Lines lines =
      RecordAndFormat(DataTransaction::Instance()->totalDisk, level ? level->currentScore : 0);
  engine::UiText* text = txtResult.Get();
  if (text) text->SetText("");
  co_yield engine::Wait::Seconds(1);
  for (const std::string* line : {&lines.disks, &lines.score}) {
    AudioManager2::Instance()->PlaySFX("confirmMenu");
    // The label is resolved anew for each line because it may have gone during a wait.
    if (engine::UiText* live = txtResult.Get()) live->SetText(live->Text() + *line);
    co_yield engine::Wait::Seconds(1);
  }
  isResultShown = true;
}

void VantorGameResultFood::SetupButtons() {
  SetShown(btnUnlockAndNext, false);
  SetShown(btnUnlockAndReplay, false);
  SetShown(btnNext, false);
  SetShown(btnReplay, true);
  SetShown(btnHome, true);
}

void FoodGameResultController::Describe(engine::TypeBuilder<FoodGameResultController>& type) {
  type.Inherit<GameResultSceneController>();
}

void FoodGameResultController::ShowGameResult() {
  ShowResultScreen();
}

}  // namespace tapline
