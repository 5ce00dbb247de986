#pragma once

namespace tapline {

// The house banner of the ad server. So far only where its pictures are cached, a folder of the data
// folder that the song rows share for their background pictures.
class CloudAdsBannerItemController {
 public:
  static constexpr const char* CacheImageFolder = "CloudBannerImage";
};

}  // namespace tapline
