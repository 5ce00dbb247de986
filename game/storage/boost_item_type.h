#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The kinds of boost item. Counts are stored under the value's name, so the names are storage format.
enum class BoostItemType { Health = 0, SpeedDown = 1, SpeedUp = 2, GhostTap = 3, DerodEded = 4, Speed = 5 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::BoostItemType> {
  static constexpr engine::EnumName<tapline::BoostItemType> kNames[] = {
      {tapline::BoostItemType::Health, "Health"},       {tapline::BoostItemType::SpeedDown, "SpeedDown"},
      {tapline::BoostItemType::SpeedUp, "SpeedUp"},     {tapline::BoostItemType::GhostTap, "GhostTap"},
      {tapline::BoostItemType::DerodEded, "DerodEded"}, {tapline::BoostItemType::Speed, "Speed"},
  };
};
