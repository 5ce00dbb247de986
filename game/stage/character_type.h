#pragma once

#include <cstdint>

#include "engine/core/enum_names.h"

namespace tapline {

// A character's slot on the stage: the player's side, the opponent's, or the companion.
enum class CharacterType : int32_t { Dorvin = 0, Opponent = 1, Selka = 2 };

// The side a character stands on is its slot.
using CharacterSide = CharacterType;

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::CharacterType> {
  static constexpr engine::EnumName<tapline::CharacterType> kNames[] = {
      {tapline::CharacterType::Dorvin, "Dorvin"},
      {tapline::CharacterType::Opponent, "Opponent"},
      {tapline::CharacterType::Selka, "Selka"}};
};
