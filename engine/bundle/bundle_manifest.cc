/*
 * Turns the manifest's JSON text into a BundleManifest and refuses content that parses but breaks
 * the bundle's rules. The Describe methods tie JSON field names to members, FromJson fills the
 * record through them, and Parse then checks the name, the version and each asset.
 */
#include "engine/bundle/bundle_manifest.h"

#include <set>

#include "engine/data/record_json.h"
#include "engine/io/safe_names.h"

namespace engine {

void BundleAssetInfo::Describe(RecordBuilder<BundleAssetInfo>& r) {
  r.Field("name", &BundleAssetInfo::name)
      .Field("kind", &BundleAssetInfo::kind)
      .Field("type", &BundleAssetInfo::type);
}

void BundleManifest::Describe(RecordBuilder<BundleManifest>& r) {
  r.Field("name", &BundleManifest::name)
      .Field("version", &BundleManifest::version)
      .Field("assets", &BundleManifest::assets);
}

Result<BundleManifest> BundleManifest::Parse(std::string_view text) {
  Result<BundleManifest> parsed = FromJson<BundleManifest>(text);
  if (!parsed) return Error{"bundle manifest: " + parsed.ErrorMessage()};
  const BundleManifest& manifest = parsed.Value();
  if (!SafeNames::IsSafeName(manifest.name))
    return Error{"bundle manifest: the bundle name must be ASCII letters, digits, '_' or '-'"};
  if (manifest.version < 0) return Error{"bundle manifest: the version is negative"};
  // Holds views into the asset names, so `parsed` must stay unchanged until the loop ends.
  std::set<std::string_view> seen;
  for (const BundleAssetInfo& asset : manifest.assets) {
    if (asset.name.empty()) return Error{"bundle manifest: an asset has no name"};
    // Looks the value up in the kind's name table, so a number without a table entry is refused.
    if (!FindEnumEntry(EnumTableOf<BundleAssetKind>(), static_cast<int64_t>(asset.kind)))
      return Error{"bundle manifest: asset '" + asset.name + "' has an unknown kind"};
    // Names compare byte for byte: "a.json" and "A.json" are two assets.
    if (!seen.insert(asset.name).second)
      return Error{"bundle manifest: asset '" + asset.name + "' is listed twice"};
  }
  return parsed;
}

}  // namespace engine
