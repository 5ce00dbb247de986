/*
 * Turns dates into fixed-pattern text and back, once to the minute and once to the second.
 */
#include "game/storage/stored_date.h"

namespace tapline {

std::string StoredDate::ToText(engine::DateTime date) {
  return date.Format(engine::DateTime::kGameTimePattern).Value();
}

// Empty and malformed text both end as the default date-time, so a caller cannot tell them apart.
engine::DateTime StoredDate::Parse(std::string_view text) {
  if (text.empty()) return engine::DateTime();
  return engine::DateTime::ParseExact(text, engine::DateTime::kGameTimePattern).ValueOr(engine::DateTime());
}

std::string StoredDate::ToTextWithSeconds(engine::DateTime date) {
  return date.Format(engine::DateTime::kGeneralPattern).Value();
}

// Unlike Parse, this reports text it cannot read, as an empty optional.
std::optional<engine::DateTime> StoredDate::TryParseWithSeconds(std::string_view text) {
  engine::Result<engine::DateTime> date =
      engine::DateTime::ParseExact(text, engine::DateTime::kGeneralPattern);
  if (!date.Ok()) return std::nullopt;
  return date.Value();
}

}  // namespace tapline
