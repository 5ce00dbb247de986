#pragma once

#include <optional>

#include "engine/core/value_type.h"

namespace tapline {

// One difficulty's play values of a stage.
struct DifficultyValues {
  float dvDamageReceivedRatio = 1;
  float minTimeBetweenTwoNote = 0;
  float minTimeBetweenTwoSpecialNote = 0;
  float maxHealth = 0;
  // -1: not set.
  float damageReceivedWhenMissNote = -1;
  float damageReceivedWhenPressWrongNote = -1;
};

// A stage's play values per difficulty, stored as the authored fields "<value><Easy|Normal|Hard|Hell>".
struct MapDataConfig {
  // Easy takes no damage from opponent hits or the stage's scripts until a stage says otherwise.
  float dvDamageReceivedRatioEasy = 0, dvDamageReceivedRatioNormal = 1, dvDamageReceivedRatioHard = 1,
        dvDamageReceivedRatioHell = 1;
  // Seconds; below 0 every note is kept.
  float minTimeBetweenTwoNoteEasy = 0.2f, minTimeBetweenTwoNoteNormal = -1, minTimeBetweenTwoNoteHard = -1,
        minTimeBetweenTwoNoteHell = -1;
  float minTimeBetweenTwoSpecialNoteEasy = -1, minTimeBetweenTwoSpecialNoteNormal = -1,
        minTimeBetweenTwoSpecialNoteHard = -1, minTimeBetweenTwoSpecialNoteHell = -1;
  // 0 or less: the stage's maximum, then the game's.
  float maxHealthEasy = -1, maxHealthNormal = -1, maxHealthHard = -1, maxHealthHell = -1;
  // -1: the game's amount (wrong presses: the stage's first).
  float damageReceivedWhenMissNoteEasy = -1, damageReceivedWhenMissNoteNormal = -1,
        damageReceivedWhenMissNoteHard = -1, damageReceivedWhenMissNoteHell = -1;
  float damageReceivedWhenPressWrongNoteEasy = -1, damageReceivedWhenPressWrongNoteNormal = -1,
        damageReceivedWhenPressWrongNoteHard = -1, damageReceivedWhenPressWrongNoteHell = -1;

  static void Describe(engine::RecordBuilder<MapDataConfig>& record);
  // The values of difficulty 0 to 3 (easy, normal, hard, hell); none for any other.
  std::optional<DifficultyValues> For(int difficulty) const;
};

}  // namespace tapline
