/*
 * Loads the translation table once and answers lookups from it. OnInstanceCreated fills
 * textTable_, which the lookups only read; those that take no language ask SettingsStore for the
 * current code. Gaps they meet go to ReportOnce, which keeps the messages already logged in
 * reported_. When the table cannot be loaded the service still works, on a table without entries.
 */
#include "game/ui/popups/localisation/text_translator.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"

namespace tapline {

void TextTranslator::OnInstanceCreated() {
  if (engine::Ref<engine::TextAsset> table = engine::Resources::Load<engine::TextAsset>(kTablePath)) {
    auto parsed = TranslationTable::Read(table->Text());
    if (parsed) {
      // Assigned only after a successful read, so a broken document leaves the table empty rather
      // than half filled.
      textTable_ = std::move(parsed).Value();
    } else {
      // Every lookup then misses and shows the caller's text.
      engine::Log::Error(std::string("Localisation table is not readable: ") + parsed.ErrorMessage());
    }
  } else {
    // The lookup's reason: the file is not there, or the system's (no file handle left, say).
    const engine::Result<engine::ResourceFile> found =
        engine::Resources::Find(kTablePath, engine::TextAsset::kMaxBytes);
    // Find is asked just for the wording: its own error when it fails, or "it does not load" when
    // the file is found although Load gave nothing.
    engine::Log::Error(std::string("Localisation table \"") + std::string(kTablePath) +
                       "\" is missing or unreadable (" +
                       (found ? std::string("it does not load") : found.ErrorMessage()) +
                       "): texts show as written in the game");
  }
  // Reached on the failure paths as well, so the font switch does not depend on the table.
  fallbackFont_ = kFallbackFont;
}

void TextTranslator::ReportOnce(const std::string& message) const {
  // The insert yields true only for a message not seen before. The mode is tested first, so a gap
  // met while debug mode is off is not recorded and can still be logged once it is on.
  if (DebugMode::on && reported_.insert(message).second) DebugLogger::LogError(message);
}

std::string TextTranslator::GetCurrentLanguageTextByContentDefault(const std::string& content) const {
  if (GameConfig::SETTING_LANGUAGE_ENABLE == 0) return content;
  // A missing entry and a missing translation both return the content, but are tested apart so
  // that the log tells which gap it is.
  if (!textTable_.Has(content)) {
    ReportOnce("No language data for content = " + content);
    return content;
  }
  const std::string code = SettingsStore::CurrentLanguageCode();
  std::string text = textTable_.Text(content, code);
  // A language that is absent from the entry and one whose text is empty end up the same here.
  if (text.empty()) {
    ReportOnce("No data for language " + code + " of content = " + content);
    return content;
  }
  return text;
}

std::string TextTranslator::GetCurrentLanguageText(const std::string& /*id*/,
                                                   const std::string& content) const {
  return GetCurrentLanguageTextByContentDefault(content);
}

std::string TextTranslator::GetText(std::string_view id, std::string_view language) const {
  return textTable_.Text(id, language);
}

std::string TextTranslator::GetText(const std::string& id, const std::string& defaultText,
                                    const std::string& language) const {
  if (GameConfig::SETTING_LANGUAGE_ENABLE <= 0) return defaultText;
  if (!textTable_.Has(id)) {
    ReportOnce("No language data for text_id = " + id);
    return {};
  }
  const std::string english = textTable_.Text(id, "en");
  // Guards against a table that has fallen behind the game: if the entry says "Play" and the
  // caller passes "Start", "Start" is returned for every language. HasText is needed besides the
  // comparison because Text is empty for an absent member too, which would match an empty
  // defaultText.
  if (!textTable_.HasText(id, "en") || english != defaultText) {
    ReportOnce("ERROR: the default text in the game and in the data differ \n text_id = " + id +
               " text_default = " + defaultText + " -- text in the data = " + english);
    return defaultText;
  }
  std::string text = textTable_.Text(id, language);
  if (text.empty()) {
    ReportOnce("No data for language " + language + " of text_id = " + id);
    return defaultText;
  }
  return text;
}

std::string TextTranslator::GetFontByCurrentLanguage(const std::string& font) const {
  // English keeps the caller's font, so a screen can pass its designed font each time without
  // checking the language.
  if (GameConfig::SETTING_LANGUAGE_ENABLE == 0 || SettingsStore::CurrentLanguageCode() == "en") return font;
  return fallbackFont_;
}

}  // namespace tapline
