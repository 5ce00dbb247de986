/*
 * Maps every GameMode value to the text shown to players, as a compile-time table.
 */
#pragma once

#include "game/core/common_util.h"
#include "game/core/game_mode.h"

// The name of each game mode as the player reads it (CommonUtil::GetEnumDescription).
template <>
struct tapline::EnumDescriptions<tapline::GameMode> {
  using M = tapline::GameMode;
  // Display text only: the names that go into stored keys are in EnumNames, so CharacterTestV2
  // keeps that name there while reading "Character Test 2" here. Each row carries its own
  // enumerator, so a new mode needs a row of its own.
  static constexpr tapline::EnumDescription<M> kDescriptions[] = {
      {M::FreePlay, "Free Play"},
      {M::StoryMode, "Story"},
      {M::EventMode, "Event"},
      {M::Challenge, "Challenge"},
      {M::RiduzIvuFreePlay, "Riduz Ivu"},
      {M::FreePlayShottingGame, "Shooting"},
      {M::CharacterTest, "Character Test"},
      {M::FreePlayNoteUp, "Note Up"},
      {M::StoryModeNoteUp, "Story Note Up"},
      {M::TwoMarlix, "Two Marlix"},
      {M::Food, "Food"},
      {M::CharacterTestV2, "Character Test 2"},
      {M::FreePlayLandscape, "Landscape Free Play"},
      {M::FreePlayNoteUpLandscape, "Landscape Note Up"},
      {M::PracticeFreePlay, "Practice"},
      {M::FreePlayHtml5, "Web Free Play"},
  };
};
