/*
 * Shows a translated yes/no popup before the store page, or opens the page directly through the
 * platform's URL service. Without a common popup the notice does nothing, and the store is not
 * opened either.
 */
#include "game/ui/popups/util/ui_util.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void UiUtil::NoticeAndOpenStore() {
  CommonPopup* popup = CommonPopup::ins();
  if (!popup) return;
  // Fetched once for all the texts below; without a translator each stays in English.
  const TextTranslator* texts = TextTranslator::Instance();
  const auto translated = [texts](const std::string& english) {
    return texts ? texts->GetCurrentLanguageTextByContentDefault(english) : english;
  };
  popup->Show(
      "",
      translated(
          "Please rate 5 star and add your mod name in review. We will try to add as soon as possible!"),
      translated("Yes"),
      [this] {
        OpenStore();
        // The popup is looked up again at the press, since the one that was shown may no longer
        // exist by then.
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
      },
      translated("No"),
      [] {
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
      },
      true);
}

void UiUtil::OpenStore() {
  // A failure is logged and not reported to the caller, so the "Yes" action goes on to hide the
  // popup.
  if (engine::Status opened = engine::Services::Urls().Open(GameConfig::GAME_URL()); !opened)
    engine::Log::Warning("Store page not opened: " + opened.ErrorMessage());
}

void UiUtil::Describe(engine::TypeBuilder<UiUtil>& type) {
  type.Operation("NoticeAndOpenStore", &UiUtil::NoticeAndOpenStore)
      .Operation("OpenStore", &UiUtil::OpenStore);
}

}  // namespace tapline
