/*
 * Turns numbers into display text and looks up animator parameters by name. Both timer texts go
 * through Split first, so they agree on the units and differ only in padding and separators.
 */
#include "game/core/game_helper.h"

#include "engine/anim/animator.h"
#include "game/core/text_helper.h"

namespace tapline {
namespace {

struct ClockParts {
  int days, hours, minutes, seconds;
  bool hasDays;
};

// Integer division toward zero throughout, as the timers were written against.
ClockParts Split(int seconds) {
  // Order matters: hours subtract the days, and minutes subtract both. 90061 gives 1 day, 25 - 24
  // = 1 hour, 86461 / 60 - 1440 = 1 minute and 3661 - 60 - 3600 = 1 second.
  ClockParts p{};
  p.days = seconds / 86400;
  p.hours = seconds / 3600 - 24 * p.days;
  p.minutes = (seconds - 3600 * p.hours) / 60 - 1440 * p.days;
  p.seconds = seconds % 86400 - 60 * p.minutes - 3600 * p.hours;
  p.hasDays = seconds >= 86400;
  return p;
}

}  // namespace

std::string GameHelper::FormatClock(int seconds) {
  const ClockParts p = Split(seconds);
  std::string text;
  if (p.hasDays) text += std::to_string(p.days) + ":";
  if (p.hours > 0) text += std::to_string(p.hours) + ":";
  // Zero minutes get no pad because the next line drops them: 3605 would otherwise read "1:005",
  // not "1:05".
  if (p.minutes >= 1 && p.minutes <= 9) text += "0";
  if (p.minutes > 0) text += std::to_string(p.minutes) + ":";
  if (p.seconds <= 9) text += "0";
  return text + std::to_string(p.seconds);
}

std::string GameHelper::FormatDuration(int seconds) {
  const ClockParts p = Split(seconds);
  std::string text;
  if (p.hasDays) text += std::to_string(p.days) + "d ";
  if (p.hours > 0) text += std::to_string(p.hours) + "h ";
  if (p.minutes > 0) text += std::to_string(p.minutes) + "m ";
  // Seconds are written even at zero, so the text is never empty: 0 reads "0sec".
  return text + std::to_string(p.seconds) + "sec";
}

std::string GameHelper::FormatPercent(float fraction) {
  return std::to_string(static_cast<int>(fraction * 100)) + "%";
}

std::string GameHelper::FormatThousands(double value) {
  return TextHelper::FormatThousands(value);
}

bool GameHelper::AnimatorHasParameter(std::string_view name, const engine::Animator* animator) {
  if (!animator) return false;
  for (const auto& parameter : animator->Parameters())
    if (parameter.name == name) return true;
  return false;
}

}  // namespace tapline
