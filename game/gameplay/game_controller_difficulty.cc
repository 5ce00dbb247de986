// The gameplay controller's per-difficulty play values.
#include <optional>

#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// Without a stage nothing is set for the difficulty, so the game's amounts apply.
std::optional<DifficultyValues> StageValues(const MapData* map, int difficulty) {
  return map ? map->mapDataConfig.For(difficulty) : MapDataConfig{}.For(difficulty);
}

}  // namespace

// Loads the stage's values for one difficulty into the controller. The two damage amounts are left
// to their own methods because they have fallbacks; the other values are copied as they stand.
void GameController::ApplyDifficultyConfig(int difficulty) {
  hpBonusByLongNoteRatio = GameConfig::HP_BONUS_BY_LONG_NOTE_RATIO;
  MapData* map = mapData.Get();
  // Without a stage, or with no values for this difficulty, these four fields keep what they held
  // before.
  if (const std::optional<DifficultyValues> values =
          map ? map->mapDataConfig.For(difficulty) : std::nullopt) {
    dvDamageReceivedRatio = values->dvDamageReceivedRatio;
    minTimeBetweenTwoNote = values->minTimeBetweenTwoNote;
    minTimeBetweenTwoSpecialNote = values->minTimeBetweenTwoSpecialNote;
    maxHealth = values->maxHealth;
  }
  ResetHpReduceWhenMissNote(difficulty);
  ResetHPReduceWhenPressWrongNote(difficulty);
  // This does not depend on the values above: it runs whenever there is a stage.
  if (map) map->mapDataConfigV2.GetCurrentConfig().ApplyTo(*map);
}

void GameController::ResetHpReduceWhenMissNote(int difficulty) {
  const std::optional<DifficultyValues> values = StageValues(mapData.Get(), difficulty);
  if (!values) return;
  // -1 marks the amount as unset and selects the game's default. 0 counts as a set value, so a
  // miss then costs nothing.
  damageReceivedWhenMissNote = values->damageReceivedWhenMissNote != -1
                                   ? values->damageReceivedWhenMissNote
                                   : static_cast<float>(GameConfig::HEALTH_DESCREASE_AMOUNT);
}

// Takes the first amount that is not -1: the difficulty's, then the stage's, then the game's. With
// -1 for the difficulty and 5 on the stage the result is 5. If there are no values at all, the
// present amount stays.
void GameController::ResetHPReduceWhenPressWrongNote(int difficulty) {
  const MapData* map = mapData.Get();
  const std::optional<DifficultyValues> values = StageValues(map, difficulty);
  if (!values) return;
  if (values->damageReceivedWhenPressWrongNote != -1)
    damageReceivedWhenPressWrongNote = values->damageReceivedWhenPressWrongNote;
  else if (map && map->hpReduceWhenPressWrong != -1)
    damageReceivedWhenPressWrongNote = static_cast<float>(map->hpReduceWhenPressWrong);
  else
    damageReceivedWhenPressWrongNote = static_cast<float>(GameConfig::HEALTH_DESCREASE_AMOUNT);
}

}  // namespace tapline
