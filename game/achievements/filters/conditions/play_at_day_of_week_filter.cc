/*
 * Matches a finished play by the weekday and hour of its record's date, and words the same three
 * fields for the player. The time comes from the record, not from the clock at the moment of
 * asking.
 */
#include "game/achievements/filters/conditions/play_at_day_of_week_filter.h"

#include <array>

#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/text_translation.h"

namespace tapline {
namespace {

// Indexed by dayOfWeek, so Sunday must stay first to agree with the numbering that IsMatch
// compares.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

}  // namespace

std::string PlayAtDayOfWeekFilter::Description() const {
  // The range test guards the array index; a stored day of 7 is shown as "7".
  const std::string day = dayOfWeek >= 0 && dayOfWeek < static_cast<int>(kDayNames.size())
                              ? kDayNames[dayOfWeek]
                              : std::to_string(dayOfWeek);
  return engine::TextFormat::Format(TextTranslation::Translate("Playing from {0} to {1} on {2}"), fromHour,
                                    toHour, day);
}

bool PlayAtDayOfWeekFilter::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  if (!play || static_cast<int>(play->date.DayOfWeek()) != dayOfWeek) return false;
  // Minutes play no part; a bound that is not a number holds for no hour.
  const float hour = static_cast<float>(play->date.Hour());
  // With 9 to 11, a play dated 11:59 has hour 11 and matches, while 12:00 does not. A fractional
  // start of 9.5 first admits hour 10.
  return fromHour <= hour && hour <= toHour;
}

void PlayAtDayOfWeekFilter::Describe(engine::RecordBuilder<PlayAtDayOfWeekFilter>& r) {
  r.Field("dayOfWeek", &PlayAtDayOfWeekFilter::dayOfWeek)
      .Field("fromHour", &PlayAtDayOfWeekFilter::fromHour)
      .Field("toHour", &PlayAtDayOfWeekFilter::toHour);
}

}  // namespace tapline
