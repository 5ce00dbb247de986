/*
 * Lists the ways a song can be unlocked and pairs each value with its text name for the engine's
 * enum naming, so a new value needs a row there too.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// How a song is unlocked.
enum class SongUnlockType { ALL = 0, BY_ADS = 1, BY_COIN = 2, BY_EVENT = 3 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::SongUnlockType> {
  static constexpr engine::EnumName<tapline::SongUnlockType> kNames[] = {
      {tapline::SongUnlockType::ALL, "ALL"},
      {tapline::SongUnlockType::BY_ADS, "BY_ADS"},
      {tapline::SongUnlockType::BY_COIN, "BY_COIN"},
      {tapline::SongUnlockType::BY_EVENT, "BY_EVENT"},
  };
};
