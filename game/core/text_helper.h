#pragma once

#include <string>
#include <string_view>

namespace tapline {

class TextHelper {
 public:
  // "{0:#,###0}" in the current culture: rounded to a whole number, the culture's group separator between
  // groups of three, a minus sign for negative values ("1234567" -> "1,234,567").
  static std::string FormatThousands(double value);

  // The e-mail check of the support forms: a local part of dot-separated runs of letters, digits and
  // ! # $ % & ' * + / = ? ^ _ ` { | } ~ -, an "@", then two or more dot-separated labels of letters, digits
  // and inner hyphens. Letter case does not matter; one line feed may end the text.
  static bool IsValidEmail(std::string_view text);

  // Folds the 67 precomposed Vietnamese letters (and their capitals) to plain Latin letters for search;
  // everything else, combining accents included, stays as it is.
  static std::string RemoveVietnameseDiacritics(std::string_view text);
};

}  // namespace tapline
