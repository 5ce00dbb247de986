/*
 * Puts one banner of a list on screen, fetches its pictures and handles its click. The list
 * overload of Show and the arrows end in the single-banner Show, which is virtual, so the
 * force-update view needs to filter only there. Clicks take one of two paths: the plain one opens
 * the link, while the placement views may raise an event for the screen instead. The list overload
 * and the arrows set currentBanner; the click methods read it and do nothing while it is null.
 */
#include "game/ads/cloud_ads_banner_item_controller.h"

#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/core/analytics_hub.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/mode_sub_screen.h"
#include "game/core/path_guard.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

// OnClick is registered through a pointer to a virtual member, and a call through such a pointer
// reaches the override. The derived types can therefore inherit this entry and still run their own
// click.
void CloudAdsBannerItemController::Describe(engine::TypeBuilder<CloudAdsBannerItemController>& type) {
  type.Field("iconLoader", &CloudAdsBannerItemController::iconLoader)
      .Field("content", &CloudAdsBannerItemController::content)
      .Field("backgroundLoader", &CloudAdsBannerItemController::backgroundLoader)
      .Field("btnNext", &CloudAdsBannerItemController::btnNext)
      .Field("btnPrev", &CloudAdsBannerItemController::btnPrev)
      .Operation("OnClick", &CloudAdsBannerItemController::OnClick);
}

void HomeAdsBannerItemController::Describe(engine::TypeBuilder<HomeAdsBannerItemController>& type) {
  type.Inherit<CloudAdsBannerItemController>();
}
void FullscreenAdsBannerItemController::Describe(
    engine::TypeBuilder<FullscreenAdsBannerItemController>& type) {
  type.Inherit<CloudAdsBannerItemController>();
}
void SupportAdsBannerItemController::Describe(engine::TypeBuilder<SupportAdsBannerItemController>& type) {
  type.Inherit<CloudAdsBannerItemController>();
}
void ForceUpdateCloudBannerItemController::Describe(
    engine::TypeBuilder<ForceUpdateCloudBannerItemController>& type) {
  type.Inherit<CloudAdsBannerItemController>()
      .Field("backupDataId", &ForceUpdateCloudBannerItemController::backupDataId)
      .Operation("OnCopyBackupDataButtonClicked",
                 &ForceUpdateCloudBannerItemController::OnCopyBackupDataButtonClicked);
}

void CloudAdsBannerItemController::Start() {
  if (engine::Button* next = btnNext.Get()) next->onClick.AddListener([this] { ShowNext(); });
  if (engine::Button* previous = btnPrev.Get()) previous->onClick.AddListener([this] { ShowPrevious(); });
}

void CloudAdsBannerItemController::Show(std::vector<std::shared_ptr<CloudAdsBanner>> banners) {
  // An empty list leaves the banners shown before in place.
  if (banners.empty()) return;
  bannerList = std::move(banners);
  currentBanner = bannerList.front();
  Show(currentBanner);
}

void CloudAdsBannerItemController::Show(std::shared_ptr<CloudAdsBanner> banner) {
  if (!banner) return;
  if (engine::UiText* label = content.Get()) label->SetText(banner->Content);
  GetGameObject()->SetActive(true);
  if (ImageLoader* icon = iconLoader.Get(); icon && banner->HasIcon()) {
    icon->GetGameObject()->SetActive(true);
    LoadPicture(*icon, *banner, "icon", banner->IconUrl);
  }
  if (ImageLoader* background = backgroundLoader.Get()) {
    if (banner->HasBackground()) {
      background->GetGameObject()->SetActive(true);
      LoadPicture(*background, *banner, "bg", banner->BackgroundUrl);
    } else {
      // Hidden so that the picture of the banner before does not stay behind the new text.
      background->GetGameObject()->SetActive(false);
    }
  }
}

std::string CloudAdsBannerItemController::PicturePath(const CloudAdsBanner& banner, const std::string& kind,
                                                      const std::string& url) {
  // The id comes from the server: it names a folder only when it stays one plain folder of the cache.
  const std::string folder = std::string(CacheImageFolder) + "/" + banner.Id + "/" + kind;
  // An id of "a/b" fails on the slash even though it stays inside the cache, since it would make
  // two folders. The guard then judges the whole folder path.
  if (banner.Id.empty() || banner.Id.find('/') != std::string::npos ||
      !PathGuard::Resolve(engine::DataFolder::Path(), folder)) {
    engine::Log::Error("House banner picture not kept: its id is no plain folder name");
    return {};
  }
  return CommonUtil::GetCachePathForUrl(url, folder);
}

void CloudAdsBannerItemController::LoadPicture(ImageLoader& loader, const CloudAdsBanner& banner,
                                               const std::string& kind, const std::string& url) {
  const std::string path = PicturePath(banner, kind, url);
  // A refused path costs only the cache: the picture is still loaded, straight from its address.
  if (path.empty()) {
    loader.LoadFromUrlWithoutCache(url);
    return;
  }
  loader.LoadFromUrl(url, path, GameConfig::BANNER_IMAGE_CACHE_IN_HOURS);
}

void CloudAdsBannerItemController::ShowAt(int index) {
  if (bannerList.empty()) return;
  browseIndex = index;
  const int count = static_cast<int>(bannerList.size());
  // browseIndex may run past the end of the list; the remainder picks the banner. With 3 banners,
  // index 4 shows the second one.
  currentBanner = bannerList[static_cast<size_t>(browseIndex % count)];
  Show(currentBanner);
  StorageRegistry::Instance().AdsBanners().MarkClicked(currentBanner->Id);
}

void CloudAdsBannerItemController::ShowNext() {
  if (bannerList.empty()) return;
  ShowAt(browseIndex + 1);
}

void CloudAdsBannerItemController::ShowPrevious() {
  if (bannerList.empty()) return;
  const int count = static_cast<int>(bannerList.size());
  // The remainder of a negative index would be negative, so the step back from 0 jumps to a high
  // index that falls on the last banner. With 3 banners it is 2999, and 2999 % 3 is 2; a further
  // step back gives 2998, the second banner, and a step forward from 2999 gives 3000, the first.
  ShowAt(browseIndex == 0 ? count * 1000 - 1 : browseIndex - 1);
}

// Reads currentBanner unchecked, so callers test it for null first.
void CloudAdsBannerItemController::LogClick() const {
  DebugLogger::Log("On banner clicked: " + currentBanner->AdsId + ", " + currentBanner->GetTargetPackageId());
}

void CloudAdsBannerItemController::OpenLink(const std::string& url) {
  // A failure is logged and not returned, so the click event is still sent after a link that did
  // not open.
  if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
    engine::Log::Error("House banner link not opened: " + opened.ErrorMessage());
}

void CloudAdsBannerItemController::SendClickEvent(const CloudAdsBanner& banner) {
  AnalyticsHub::Instance().BannerClicks().LogBannerClick(banner.AdsId);
}

void CloudAdsBannerItemController::OnClick() {
  if (!currentBanner) return;
  LogClick();
  OpenLink(currentBanner->GameUrl);
  SendClickEvent(*currentBanner);
  currentBanner->OnClick();
}

void CloudAdsBannerItemController::PlacementClick() {
  if (!currentBanner) return;
  // The banner may be replaced by a listener (a new scene); keep it for the event below.
  const std::shared_ptr<CloudAdsBanner> banner = currentBanner;
  LogClick();
  // Here the banner's own click comes first, before a listener can leave the screen; the plain
  // OnClick runs it last.
  banner->OnClick();
  // Listeners added in code and persistent ones both count. With neither, even a banner for this
  // app opens its link, so the click is not lost.
  if (banner->TargetsThisApp() &&
      (onMatchedGameClicked.ListenerCount() > 0 || onMatchedGameClicked.PersistentListenerCount() > 0)) {
    onMatchedGameClicked.Invoke(
        MatchedGameEventModel{engine::EnumToName(ModeSubScreen::FreePlay), banner->screenId});
  } else {
    OpenLink(banner->GameUrl);
  }
  SendClickEvent(*banner);
}

void ForceUpdateCloudBannerItemController::Show(std::shared_ptr<CloudAdsBanner> banner) {
  // The cast also gives null for a null banner. A banner of another kind, or one that requires no
  // update, returns here before anything changes, so a hidden view stays hidden.
  auto* update = dynamic_cast<ForceUpdateCloudAdsBanner*>(banner.get());
  if (!update || !update->IsUpdateRequired()) return;
  // Copied first because `update` points into the banner, whose ownership moves into the call
  // below and may end there.
  const std::string id = update->BackupDataId;
  CloudAdsBannerItemController::Show(std::move(banner));
  if (engine::UiText* label = backupDataId.Get()) label->SetText(id);
}

void ForceUpdateCloudBannerItemController::OnCopyBackupDataButtonClicked() {
  const engine::UiText* label = backupDataId.Get();
  // With no label an empty text replaces what the clipboard held, and the toast still follows.
  engine::Services::Device().SetClipboardText(label ? label->Text() : std::string());
  const std::string text = TextTranslator::Instance()->GetCurrentLanguageText(kCopiedTextId, kCopiedText);
  // The text is already on the clipboard by now, so a toast that fails is only logged.
  if (engine::Status shown = ToastManager::Instance()->showToast(text, 0, nullptr); !shown)
    engine::Log::Error("Copy toast not shown: " + shown.ErrorMessage());
}

}  // namespace tapline
