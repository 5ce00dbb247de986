/*
 * Wraps the translator and the small loading indicator so that ranking screens need no instance
 * checks: without a translator the English text comes back, and without an indicator both loading
 * calls do nothing.
 */
#include "game/ui/ranking/ranking_support.h"

#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

std::string RankingText(const std::string& english) {
  const TextTranslator* texts = TextTranslator::Instance();
  return texts ? texts->GetCurrentLanguageTextByContentDefault(english) : english;
}

void ShowSmallLoading() {
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(false);
}

void HideSmallLoading() {
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
}

}  // namespace tapline
