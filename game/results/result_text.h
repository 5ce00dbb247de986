#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/text/text_format.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

// The result screens' translated formats. A translation is outside data: one that does not format with
// the screen's values is logged and the English text is used instead.
class ResultText {
 public:
  static std::string Translate(const std::string& english) {
    return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
  }

  template <class... Args>
  static std::string Format(const std::string& english, const Args&... args) {
    const std::string translated = Translate(english);
    engine::Result<std::string> text = engine::TextFormat::FormatChecked(translated, args...);
    if (text.Ok()) return std::move(text).Value();
    engine::Log::Error("The translation of \"" + english + "\" does not format (" + text.ErrorMessage() +
                       "); the English text is shown");
    return engine::TextFormat::Format(english, args...);
  }
};

}  // namespace tapline
