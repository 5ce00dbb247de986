#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The game modes. The value names are composed into stored preference keys and scene names, and the
// backup walks the values in ascending order, so names and numbers are both storage format.
enum class GameMode {
  FreePlay = 0,
  StoryMode = 1,
  EventMode = 2,
  Challenge = 3,
  RiduzIvuFreePlay = 4,
  FreePlayShottingGame = 5,
  CharacterTest = 6,
  FreePlayNoteUp = 7,
  StoryModeNoteUp = 8,
  TwoMarlix = 9,
  Food = 10,
  CharacterTestV2 = 11,
  FreePlayLandscape = 12,
  FreePlayNoteUpLandscape = 13,
  PracticeFreePlay = 14,
  FreePlayHtml5 = 15,
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::GameMode> {
  static constexpr engine::EnumName<tapline::GameMode> kNames[] = {
      {tapline::GameMode::FreePlay, "FreePlay"},
      {tapline::GameMode::StoryMode, "StoryMode"},
      {tapline::GameMode::EventMode, "EventMode"},
      {tapline::GameMode::Challenge, "Challenge"},
      {tapline::GameMode::RiduzIvuFreePlay, "RiduzIvuFreePlay"},
      {tapline::GameMode::FreePlayShottingGame, "FreePlayShottingGame"},
      {tapline::GameMode::CharacterTest, "CharacterTest"},
      {tapline::GameMode::FreePlayNoteUp, "FreePlayNoteUp"},
      {tapline::GameMode::StoryModeNoteUp, "StoryModeNoteUp"},
      {tapline::GameMode::TwoMarlix, "TwoMarlix"},
      {tapline::GameMode::Food, "Food"},
      {tapline::GameMode::CharacterTestV2, "CharacterTestV2"},
      {tapline::GameMode::FreePlayLandscape, "FreePlayLandscape"},
      {tapline::GameMode::FreePlayNoteUpLandscape, "FreePlayNoteUpLandscape"},
      {tapline::GameMode::PracticeFreePlay, "PracticeFreePlay"},
      {tapline::GameMode::FreePlayHtml5, "FreePlayHtml5"},
  };
};
