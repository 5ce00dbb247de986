#pragma once

#include <string>

namespace tapline {

// The browsing menus' texts in the current language.
struct MenuTexts {
  // Looked up by its English text; the text itself when there is no translator.
  static std::string Translate(const std::string& english);
  // A toast of a text id with its English default.
  static void Toast(const std::string& id, const std::string& english);
  // A toast of a text looked up by its English text.
  static void ToastText(const std::string& english);
};

}  // namespace tapline
