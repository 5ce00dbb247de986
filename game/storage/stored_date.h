#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"

namespace tapline {

// The one text form of every date the game stores: "MM/dd/yyyy HH:mm" in the invariant culture, whatever
// the device's locale, so a change of locale never swaps day and month of a stored date.
class StoredDate {
 public:
  static std::string ToText(engine::DateTime date);
  // The stored date; the minimum date-time (0001-01-01 00:00) for empty text and for text that is not in
  // the stored form. Never fails.
  static engine::DateTime Parse(std::string_view text);

  // The same invariant form with seconds, "MM/dd/yyyy HH:mm:ss", for moments measured in seconds; nothing
  // for text that is not in that form.
  static std::string ToTextWithSeconds(engine::DateTime date);
  static std::optional<engine::DateTime> TryParseWithSeconds(std::string_view text);
};

}  // namespace tapline
