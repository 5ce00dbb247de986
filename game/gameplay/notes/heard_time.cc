/*
 * Adds the configured delays and the millisecond offsets into one shift in seconds.
 */
#include "game/gameplay/notes/heard_time.h"

#include "game/core/game_config.h"

namespace tapline {

float HeardTime::AudioDelayShift() {
  return GameConfig::DELAY_TIME_CUSTOM_DEFAULT + GameConfig::DELAY_TIME_PLAY_MUSIC - kClockAccountedDelay;
}

// Offsets of 30 and 20 ms add 0.05 s.
float HeardTime::NoteShift(float noteTimeDelayMs, float dataOffsetMs) {
  return AudioDelayShift() + (noteTimeDelayMs + dataOffsetMs) / 1000;
}

}  // namespace tapline
