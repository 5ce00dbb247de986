#pragma once

#include <string>

namespace tapline {

// Toasts in the current language; the English text itself when there is no translator, and nothing when
// there is no toast manager.
struct TranslatedToast {
  // Looked up by its English text.
  static std::string Translate(const std::string& english);
  // A toast of a text id with its English default.
  static void ShowById(const std::string& id, const std::string& english);
  // A toast of a text looked up by its English text.
  static void Show(const std::string& english);
};

}  // namespace tapline
