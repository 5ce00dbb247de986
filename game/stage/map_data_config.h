#pragma once

#include <optional>

#include "engine/data/value_type.h"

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
  float dvDamageReceivedRatioEasy = 1, dvDamageReceivedRatioNormal = 1, dvDamageReceivedRatioHard = 1,
        dvDamageReceivedRatioHell = 1;
  float minTimeBetweenTwoNoteEasy = 0, minTimeBetweenTwoNoteNormal = 0, minTimeBetweenTwoNoteHard = 0,
        minTimeBetweenTwoNoteHell = 0;
  float minTimeBetweenTwoSpecialNoteEasy = 0, minTimeBetweenTwoSpecialNoteNormal = 0,
        minTimeBetweenTwoSpecialNoteHard = 0, minTimeBetweenTwoSpecialNoteHell = 0;
  float maxHealthEasy = 0, maxHealthNormal = 0, maxHealthHard = 0, maxHealthHell = 0;
  float damageReceivedWhenMissNoteEasy = -1, damageReceivedWhenMissNoteNormal = -1,
        damageReceivedWhenMissNoteHard = -1, damageReceivedWhenMissNoteHell = -1;
  float damageReceivedWhenPressWrongNoteEasy = -1, damageReceivedWhenPressWrongNoteNormal = -1,
        damageReceivedWhenPressWrongNoteHard = -1, damageReceivedWhenPressWrongNoteHell = -1;

  static void Describe(engine::RecordBuilder<MapDataConfig>& record);
  // The values of difficulty 0 to 3 (easy, normal, hard, hell); none for any other.
  std::optional<DifficultyValues> For(int difficulty) const;
};

}  // namespace tapline
