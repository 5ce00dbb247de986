/*
 * Puts a question with a rewarded ad in front of a song download and passes the caller's callback
 * on as the ad's reward. A download that is paid for skips both the question and the ad.
 */
#include "game/menus/browse/offline_download_dialog.h"

#include <utility>

#include "game/ads/ads_manager.h"
#include "game/progression/ad_claims.h"
#include "game/storage/paid_downloads.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void OfflineDownloadDialog::Show(const std::string& songId, std::function<void()> onRewarded) {
  // Paid for by an ad already, and cut off by a kill: it starts again without another.
  if (PaidDownloads::IsPaid(songId)) {
    onRewarded();
    return;
  }
  CommonPopup* dialog = CommonPopup::ins();
  // Without a popup to ask in, the request ends here and the callback does not run.
  if (!dialog) return;
  // Looks the popup up again at the press instead of keeping the pointer, and captures nothing, so
  // both answers can use it.
  const auto hide = [] {
    if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
  };
  dialog->Show(
      TranslatedToast::Translate("DOWNLOAD SONG"),
      TranslatedToast::Translate("Watch an ads to download song and play it offline? Thank for support us!"),
      TranslatedToast::Translate("Yes"),
      [songId, onRewarded = std::move(onRewarded), hide] {
        AdsManager::Instance()->ShowRewardedAd(
            onRewarded,
            [] {
              TranslatedToast::ShowById("text_3001",
                                        "No ads or network is not available, please try again later");
            },
            [] { TranslatedToast::Show("This ad is skipped"); }, true, AdClaims::SongDownload(songId));
        hide();
      },
      TranslatedToast::Translate("No"), hide, true);
}

}  // namespace tapline
