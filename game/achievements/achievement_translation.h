#pragma once

#include <functional>
#include <string>

namespace tapline {

// The current language's text for an English text of the achievements. The translator stands on a higher
// floor, so the composition root hands it in; unset, the English text stays.
struct AchievementTranslation {
  static inline std::function<std::string(const std::string&)> translate;

  static std::string Translate(const std::string& english) {
    return translate ? translate(english) : english;
  }
};

}  // namespace tapline
