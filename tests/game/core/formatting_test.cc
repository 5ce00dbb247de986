/*
 * Pins down the text helpers by tables of input and expected output: timers, percentages, grouped
 * numbers, e-mail addresses, Vietnamese letters and capitalisation. Most are pure functions of
 * their argument; the grouped numbers also depend on the current culture, which one test changes
 * and restores.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/culture.h"
#include "game/core/game_helper.h"
#include "game/core/string_helper.h"
#include "game/core/text_helper.h"

namespace tapline {
namespace {

// One number of seconds with both of its forms, the clock and the worded duration.
struct ClockCase {
  int seconds;
  const char* clock;
  const char* duration;
};

class CoreTimerTexts : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CoreTimerTexts, LeaveOutZeroUnits) {
  EXPECT_EQ(GameHelper::FormatClock(GetParam().seconds), GetParam().clock);
  EXPECT_EQ(GameHelper::FormatDuration(GetParam().seconds), GetParam().duration);
}

// Zero days, hours and minutes are left out, while seconds always stay. So 3600 gives "1:00", an
// hour and no seconds, and 86400 gives the same clock text for a day; only the duration tells them
// apart. 86700 seconds give "1:05:00": one day, the hours dropped, five minutes. Minutes and
// seconds have two digits, days and hours are not padded.
INSTANTIATE_TEST_SUITE_P(
    Seconds, CoreTimerTexts,
    ::testing::Values(ClockCase{0, "00", "0sec"}, ClockCase{5, "05", "5sec"}, ClockCase{42, "42", "42sec"},
                      ClockCase{65, "01:05", "1m 5sec"}, ClockCase{600, "10:00", "10m 0sec"},
                      ClockCase{3599, "59:59", "59m 59sec"}, ClockCase{3600, "1:00", "1h 0sec"},
                      ClockCase{3665, "1:01:05", "1h 1m 5sec"}, ClockCase{86400, "1:00", "1d 0sec"},
                      ClockCase{86400 + 300, "1:05:00", "1d 5m 0sec"},
                      ClockCase{86400 + 3661, "1:1:01:01", "1d 1h 1m 1sec"}));

// A load's share cut to a whole percent after the multiplication in single precision, as the loading
// overlays show it.
TEST(CorePercentText, CutsTheShareToAWholePercent) {
  struct Case {
    float fraction;
    const char* text;
  };
  // 0.456 becomes 45.6 and is cut to 45, not rounded to 46. The 0.9 case depends on single
  // precision: the nearest float is slightly below 0.9, and the product rounds to exactly 90 as a
  // float, whereas in double precision it would stay below 90 and be cut to 89.
  for (const Case& c : {Case{0, "0%"}, Case{0.456f, "45%"}, Case{0.5f, "50%"}, Case{0.9f, "90%"},
                        Case{0.999f, "99%"}, Case{1, "100%"}})
    EXPECT_EQ(GameHelper::FormatPercent(c.fraction), c.text) << c.fraction;
}

struct ThousandsCase {
  double value;
  const char* text;
};

class CoreThousands : public ::testing::TestWithParam<ThousandsCase> {};

// Two classes offer this formatting, and both must give the same text.
TEST_P(CoreThousands, RoundsAndGroups) {
  EXPECT_EQ(TextHelper::FormatThousands(GetParam().value), GetParam().text);
  EXPECT_EQ(GameHelper::FormatThousands(GetParam().value), GetParam().text);
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding comes before grouping:
// 999.6 first becomes 1000 and then gets its separator.
INSTANTIATE_TEST_SUITE_P(Values, CoreThousands,
                         ::testing::Values(ThousandsCase{0.0, "0"}, ThousandsCase{999, "999"},
                                           ThousandsCase{1000, "1,000"}, ThousandsCase{1234567, "1,234,567"},
                                           ThousandsCase{-1234, "-1,234"}, ThousandsCase{2.5, "3"},
                                           ThousandsCase{-2.5, "-3"}, ThousandsCase{999.6, "1,000"},
                                           ThousandsCase{0.4, "0"}));

TEST(CoreThousandsCulture, UsesTheCurrentCulturesSymbols) {
  engine::NumberFormatInfo dots;
  dots.groupSeparator = ".";
  dots.decimalSeparator = ",";
  engine::CultureInfo::SetCurrent(engine::CultureInfo("de-DE", dots));
  const std::string text = TextHelper::FormatThousands(-1234567);
  // The culture is shared state, so it is reset as soon as the text is made; left in place, it
  // would change the separators in other tests.
  engine::CultureInfo::ResetCurrent();
  EXPECT_EQ(text, "-1.234.567");
}

struct EmailCase {
  const char* text;
  bool valid;
};

class CoreEmail : public ::testing::TestWithParam<EmailCase> {};

TEST_P(CoreEmail, MatchesTheFormsRule) {
  EXPECT_EQ(TextHelper::IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

// The domain needs a dot, so "player@localhost" fails, and its parts may not begin or end with a
// hyphen. Dots in the name may not come first, last or doubled. A single line feed at the end is
// accepted, but two of them, or a carriage return with a line feed, are not.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CoreEmail,
    ::testing::Values(EmailCase{"player@example.com", true}, EmailCase{"PLAYER@EXAMPLE.COM", true},
                      EmailCase{"first.last+tag@mail.example.co", true},
                      EmailCase{"a!#$%&'*+/=?^_`{|}~-z@x-y.example", true},
                      EmailCase{"player@example.com\n", true}, EmailCase{"player@localhost", false},
                      EmailCase{"player@example..com", false}, EmailCase{"player@-example.com", false},
                      EmailCase{"player@example-.com", false}, EmailCase{".player@example.com", false},
                      EmailCase{"player.@example.com", false}, EmailCase{"pla..yer@example.com", false},
                      EmailCase{" player@example.com", false}, EmailCase{"player@example.com ", false},
                      EmailCase{"player@example.com\n\n", false}, EmailCase{"player@example.com\r\n", false},
                      EmailCase{"pla yer@example.com", false}, EmailCase{"player@@example.com", false},
                      EmailCase{"a@b@example.com", false}, EmailCase{"@example.com", false},
                      EmailCase{"", false}, EmailCase{"jöran@example.com", false}));

TEST(CoreVietnamese, FoldsThePrecomposedLettersAndTheirCapitals) {
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("Tiếng Việt"), "Tieng Viet");
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("ĐẶNG đặng Ỵ ỹ"), "DANG dang Y y");
  // Each accented letter becomes one plain letter: five forms of a, six of â and six of ă make the
  // 17 letters at the start.
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("áàảãạâấầẩẫậăắằẳẵặđéèẻẽẹêếềểễệíìỉĩị"),
            "aaaaaaaaaaaaaaaaadeeeeeeeeeeeiiiii");
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("óòỏõọôốồổỗộơớờởỡợúùủũụưứừửữựýỳỷỹỵ"),
            "ooooooooooooooooouuuuuuuuuuuyyyyy");
}

TEST(CoreVietnamese, LeavesEverythingElseAlone) {
  // The bytes cc 81 are the UTF-8 form of the combining acute accent, which follows a plain e here
  // and must stay.
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("Cafe\xcc\x81 123"), "Cafe\xcc\x81 123")
      << "a combining accent is not one of the precomposed letters";
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("ñ ü ß 日本"), "ñ ü ß 日本");
  // The byte ff cannot occur in UTF-8; it has to pass through unchanged and not stop the
  // conversion.
  EXPECT_EQ(TextHelper::RemoveVietnameseDiacritics("bad \xff byte"), "bad \xff byte");
}

TEST(CoreCapitalize, UpperCasesTheFirstLetterOnly) {
  EXPECT_EQ(StringHelper::Capitalize(""), "");
  EXPECT_EQ(StringHelper::Capitalize("x"), "X");
  // Only the first letter changes, so a capital later in the text is kept.
  EXPECT_EQ(StringHelper::Capitalize("hero_Blue"), "Hero_Blue");
  // This first letter takes more than one byte in UTF-8, so the helper has to work on whole
  // characters and not on the first byte.
  EXPECT_EQ(StringHelper::Capitalize("ánh"), "Ánh");
}

}  // namespace
}  // namespace tapline
