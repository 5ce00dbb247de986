#pragma once

#include <string>
#include <utility>

namespace engine {

// The symbols number text is written and read with.
struct NumberFormatInfo {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";  // groups of three
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string currencySymbol = "\u00A4";  // ¤
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  int numberDecimalDigits = 2;  // precision of "F" and "N" when none is given
};

// The patterns dates and times are written with (DateTime::Format patterns, separators written out).
struct DateTimeFormatInfo {
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longTimePattern = "HH:mm:ss";
};

// The culture every text service (NumberFormat, TextFormat, NumberParse) reads when the caller names none.
// Everything the game stores or sends is written in the invariant culture, and the current-culture slot
// holds the invariant culture unless a caller replaces it, so by default there is one behaviour everywhere.
// Set the slot at start-up only: the services hold references to it while they run.
class CultureInfo {
 public:
  CultureInfo(std::string name, NumberFormatInfo number, DateTimeFormatInfo dateTime = {})
      : name_(std::move(name)), number_(std::move(number)), dateTime_(std::move(dateTime)) {}

  const std::string& Name() const { return name_; }
  const NumberFormatInfo& Number() const { return number_; }
  const DateTimeFormatInfo& DateTimeFormat() const { return dateTime_; }

  static const CultureInfo& Invariant();
  static const CultureInfo& Current();
  static void SetCurrent(CultureInfo culture);
  static void ResetCurrent() { SetCurrent(Invariant()); }

 private:
  std::string name_;
  NumberFormatInfo number_;
  DateTimeFormatInfo dateTime_;
};

}  // namespace engine
