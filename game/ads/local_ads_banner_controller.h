#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/catalogue/song.h"
#include "game/storage/house_banners/raw_cloud_ads_banner.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// A local banner: the base view with a second text and a description; a banner of a week or mod without
// an icon of its own shows the opponent of that week's first song. Its click moves inside the game: to
// the regular event's screen, or to the sub-screen of `screen` the banner names.
class LocalAdsBannerItemController : public CloudAdsBannerItemController {
 public:
  static constexpr const char* kEventScene = "EventRegular";

  engine::Ref<engine::UiText> contentTxt;
  engine::Ref<engine::UiText> descriptionTxt;
  // The mode select whose sub-screens the banners open.
  engine::Ref<SceneController> screen;

  static void Describe(engine::TypeBuilder<LocalAdsBannerItemController>& type);

  using CloudAdsBannerItemController::Show;
  void Show(std::shared_ptr<CloudAdsBanner> banner) override;
  void OnClickLocal();

 private:
  // The first song whose mod id, or else week id, is the shown banner's screenId.
  SongPtr FirstBannerSong() const;
};

// The mode select's local banners: the song data's records (or, without song data, the editor's) then one
// banner per running timed event, built once as the screen starts. With none its object goes.
class LocalAdsBannerController : public engine::Component {
 public:
  engine::Ref<LocalAdsBannerItemController> adsBanner;
  std::vector<RawCloudAdsBanner> localAdsBanners;

  static void Describe(engine::TypeBuilder<LocalAdsBannerController>& type);

  void Start() override;
  void OnDestroy() override { destroyed = true; }
  void AddEventBanners();

  const std::vector<std::shared_ptr<CloudAdsBanner>>& Banners() const { return bannerList; }

 private:
  std::vector<std::shared_ptr<CloudAdsBanner>> bannerList;
  bool destroyed = false;
};

}  // namespace tapline
