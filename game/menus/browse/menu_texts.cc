#include "game/menus/browse/menu_texts.h"

#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

std::string MenuTexts::Translate(const std::string& english) {
  TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

namespace {

void ShowToast(const std::string& text) {
  if (ToastManager* toasts = ToastManager::Instance()) (void)toasts->showToast(text, 0);
}

}  // namespace

void MenuTexts::Toast(const std::string& id, const std::string& english) {
  TextTranslator* translator = TextTranslator::Instance();
  ShowToast(translator ? translator->GetCurrentLanguageText(id, english) : english);
}

void MenuTexts::ToastText(const std::string& english) {
  ShowToast(Translate(english));
}

}  // namespace tapline
