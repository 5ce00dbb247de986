/*
 * Looks the text up in the current language, then hands it to the toast manager, whose returned
 * status decides whether an error is logged.
 */
#include "game/menus/home/translated_toast.h"

#include "engine/core/log.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

void ShowTranslatedToast(const std::string& id, const std::string& fallback) {
  const std::string text = TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
  if (engine::Status shown = ToastManager::Instance()->showToast(text); !shown.Ok())
    engine::Log::Error("Toast not shown: " + shown.ErrorMessage());
}

}  // namespace tapline
