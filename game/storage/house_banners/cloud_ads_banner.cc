/*
 * Works out a banner's click state, its link's target package and the effect of a click. The click
 * state lives in the registry's banner storage under Id, so it outlasts the object and is shared
 * by banners with the same Id. A force-update banner hands its click to a callback instead.
 */
#include "game/storage/house_banners/cloud_ads_banner.h"

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "game/core/debug_logger.h"
#include "game/storage/storage_registry.h"

namespace tapline {

bool CloudAdsBanner::IsNotClicked() const {
  return !StorageRegistry::Instance().AdsBanners().IsClicked(Id);
}

std::string CloudAdsBanner::GetTargetPackageId() const {
  if (GameUrl.empty()) return {};
  engine::Result<engine::Uri> uri = engine::Url::Parse(GameUrl);
  if (!uri) {
    engine::Log::Error("House banner " + Id + ": its link is no absolute URL (" + uri.ErrorMessage() + ")");
    return {};
  }
  std::string ids;
  bool found = false;
  for (const auto& [key, value] : uri->query) {
    if (key != "id") continue;
    // The flag, not the text's length, decides the comma, so an empty first value keeps its place:
    // "id=&id=a" gives ",a".
    if (found) ids += ',';
    ids += value;
    found = true;
  }
  return ids;
}

bool CloudAdsBanner::TargetsThisApp() const {
  return GetTargetPackageId() == engine::Application::Identifier();
}

void CloudAdsBanner::OnClick() {
  StorageRegistry::Instance().AdsBanners().MarkClicked(Id);
}

bool ForceUpdateCloudAdsBanner::IsUpdateRequired() const {
  DebugLogger::Log("Force update's package id: " + PackageId);
  DebugLogger::Log("Gameversion: " + engine::Application::Version());
  return PackageId == engine::Application::Identifier() && GameVersion != engine::Application::Version();
}

void ForceUpdateCloudAdsBanner::OnClick() {
  // With no callback set, the click is dropped.
  if (postClick) postClick(Id);
}

}  // namespace tapline
