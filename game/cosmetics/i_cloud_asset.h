#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/downloads/cloud_asset_item.h"

namespace tapline {

// An item whose files come from a cloud address; downloads, deletes and item lists handle it through this.
class ICloudAsset {
 public:
  virtual ~ICloudAsset() = default;
  virtual std::string Id() const = 0;
  virtual std::string CloudAssetUrl() const = 0;
  virtual void SetCloudAssetUrl(std::string url) = 0;
  // None when the item has no list of files.
  virtual std::optional<std::vector<CloudAssetItem>> CloudAssetItems() const = 0;
  virtual void SetCloudAssetItems(std::optional<std::vector<CloudAssetItem>> items) = 0;

 protected:
  ICloudAsset() = default;
  ICloudAsset(const ICloudAsset&) = default;
  ICloudAsset& operator=(const ICloudAsset&) = default;
};

}  // namespace tapline
