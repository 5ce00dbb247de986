#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"

namespace engine {

// What an asset of a bundle is, so a listing knows without reading it. Bundles carry data only: there
// is no kind for code, and an unknown kind refuses the bundle.
enum class BundleAssetKind { Bytes, Text, Json, Template, DataAsset, Texture, Audio };

struct BundleAssetInfo {
  std::string name;  // the entry's name in the archive
  BundleAssetKind kind = BundleAssetKind::Bytes;
  // Optional: for a data asset its "$type"; for others free for the content's tools.
  std::string type;

  static void Describe(RecordBuilder<BundleAssetInfo>& r);
};

// The "manifest.json" entry of a bundle:
//
//   {"name": "week7", "version": 3,
//    "assets": [{"name": "week7.asset.json", "kind": "data", "type": "WeekData"},
//               {"name": "charts/ember-hard.json", "kind": "json"}, {"name": "music/ember.ogg", "kind":
//               "audio"}]}
//
// The name is required and made of ASCII letters, digits, '_' and '-'; the version defaults to 0 and
// may not be negative; asset names are unique, and the kind defaults to "bytes".
struct BundleManifest {
  std::string name;
  int version = 0;
  std::vector<BundleAssetInfo> assets;

  static void Describe(RecordBuilder<BundleManifest>& r);
  static Result<BundleManifest> Parse(std::string_view text);
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::BundleAssetKind> {
  static constexpr engine::EnumName<engine::BundleAssetKind> kNames[] = {
      {engine::BundleAssetKind::Bytes, "bytes"},    {engine::BundleAssetKind::Text, "text"},
      {engine::BundleAssetKind::Json, "json"},      {engine::BundleAssetKind::Template, "template"},
      {engine::BundleAssetKind::DataAsset, "data"}, {engine::BundleAssetKind::Texture, "texture"},
      {engine::BundleAssetKind::Audio, "audio"}};
};
