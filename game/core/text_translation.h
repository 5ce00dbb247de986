#pragma once

#include <functional>
#include <string>

namespace tapline {

// The current language's text for an English text, for the floors below the translator: the composition
// root hands the translator in; unset, the English text stays.
struct TextTranslation {
  static inline std::function<std::string(const std::string&)> translate;

  static std::string Translate(const std::string& english) {
    return translate ? translate(english) : english;
  }
};

}  // namespace tapline
