#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace tapline {

// The state of one pack of the store's asset-pack delivery, polled by a download cell. The desktop build
// ships every pack inside the game, so each is on the device from the start: nothing downloads, nothing
// fails and no cellular-data question is ever asked.
class GameAssetPack : public engine::Component {
 public:
  void InitializeAssetPack(std::string name, bool isSingleAssetBundlePack) {
    assetPackName_ = std::move(name);
    isSingleAssetBundlePack_ = isSingleAssetBundlePack;
  }

  bool IsDownloaded() const { return true; }
  bool IsDownloadActive() const { return false; }
  int32_t GetError() const { return 0; }
  void StartDownload() {}
  void RequestCellularDataDownload() {}

  const std::string& AssetPackName() const { return assetPackName_; }
  void SetAssetPackName(std::string name) { assetPackName_ = std::move(name); }
  int64_t AssetPackSize() const { return assetPackSize_; }
  bool IsSingleAssetBundlePack() const { return isSingleAssetBundlePack_; }
  void SetIsSingleAssetBundlePack(bool single) { isSingleAssetBundlePack_ = single; }
  bool IsAssetPackSizeValid() const { return isAssetPackSizeValid_; }
  bool IsCellularConfirmationActive() const { return isCellularConfirmationActive_; }
  bool DidApproveCellularData() const { return didApproveCellularData_; }

 private:
  std::string assetPackName_;
  int64_t assetPackSize_ = 0;
  bool isSingleAssetBundlePack_ = false;
  bool isAssetPackSizeValid_ = false;
  bool isCellularConfirmationActive_ = false;
  bool didApproveCellularData_ = false;
};

}  // namespace tapline
