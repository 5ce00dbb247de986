/*
 * Deletes the cached bundle of a skin collection, found by the address EffectiveAddress picks.
 */
#include "game/cosmetics/custom_object_collections.h"

#include "game/downloads/url_asset_bundle_loader.h"

namespace tapline {

void CustomObjectCollection::DeleteDownloadedFiles(const std::string& kindAddress) const {
  UrlAssetBundleLoader::DeleteCachedFile(EffectiveAddress(kindAddress));
}

}  // namespace tapline
