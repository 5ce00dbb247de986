#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// One file of a cloud asset: which property it fills, where it comes from and where it is kept.
struct CloudAssetItem {
  static constexpr const char* Main_AssetFile = "Main_AssetFile";
  static constexpr const char* MainMeta_AssetFile = "MainMeta_AssetFile";

  std::string propertyName;
  std::string downloadUrl;
  std::string assetFilePath;

  static void Describe(engine::RecordBuilder<CloudAssetItem>& record) {
    record.Field("propertyName", &CloudAssetItem::propertyName)
        .Field("downloadUrl", &CloudAssetItem::downloadUrl)
        .Field("assetFilePath", &CloudAssetItem::assetFilePath);
  }
};

}  // namespace tapline
