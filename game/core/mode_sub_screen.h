#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The sub-screens of the mode-select scene. A sub-screen is handled by its value name, which is also the
// object name of its sub-scene object and the text the scene remembers.
enum class ModeSubScreen {
  StoryMode = 0,
  FreePlay = 1,
  FreePlayLandscape = 2,
  FreePlayShotting = 3,
  TwoMarlix = 4,
  CharacterTest = 5,
  StoryModeNoteUp = 6,
  Challenge = 7,
  PracticeFreePlay = 8,
  character = 9,
  RiduzIvuFreePlay = 10,
  FreePlayHtml5 = 11,
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ModeSubScreen> {
  static constexpr engine::EnumName<tapline::ModeSubScreen> kNames[] = {
      {tapline::ModeSubScreen::StoryMode, "StoryMode"},
      {tapline::ModeSubScreen::FreePlay, "FreePlay"},
      {tapline::ModeSubScreen::FreePlayLandscape, "FreePlayLandscape"},
      {tapline::ModeSubScreen::FreePlayShotting, "FreePlayShotting"},
      {tapline::ModeSubScreen::TwoMarlix, "TwoMarlix"},
      {tapline::ModeSubScreen::CharacterTest, "CharacterTest"},
      {tapline::ModeSubScreen::StoryModeNoteUp, "StoryModeNoteUp"},
      {tapline::ModeSubScreen::Challenge, "Challenge"},
      {tapline::ModeSubScreen::PracticeFreePlay, "PracticeFreePlay"},
      {tapline::ModeSubScreen::character, "character"},
      {tapline::ModeSubScreen::RiduzIvuFreePlay, "RiduzIvuFreePlay"},
      {tapline::ModeSubScreen::FreePlayHtml5, "FreePlayHtml5"},
  };
};
