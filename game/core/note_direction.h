#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// Which way the notes move in a layout.
enum class NoteDirection { UP_TO_DOWN = 0, DOWN_TO_UP = 1 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::NoteDirection> {
  static constexpr engine::EnumName<tapline::NoteDirection> kNames[] = {
      {tapline::NoteDirection::UP_TO_DOWN, "UP_TO_DOWN"},
      {tapline::NoteDirection::DOWN_TO_UP, "DOWN_TO_UP"},
  };
};
