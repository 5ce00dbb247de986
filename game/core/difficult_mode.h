#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The difficulty of a song. The value names are part of stored preference keys.
enum class DifficultMode { easy = 0, normal = 1, hard = 2, hell = 3 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::DifficultMode> {
  static constexpr engine::EnumName<tapline::DifficultMode> kNames[] = {
      {tapline::DifficultMode::easy, "easy"},
      {tapline::DifficultMode::normal, "normal"},
      {tapline::DifficultMode::hard, "hard"},
      {tapline::DifficultMode::hell, "hell"},
  };
};
