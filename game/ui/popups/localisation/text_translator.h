#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "game/core/singleton.h"
#include "game/ui/popups/localisation/translation_table.h"

namespace tapline {

// The game's texts in the chosen language. One table, read once from the text resource kTablePath when the
// service is created: lookup key (usually the English text as the screen writes it) → language code → text.
// The chosen language is not kept here: every lookup reads SettingsStore::CurrentLanguageCode anew, so
// a language change needs no reload. GameConfig::SETTING_LANGUAGE_ENABLE switches localisation: 0 is off
// everywhere; below 0 the guarded lookup by id is off while the others stay on.
//
// Misses are developer log lines (debug mode only); the player sees the untranslated text.
class TextTranslator : public Singleton<TextTranslator> {
 public:
  static constexpr const char* kTablePath = "localization/TextTranslator";
  // The built-in font chain, which covers every language of the table.
  static constexpr const char* kFallbackFont = "Arial.ttf";

  // The entry `content` in the current language; `content` itself when the switch is 0 or there is no
  // non-empty text for it.
  std::string GetCurrentLanguageTextByContentDefault(const std::string& content) const;
  // Found by the English text: `id` is not used.
  std::string GetCurrentLanguageText(const std::string& id, const std::string& content) const;
  // The entry `id` in `language`, or empty text. Ignores the switch and logs nothing.
  std::string GetText(std::string_view id, std::string_view language) const;
  // The entry `id` in `language`, shown only while the entry's English text is exactly `defaultText`;
  // `defaultText` when it differs or the language has no text, empty text when there is no entry.
  std::string GetText(const std::string& id, const std::string& defaultText,
                      const std::string& language) const;
  // `font` for English or while localisation is off, else the fallback font.
  std::string GetFontByCurrentLanguage(const std::string& font) const;
  // The fallback font; empty until the table has been loaded.
  const std::string& DefaultFont() const { return fallbackFont_; }

 protected:
  void OnInstanceCreated() override;

 private:
  // Labels ask for their text every time they are drawn anew, so a gap in the table is told once per text.
  void ReportOnce(const std::string& message) const;

  TranslationTable textTable_;
  std::string fallbackFont_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace tapline
