/*
 * Runs a number toward a goal in a label. startRun fixes the speed and the goal; each Update then
 * moves numFrom, which is the live position, writes the text and may play a tick, until Finish
 * snaps to the goal and reports. startRun and Finish share the reported flag, so a callback
 * already called for a zero speed is not called again on arrival.
 */
#include "game/ui/counters/number_running.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/text/number_format.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/core/game_helper.h"

namespace tapline {

namespace {

// The whole part toward zero, as text: "1234" for 1234.6, "-3" for -3.7.
std::string WholePart(double value) {
  const double whole = std::trunc(value);
  // The bound keeps the cast within long long, which ends near 9.22e18; larger values, infinities
  // and NaN go to the general formatter.
  if (std::isfinite(whole) && std::abs(whole) < 9.0e18) return std::to_string(static_cast<long long>(whole));
  return engine::NumberFormat::ToString(whole);
}

}  // namespace

void NumberRunning::Start() {
  if (!text) text = GetComponent<engine::UiText>();
}

void NumberRunning::startRun(double from, double to, float duration, std::function<void()> callback) {
  // The sign carries the direction: 100 to 40 in 2 s gives -30 per second. A zero duration gives
  // an infinity, or NaN when both ends are equal, and the first Update then ends the run.
  runSpeed = (to - from) / static_cast<double>(duration);
  numFrom = from;
  numTo = to;
  DebugLogger::Log("NumberRunning speed " + engine::NumberFormat::ToString(runSpeed) + " from " +
                   engine::NumberFormat::ToString(from) + " to " + engine::NumberFormat::ToString(to) +
                   " in " + engine::NumberFormat::ToString(duration) + " s, frame " +
                   engine::NumberFormat::ToString(engine::Time::DeltaTime()));
  onFinished = std::move(callback);
  isRunning = true;
  reported = false;
  // isRunning stays true here, so the next Update still passes through Finish and writes the final
  // text.
  if (onFinished && runSpeed == 0) {
    reported = true;
    onFinished();
  }
}

void NumberRunning::Update() {
  if (!isRunning) return;
  // Taken before the switch to the end speed, so the frame that switches still moves by the old
  // speed.
  const double step = runSpeed * static_cast<double>(engine::Time::DeltaTime());
  if (isSlowDownAtEnd && std::abs(numTo - numFrom) < slowDownRange) {
    isSlowDownAtEnd = false;
    runSpeed = slowDownOffset;
  }
  // Written so that a comparison with NaN (a zero duration) ends the run.
  const bool goesOn = runSpeed > 0 ? numFrom < numTo - step : numFrom > numTo - step;
  // A step that would reach or pass the goal is not added: at 95 of 100 with a step of 5, 95 < 95
  // is false and Finish lands on exactly 100.
  if (goesOn) {
    numFrom += step;
  } else {
    Finish();
  }
  setText(prefix + FormatNumber(numFrom) + suffix);

  if (engine::AudioClip* clip = sound.Get()) {
    const double whole = std::trunc(numFrom);
    // A number too large for int keeps the last one, so the cast stays in range and no tick is
    // due.
    const int n =
        std::abs(whole) < std::numeric_limits<int>::max() ? static_cast<int>(whole) : lastSoundNumber;
    // A tick needs a changed whole number and more than soundTimeLength since the last tick, so a
    // fast count does not play the clip on every frame.
    if (n != lastSoundNumber && soundTimer > soundTimeLength) {
      soundTimer = 0;
      lastSoundNumber = n;
      AudioManager2::Instance()->PlaySFX(clip, "");
    }
    soundTimer += engine::Time::DeltaTime();
  }
}

void NumberRunning::Finish() {
  numFrom = numTo;
  isRunning = false;
  const bool report = !reported && onFinished;
  // Set before the call, like isRunning, so the callback finds the run already over.
  reported = true;
  if (report) onFinished();
}

void NumberRunning::setText(const std::string& value) {
  if (engine::UiText* label = text.Get()) label->SetText(value);
}

std::string NumberRunning::FormatNumber(double value) const {
  return isDotFormat ? GameHelper::FormatThousands(value) : WholePart(value);
}

void NumberRunning::Describe(engine::TypeBuilder<NumberRunning>& type) {
  type.Field("text", &NumberRunning::text)
      .Field("numFrom", &NumberRunning::numFrom)
      .Field("numTo", &NumberRunning::numTo)
      .Field("prefix", &NumberRunning::prefix)
      .Field("suffix", &NumberRunning::suffix)
      .Field("timeRun", &NumberRunning::timeRun)
      .Field("isDotFormat", &NumberRunning::isDotFormat)
      .Field("isSlowDownAtEnd", &NumberRunning::isSlowDownAtEnd)
      .Field("slowDownRange", &NumberRunning::slowDownRange)
      .Field("slowDownOffset", &NumberRunning::slowDownOffset)
      .Field("sound", &NumberRunning::sound)
      .Field("soundTimeLength", &NumberRunning::soundTimeLength)
      .Operation<const std::string&>("setPrefix", &NumberRunning::setPrefix)
      .Operation<const std::string&>("setSuffic", &NumberRunning::setSuffic)
      .Operation<const std::string&>("setText", &NumberRunning::setText);
}

}  // namespace tapline
