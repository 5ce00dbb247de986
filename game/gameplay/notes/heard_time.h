#pragma once

namespace tapline {

// When the player hears song time t: the one rule behind note placement, the spawn window, judging, the
// timing text, the beat ticks and both calibration screens.
//
// The song clock (MusicController::GetCurrentTimePlay) is the instrumental's sample being heard: the
// engine's audio clock already takes off the output latency the device reports. A note of chart time s
// therefore belongs on the perfect line when the song clock reads s + NoteShift(...), which is s with the
// built-in settings. The configured audio delays (GameConfig DELAY_TIME_CUSTOM_DEFAULT and
// DELAY_TIME_PLAY_MUSIC) stay shifts: what they add beyond their built-in values (the latency a clock that
// reads the raw source position would have) moves notes, so a remote value still moves notes by its change.
// The player's note delay (noteTimeDelay, milliseconds) is the output latency the device does not report,
// as both calibration screens measure it: tap time less heard time.
struct HeardTime {
  // The part of the configured delays that the audio clock already accounts for: their built-in values.
  static constexpr float kClockAccountedDelay = 0.175f + 0.05f;

  // The configured delays less kClockAccountedDelay, seconds: 0 with the built-in values.
  static float AudioDelayShift();
  // Seconds from a note's chart time to the song time at which it is on the perfect line.
  static float NoteShift(float noteTimeDelayMs, float dataOffsetMs);
};

}  // namespace tapline
