#include "game/menus/browse/offline_download_dialog.h"

#include <utility>

#include "game/ads/ads_manager.h"
#include "game/menus/browse/menu_texts.h"
#include "game/ui/popups/dialogs/common_popup.h"

namespace tapline {

void OfflineDownloadDialog::Show(std::function<void()> onRewarded) {
  CommonPopup* dialog = CommonPopup::ins();
  if (!dialog) return;
  const auto hide = [] {
    if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
  };
  dialog->Show(
      MenuTexts::Translate("DOWNLOAD SONG"),
      MenuTexts::Translate("Watch an ads to download song and play it offline? Thank for support us!"),
      MenuTexts::Translate("Yes"),
      [onRewarded = std::move(onRewarded), hide] {
        AdsManager::Instance()->ShowRewardedAd(
            onRewarded,
            [] {
              MenuTexts::Toast("text_3001", "No ads or network is not available, please try again later");
            },
            [] { MenuTexts::ToastText("This ad is skipped"); }, true);
        hide();
      },
      MenuTexts::Translate("No"), hide, true);
}

}  // namespace tapline
