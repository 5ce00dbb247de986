#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The judgement of a player's hit, by the note's distance to the perfect line. The note keeps it and the
// judgement text shows it.
enum class JudgementState { PERFECT = 0, GOOD = 1, COOL = 2, BAD = 3 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::JudgementState> {
  static constexpr engine::EnumName<tapline::JudgementState> kNames[] = {
      {tapline::JudgementState::PERFECT, "PERFECT"},
      {tapline::JudgementState::GOOD, "GOOD"},
      {tapline::JudgementState::COOL, "COOL"},
      {tapline::JudgementState::BAD, "BAD"},
  };
};
