/*
 * Holds stored dates to one text layout, month/day/year hour:minute, under any current culture,
 * with the default DateTime as the result for text that does not fit.
 */
#include "game/storage/stored_date.h"

#include <gtest/gtest.h>

#include "engine/text/culture.h"

namespace tapline {
namespace {

using engine::DateTime;

TEST(StorageStoredDate, OneInvariantFormWhateverTheCulture) {
  engine::NumberFormatInfo comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  engine::CultureInfo::SetCurrent(engine::CultureInfo("de-DE", comma));
  const DateTime date = DateTime::FromParts(2026, 11, 3, 21, 5, 42).Value();
  EXPECT_EQ(StoredDate::ToText(date), "11/03/2026 21:05") << "month first, no seconds";
  // The text drops the seconds, so 21:05:42 comes back as 21:05:00.
  EXPECT_EQ(StoredDate::Parse("11/03/2026 21:05"), DateTime::FromParts(2026, 11, 3, 21, 5).Value());
  EXPECT_EQ(StoredDate::Parse(StoredDate::ToText(DateTime())), DateTime());
  engine::CultureInfo::ResetCurrent();
}

TEST(StorageStoredDate, EmptyOrUnreadableTextIsTheMinimumDate) {
  // Month 13 and hour 25 fit the layout but are out of range; one leading blank or added seconds
  // already break it.
  for (const char* text : {"", "3.11.2026 21:05", "2026-11-03 21:05", "11/03/2026", "11/03/2026 21:05:42",
                           "13/03/2026 21:05", "11/03/2026 25:05", " 11/03/2026 21:05", "\xff\xfe"}) {
    EXPECT_EQ(StoredDate::Parse(text), DateTime()) << text;
  }
}

}  // namespace
}  // namespace tapline
