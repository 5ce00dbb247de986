#pragma once

#include "engine/core/component.h"
#include "game/ads/banner_ads.h"

namespace tapline {

// The forced-update overlay. The mode select places an empty one each time it opens; it shows and sends
// nothing until a caller hands it a house banner, whereupon a black button covers the screen with the line
// kMessage at its centre and opens the banner's address when touched.
class FrcUpdt : public engine::Component {
 public:
  static constexpr const char* kMessage = "Please download new version!!!";
  static constexpr int kSortingOrder = 100;

  // Builds the overlay on this component's own object. It stays until the object goes; the click does not
  // close it.
  void SetData(const BannerData& banner);

 private:
  void OnClickBanner() const;

  BannerData banner_;
};

}  // namespace tapline
