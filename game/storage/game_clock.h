#pragma once

#include <cstdint>
#include <functional>

#include "engine/text/date_time.h"

namespace tapline {

// The game's "now" for everything tied to the calendar: the device's local wall clock, shifted by the
// stored debug offset while debug mode is on. No conversion to universal time is made anywhere.
class GameClock {
 public:
  static engine::DateTime Now();
  // The clock the player cannot turn back: the later of Now() and the latest time it returned. That mark is
  // held in memory and written through under "forward-clock-mark" (invariant text) at most once a minute
  // and by StoreForwardMark(); the preference is read again only after the preferences were replaced (a
  // new store, a restored backup, all deleted), so lookups in a frame read none. A device clock set back
  // holds at the mark (one warning names the gap); one set forward is taken as it is. In debug mode it is
  // Now(), and the mark is neither read nor moved.
  static engine::DateTime ForwardNow();
  // Writes the mark now (at quit); nothing in debug mode or before ForwardNow() has run.
  static void StoreForwardMark();
  // Replaces the device's wall clock under Now() (null: the device's again), for runs that move the date.
  static void SetDeviceClock(std::function<engine::DateTime()> clock);
  // Whole milliseconds from 1970-01-01 00:00:00 to Now() on the same local wall clock, so it runs ahead
  // of universal Unix time by the zone's offset (and moves with the debug offset).
  static int64_t UnixTimeMilliseconds();
  // The same count for a given wall-clock time, cut toward zero.
  static int64_t UnixMillisecondsOf(engine::DateTime wallClock);
  // Stores `date` minus the device's time as the offset, replacing any earlier one; stored whatever the
  // state of debug mode.
  static void SetDebugNow(engine::DateTime date);
  static void ClearDebugOffset();
};

}  // namespace tapline
