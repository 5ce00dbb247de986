#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/downloads/image_loader.h"
#include "game/storage/house_banners/cloud_ads_banner.h"
#include "game/storage/house_banners/matched_game_event_model.h"

namespace tapline {

// One house banner at a time out of the list it is given: its text, its icon and background pictures
// (downloaded once, then taken from the data folder until BANNER_IMAGE_CACHE_IN_HOURS), arrows to browse
// and the click. Nothing changes the banner by a timer.
class CloudAdsBannerItemController : public engine::Component {
 public:
  // The folder of the data folder that holds the pictures, shared with the song rows' backgrounds.
  static constexpr const char* CacheImageFolder = "CloudBannerImage";

  engine::Ref<ImageLoader> iconLoader;
  engine::Ref<engine::UiText> content;
  engine::Ref<ImageLoader> backgroundLoader;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnPrev;
  // Raised instead of opening the link when a placement view's banner advertises this game.
  engine::EventList<MatchedGameEventModel> onMatchedGameClicked;

  static void Describe(engine::TypeBuilder<CloudAdsBannerItemController>& type);

  void Start() override;

  // Keeps `banners` (at least one) and shows the first.
  virtual void Show(std::vector<std::shared_ptr<CloudAdsBanner>> banners);
  virtual void Show(std::shared_ptr<CloudAdsBanner> banner);
  // The link opened, the analytics event, then the banner's own click.
  virtual void OnClick();
  engine::EventList<MatchedGameEventModel>& OnMatchedGameClicked() { return onMatchedGameClicked; }

  // Each shows the neighbour and marks it clicked, as a browsed banner has been looked at on purpose.
  void ShowNext();
  // From the start this wraps to the last banner.
  void ShowPrevious();

  const CloudAdsBanner* CurrentBanner() const { return currentBanner.get(); }
  int BrowseIndex() const { return browseIndex; }

  // The local file of a banner picture: under CacheImageFolder/<id>/<kind>/ and the address's host and
  // path. Empty (logged) when the id or the address would lead out of that folder.
  static std::string PicturePath(const CloudAdsBanner& banner, const std::string& kind,
                                 const std::string& url);

 protected:
  void LogClick() const;
  static void OpenLink(const std::string& url);
  static void SendClickEvent(const CloudAdsBanner& banner);
  // The placement views' click: this game's banner raises onMatchedGameClicked and opens no link.
  void PlacementClick();

  std::shared_ptr<CloudAdsBanner> currentBanner;
  std::vector<std::shared_ptr<CloudAdsBanner>> bannerList;
  int browseIndex = 0;

 private:
  void ShowAt(int index);
  static void LoadPicture(ImageLoader& loader, const CloudAdsBanner& banner, const std::string& kind,
                          const std::string& url);
};

class HomeAdsBannerItemController : public CloudAdsBannerItemController {
 public:
  static void Describe(engine::TypeBuilder<HomeAdsBannerItemController>& type);
  void OnClick() override { PlacementClick(); }
};

class FullscreenAdsBannerItemController : public CloudAdsBannerItemController {
 public:
  static void Describe(engine::TypeBuilder<FullscreenAdsBannerItemController>& type);
  void OnClick() override { PlacementClick(); }
};

class SupportAdsBannerItemController : public CloudAdsBannerItemController {
 public:
  static void Describe(engine::TypeBuilder<SupportAdsBannerItemController>& type);
  void OnClick() override { PlacementClick(); }
};

// Shows only a banner that asks to update this app, with the player's backup id to copy.
class ForceUpdateCloudBannerItemController : public CloudAdsBannerItemController {
 public:
  static constexpr const char* kCopiedTextId = "text_3026";
  static constexpr const char* kCopiedText = "Copied to clipboard!";

  engine::Ref<engine::UiText> backupDataId;

  static void Describe(engine::TypeBuilder<ForceUpdateCloudBannerItemController>& type);

  using CloudAdsBannerItemController::Show;
  void Show(std::shared_ptr<CloudAdsBanner> banner) override;
  void OnCopyBackupDataButtonClicked();
};

}  // namespace tapline
