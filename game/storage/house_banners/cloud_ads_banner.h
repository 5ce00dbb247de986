#pragma once

#include <functional>
#include <string>

namespace tapline {

// A house banner as the views show it, made from a raw record by RawCloudAdsBanner::ToBanner. It holds no
// link back to that record; its only lasting state is its clicked flag and counter in the house-banner
// storage.
class CloudAdsBanner {
 public:
  virtual ~CloudAdsBanner() = default;

  std::string Id;
  std::string AdsId;
  // The text with its escapes resolved.
  std::string Content;
  std::string GameUrl;
  std::string BackgroundUrl;
  std::string IconUrl;
  std::string screenId;
  // The mode-select screen's name (a local banner's sub-screen name when it has one).
  std::string screenType;
  std::string Description;

  // No click mark in the house-banner storage for Id.
  bool IsNotClicked() const;
  bool HasIcon() const { return !IconUrl.empty(); }
  bool HasBackground() const { return !BackgroundUrl.empty(); }
  // The value of the query key "id" (exact case) of GameUrl, repeats joined by ","; empty for no key or
  // an empty GameUrl. A GameUrl that is no absolute URL is logged and gives the empty text.
  std::string GetTargetPackageId() const;
  // GetTargetPackageId() names this app.
  bool TargetsThisApp() const;
  // Marks the banner clicked, which also counts one click.
  virtual void OnClick();

 protected:
  CloudAdsBanner() = default;
};

class HomeCloudAdsBanner : public CloudAdsBanner {};
class FullscreenCloudAdsBanner : public CloudAdsBanner {};
class SupportCloudAdsBanner : public CloudAdsBanner {};
class LocalAdsBanner : public CloudAdsBanner {};
// Any other placement kind: no property is set and no server-fed placement shows it.
class EmptyBanner : public CloudAdsBanner {};

// The request to update an app: the version it names and the first package id of its record. Its click
// is told to the service instead of being stored, so it never moves behind the others of its placement.
class ForceUpdateCloudAdsBanner : public CloudAdsBanner {
 public:
  // Posts a force-update banner's click by its id; the house-banner client's floor sets it.
  inline static std::function<void(const std::string& bannerId)> postClick;

  std::string GameVersion;
  std::string PackageId;
  // The player's backup id, shown so the data can be restored into the new version.
  std::string BackupDataId;

  // The banner names this app and a version other than the running one.
  bool IsUpdateRequired() const;
  void OnClick() override;
};

}  // namespace tapline
