/*
 * Passes English text through the text translator and hands the result to the toast manager. Both
 * singletons are fetched anew on each call and none is stored here, so a translator or manager
 * that appears later is picked up by the next toast.
 */
#include "game/ui/popups/toasts/translated_toast.h"

#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

void ShowText(const std::string& text) {
  if (ToastManager* toasts = ToastManager::Instance()) (void)toasts->showToast(text, 0);
}

}  // namespace

std::string TranslatedToast::Translate(const std::string& english) {
  TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

void TranslatedToast::ShowById(const std::string& id, const std::string& english) {
  TextTranslator* translator = TextTranslator::Instance();
  ShowText(translator ? translator->GetCurrentLanguageText(id, english) : english);
}

void TranslatedToast::Show(const std::string& english) {
  ShowText(Translate(english));
}

}  // namespace tapline
