#include "game/ads/banner_ads.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/text/strings.h"
#include "game/ui/layout/image_util.h"

namespace tapline {
void BannerData::Describe(engine::RecordBuilder<BannerData>& r) {
  r.Field("gameId", &BannerData::gameId)
      .Field("adsId", &BannerData::adsId)
      .Field("url", &BannerData::url)
      .Field("imageUrl", &BannerData::imageUrl)
      .Field("bgUrl", &BannerData::bgUrl)
      .Field("text", &BannerData::text)
      .Field("week", &BannerData::week);
}

void BannerAds::Describe(engine::TypeBuilder<BannerAds>& type) {
  type.Field("id", &BannerAds::id)
      .Field("text", &BannerAds::text)
      .Field("image", &BannerAds::image)
      .Field("bgImage", &BannerAds::bgImage);
}

void BannerAds::OnEnable() {
  if (id.starts_with(kWeekPlacement)) {
    const std::string_view week = std::string_view(id).substr(kWeekPlacement.size());
    for (const BannerData& banner : listWeekBanner)
      if (engine::Strings::EqualsIgnoreCase(banner.week, week)) {
        SetData(banner);
        break;
      }
  }
  if (imagesPending_) LoadImages();
}

void BannerAds::SetData(const BannerData& banner) {
  data = banner;
  if (engine::UiText* label = text.Get()) label->SetText(data.text);
  imagesPending_ = true;
  if (GetGameObject()->ActiveInHierarchy()) LoadImages();
}

void BannerAds::LoadImages() {
  imagesPending_ = false;
  const auto load = [this](engine::RawImage* target, const std::string& url) {
    if (target && !url.empty())
      StartCoroutine(ImageUtil::LoadImageFromUrl(target, url, nullptr, nullptr, false));
  };
  load(image.Get(), data.imageUrl);
  load(bgImage.Get(), data.bgUrl);
}

}  // namespace tapline
