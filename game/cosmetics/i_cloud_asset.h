#pragma once

#include <memory>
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

// Marks a cloud asset that is a whole collection.
class ICloudAssetCollection : public ICloudAsset {};

// A collection of items of type T, in display order.
template <class T>
class ICustomObjectCollection : public ICloudAssetCollection {
 public:
  virtual std::vector<std::shared_ptr<T>>& Collection() = 0;
  virtual void SetCollection(std::vector<std::shared_ptr<T>> items) = 0;
};

}  // namespace tapline
