#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// One house banner.
struct BannerData {
  std::string gameId;
  std::string adsId;
  std::string url;
  std::string imageUrl;
  std::string bgUrl;
  std::string text;
  // The name of the week it advertises; empty for a banner of no week.
  std::string week;

  static void Describe(engine::RecordBuilder<BannerData>& r);
};

// A house banner element: its text, picture and background picture. So far what the week select shows
// for the weeks beyond the catalogue's, and the result screen's banner of the played week.
class BannerAds : public engine::Component {
 public:
  // The week banners, one per advertised week, shown after the local weeks in this order.
  inline static std::vector<BannerData> listWeekBanner;

  // The placement: kWeekPlacement + a week's name shows that week's banner when the element is enabled.
  static constexpr std::string_view kWeekPlacement = "result-";
  std::string id;
  engine::Ref<engine::UiText> text;
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::RawImage> bgImage;
  BannerData data;

  static void Describe(engine::TypeBuilder<BannerAds>& type);

  void OnEnable() override;
  // Keeps the record, shows its text and downloads its pictures (once the element is active).
  void SetData(const BannerData& banner);

 private:
  void LoadImages();
  bool imagesPending_ = false;
};

}  // namespace tapline
