/*
 * Installs the translation hook that achievement texts are read through.
 */
#include "game/scenes/achievement_text_hooks.h"

#include <string>

#include "game/achievements/base_achievement.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void ConnectAchievementTexts() {
  // Translator, setting and language code are looked up at each call, so a language change needs
  // no reconnecting. An empty translation counts as none.
  BaseAchievement::textInLanguage = [](const std::string& stored) {
    const TextTranslator* translator = TextTranslator::Instance();
    if (!translator || GameConfig::SETTING_LANGUAGE_ENABLE <= 0) return stored;
    std::string own = translator->GetText(stored, SettingsStore::CurrentLanguageCode());
    return own.empty() ? stored : own;
  };
}

}  // namespace tapline
