/*
 * Fixes the number of each reward kind and pairs it with a text name through a specialisation of
 * the engine's EnumNames. A new kind needs an enumerator, a row in the name table and a case in
 * RewardSystem::ApplyReward; without that case it falls to the default and grants nothing.
 */
#pragma once

#include <cstdint>

#include "engine/core/enum_names.h"

namespace tapline {

// The kinds of reward; the dispatcher applies a reward by its kind alone. Kinds 0 to 5 name a song of a
// game mode and grant nothing.
enum class RewardType : int32_t {
  // Also the initial kind of RewardData and RewardPopupInfo, so a reward whose kind was never set
  // grants nothing.
  UNLOCK_SONG_FREE_PLAY = 0,
  UNLOCK_SONG_RIDUZ_IVU = 1,
  UNLOCK_SONG_SHOOTING_GAME = 2,
  UNLOCK_SONG_TWO_MARLIX = 3,
  UNLOCK_SONG_CHARACTER_TEST = 4,
  UNLOCK_SONG_RANDOM_MODE = 5,
  // The three character kinds share one path in the dispatcher, UnlockCharacters, which gets the
  // whole reward and can read the kind from it.
  UNLOCK_CHARACTER_DV = 6,
  UNLOCK_CHARACTER_SK = 7,
  UNLOCK_CHARACTER_OP = 8,
  UNLOCK_NOTE = 9,
  // This kind and the next can stand in for each other, depending on
  // GameConfig::CUSTOM_MAP_OR_SONG_ENABLE.
  UNLOCK_BACKGROUND = 10,
  UNLOCK_MUSIC_SONG = 11,
  GET_COIN = 12,
  GET_ITEM = 13,
  UNLOCK_TOUCH_EFFECT = 14,
  UNLOCK_COMBO_TEXT = 15,
  UNLOCK_HEALTH_BAR = 16,
  UNLOCK_WEEK = 17,
  UNLOCK_COMBO_TEXT_EACH_TURN = 18,
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::RewardType> {
  using R = tapline::RewardType;
  // Each name is spelled exactly as its enumerator, so renaming a kind means changing both parts
  // of its row.
  static constexpr engine::EnumName<R> kNames[] = {
      {R::UNLOCK_SONG_FREE_PLAY, "UNLOCK_SONG_FREE_PLAY"},
      {R::UNLOCK_SONG_RIDUZ_IVU, "UNLOCK_SONG_RIDUZ_IVU"},
      {R::UNLOCK_SONG_SHOOTING_GAME, "UNLOCK_SONG_SHOOTING_GAME"},
      {R::UNLOCK_SONG_TWO_MARLIX, "UNLOCK_SONG_TWO_MARLIX"},
      {R::UNLOCK_SONG_CHARACTER_TEST, "UNLOCK_SONG_CHARACTER_TEST"},
      {R::UNLOCK_SONG_RANDOM_MODE, "UNLOCK_SONG_RANDOM_MODE"},
      {R::UNLOCK_CHARACTER_DV, "UNLOCK_CHARACTER_DV"},
      {R::UNLOCK_CHARACTER_SK, "UNLOCK_CHARACTER_SK"},
      {R::UNLOCK_CHARACTER_OP, "UNLOCK_CHARACTER_OP"},
      {R::UNLOCK_NOTE, "UNLOCK_NOTE"},
      {R::UNLOCK_BACKGROUND, "UNLOCK_BACKGROUND"},
      {R::UNLOCK_MUSIC_SONG, "UNLOCK_MUSIC_SONG"},
      {R::GET_COIN, "GET_COIN"},
      {R::GET_ITEM, "GET_ITEM"},
      {R::UNLOCK_TOUCH_EFFECT, "UNLOCK_TOUCH_EFFECT"},
      {R::UNLOCK_COMBO_TEXT, "UNLOCK_COMBO_TEXT"},
      {R::UNLOCK_HEALTH_BAR, "UNLOCK_HEALTH_BAR"},
      {R::UNLOCK_WEEK, "UNLOCK_WEEK"},
      {R::UNLOCK_COMBO_TEXT_EACH_TURN, "UNLOCK_COMBO_TEXT_EACH_TURN"},
  };
};
