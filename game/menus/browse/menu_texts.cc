/*
 * Forwards the browsing menus' translations and toasts to TranslatedToast, so that these menus
 * need not include the toast header themselves.
 */
#include "game/menus/browse/menu_texts.h"

#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

std::string MenuTexts::Translate(const std::string& english) {
  return TranslatedToast::Translate(english);
}

void MenuTexts::Toast(const std::string& id, const std::string& english) {
  TranslatedToast::ShowById(id, english);
}

void MenuTexts::ToastText(const std::string& english) {
  TranslatedToast::Show(english);
}

}  // namespace tapline
