#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"
#include "game/cosmetics/i_cloud_asset.h"

namespace tapline {

// The items of one cosmetic kind in display order, and where a newer copy of the collection is fetched.
// Data only: the list handed out is the stored list, and a list handed in becomes it.
template <class T>
class BaseCustomObjectCollection : public engine::DataAsset, public ICustomObjectCollection<T> {
 public:
  std::vector<std::shared_ptr<T>> collection;

  std::vector<std::shared_ptr<T>>& Collection() override { return collection; }
  void SetCollection(std::vector<std::shared_ptr<T>> items) override { collection = std::move(items); }
  // The asset's name.
  std::string Id() const override { return Name(); }
  std::string CloudAssetUrl() const override { return cloudAssetUrl_; }
  void SetCloudAssetUrl(std::string url) override { cloudAssetUrl_ = std::move(url); }
  std::optional<std::vector<CloudAssetItem>> CloudAssetItems() const override { return cloudAssetItems_; }
  void SetCloudAssetItems(std::optional<std::vector<CloudAssetItem>> items) override {
    cloudAssetItems_ = items.value_or(std::vector<CloudAssetItem>{});
  }

  static void Describe(engine::RecordBuilder<BaseCustomObjectCollection>& r) {
    r.Field("collection", &BaseCustomObjectCollection::collection)
        .Field("_cloudAssetUrl", &BaseCustomObjectCollection::cloudAssetUrl_)
        .Field("cloudAssetItems", &BaseCustomObjectCollection::cloudAssetItems_);
  }

 private:
  std::string cloudAssetUrl_;
  std::vector<CloudAssetItem> cloudAssetItems_;
};

}  // namespace tapline
