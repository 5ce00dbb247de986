/*
 * Counts seconds down in a label by the real-time clock. StartRun sets up the state; Update then
 * waits for updateInterval, subtracts the time that passed, ticks and redraws. The Update that
 * finds the time below zero stops the run and calls the end callback. Start translates the
 * surrounding texts before it begins a run, so the first text already has them.
 */
#include "game/ui/counters/time_count_down.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/game_helper.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

namespace {

float Now() {
  return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

// A whole number of seconds as an int; far-out values saturate instead of overflowing.
int ToInt(float whole) {
  // Negated so that NaN also lands here and not in the cast, which is undefined for values outside
  // int.
  if (!(std::abs(whole) < 2.0e9f))
    return whole < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace

void TimeCountDown::Start() {
  if (!text) text = GetComponent<engine::UiText>();
  if (!prefixTxt.empty())
    prefixText = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(prefixTxt);
  if (!endTxt.empty())
    suffixText = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(endTxt);
  // Handing the stored callbacks back keeps those of a StartRun made before this Start, whose
  // countdown begins again here.
  if (time > 0) StartRun(ToInt(std::trunc(time)), onEnd, onTick);
}

void TimeCountDown::StartRun(int seconds, EndCallback end, TickCallback tick) {
  time = static_cast<float>(seconds);
  lastStepTime = Now();
  isRunning = true;
  isUpdateText = true;
  RefreshText();
  onEnd = std::move(end);
  onTick = std::move(tick);
  lastWholeSeconds = seconds;
}

void TimeCountDown::Update() {
  if (!isRunning) return;
  if (time < 0) {
    // Cleared before the callback, so that a StartRun made inside it is not undone.
    isRunning = false;
    if (!onEnd) return;
    // The callback may start the next countdown on this component.
    const EndCallback end = onEnd;
    end(true);
    // True again only if the callback began another countdown, which then carries on below.
    if (!isRunning) return;
  }
  const float now = Now();
  if (now < lastStepTime + updateInterval) return;
  // Subtracts the real gap, not the interval: after a stall of 3.5 s, 10 becomes 6.5, which is
  // shown and ticked as 7, with no ticks for 9 and 8.
  time -= now - lastStepTime;
  const int whole = ToInt(std::ceil(time));
  // With an interval below a second, several steps can share one rounded-up second; only a drop is
  // reported.
  if (whole < lastWholeSeconds) {
    lastWholeSeconds = whole;
    if (onTick) onTick(whole);
  }
  RefreshText();
  lastStepTime = now;
}

void TimeCountDown::RefreshText() {
  if (!isUpdateText) return;
  const int whole = ToInt(std::ceil(time));
  setText(prefixText + (isTimeFormat ? GameHelper::FormatDuration(whole) : std::to_string(whole)) +
          suffixText);
}

void TimeCountDown::setText(const std::string& value) {
  if (engine::UiText* label = text.Get()) label->SetText(value);
}

int TimeCountDown::GetTime() const {
  // Cuts the fraction off where the label rounds up: at 6.5 this gives 6 while the text shows 7.
  return ToInt(std::trunc(time));
}

void TimeCountDown::Describe(engine::TypeBuilder<TimeCountDown>& type) {
  type.Field("text", &TimeCountDown::text)
      .Field("isTimeFormat", &TimeCountDown::isTimeFormat)
      .Field("prefixTxt", &TimeCountDown::prefixTxt)
      .Field("endTxt", &TimeCountDown::endTxt)
      .Field("time", &TimeCountDown::time)
      .Field("updateInterval", &TimeCountDown::updateInterval)
      .Operation("Stop", &TimeCountDown::Stop)
      .Operation<bool>("setUpdateTextFlag", &TimeCountDown::setUpdateTextFlag)
      .Operation<const std::string&>("setText", &TimeCountDown::setText);
}

}  // namespace tapline
