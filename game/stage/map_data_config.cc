/*
 * Ties each difficulty's play values to their field names through one table of member pointers,
 * used for both registering and reading. Describe joins every value name with every suffix and
 * registers the member in the matching cell, while For reads a single column of the same table.
 * The names, the table rows and the member order of DifficultyValues must therefore change
 * together.
 */
#include "game/stage/map_data_config.h"

#include <array>
#include <string>

namespace tapline {
namespace {

using Member = float MapDataConfig::*;
using M = MapDataConfig;

// The index here is also the column in kMembers; reordering one alone would register fields under
// another difficulty's name.
constexpr std::array<const char*, 4> kSuffixes{"Easy", "Normal", "Hard", "Hell"};
constexpr std::array<const char*, 6> kNames{
    "dvDamageReceivedRatio",        "minTimeBetweenTwoNote",
    "minTimeBetweenTwoSpecialNote", "maxHealth",
    "damageReceivedWhenMissNote",   "damageReceivedWhenPressWrongNote"};
// Rows in kNames order, columns in difficulty order.
constexpr std::array<std::array<Member, 4>, 6> kMembers{{
    {&M::dvDamageReceivedRatioEasy, &M::dvDamageReceivedRatioNormal, &M::dvDamageReceivedRatioHard,
     &M::dvDamageReceivedRatioHell},
    {&M::minTimeBetweenTwoNoteEasy, &M::minTimeBetweenTwoNoteNormal, &M::minTimeBetweenTwoNoteHard,
     &M::minTimeBetweenTwoNoteHell},
    {&M::minTimeBetweenTwoSpecialNoteEasy, &M::minTimeBetweenTwoSpecialNoteNormal,
     &M::minTimeBetweenTwoSpecialNoteHard, &M::minTimeBetweenTwoSpecialNoteHell},
    {&M::maxHealthEasy, &M::maxHealthNormal, &M::maxHealthHard, &M::maxHealthHell},
    {&M::damageReceivedWhenMissNoteEasy, &M::damageReceivedWhenMissNoteNormal,
     &M::damageReceivedWhenMissNoteHard, &M::damageReceivedWhenMissNoteHell},
    {&M::damageReceivedWhenPressWrongNoteEasy, &M::damageReceivedWhenPressWrongNoteNormal,
     &M::damageReceivedWhenPressWrongNoteHard, &M::damageReceivedWhenPressWrongNoteHell},
}};

}  // namespace

void MapDataConfig::Describe(engine::RecordBuilder<MapDataConfig>& record) {
  // Value 3 with d 2, for example, registers "maxHealthHard" for the member maxHealthHard.
  for (size_t value = 0; value < kNames.size(); ++value)
    for (size_t d = 0; d < kSuffixes.size(); ++d)
      record.Field(std::string(kNames[value]) + kSuffixes[d], kMembers[value][d]);
}

std::optional<DifficultyValues> MapDataConfig::For(int difficulty) const {
  // Both bounds are tested on the int, because the cast below would turn a negative number into a
  // huge index.
  if (difficulty < 0 || difficulty >= static_cast<int>(kSuffixes.size())) return std::nullopt;
  const auto d = static_cast<size_t>(difficulty);
  return DifficultyValues{this->*kMembers[0][d], this->*kMembers[1][d], this->*kMembers[2][d],
                          this->*kMembers[3][d], this->*kMembers[4][d], this->*kMembers[5][d]};
}

}  // namespace tapline
