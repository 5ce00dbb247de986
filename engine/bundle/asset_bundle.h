#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/bundle/bundle_archive.h"
#include "engine/bundle/bundle_manifest.h"
#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/resources/text_asset.h"

namespace engine {

class BundleOpenOperation;

struct BundleOpenOptions {
  // The SHA-256 the file must have, as 64 hex digits in either case; empty skips the check. A mismatch
  // refuses the file before it is opened as an archive.
  std::string expectedSha256;
  BundleLimits limits;
  // Reads and parses every template document where the bundle is prepared (OpenAsync's worker), so that
  // building one on the main thread later decompresses and parses nothing.
  bool parseTemplates = false;
};

// A data-only asset bundle: a zip archive (see BundleArchive) read in memory, with a "manifest.json"
// entry (see BundleManifest) that names the bundle and lists its assets. Assets are data and registered
// component types only; nothing in a bundle runs.
//
// Open bundles are owned by a process-wide registry and reached through handles; Unload destroys the
// bundle, so its handles read null. Two bundles of the same name cannot be open at once. What the bundle
// loads (texts, data assets, templates) is cached per asset name and owned by the bundle until Unload.
//
// Naming bundle assets. Game code finds assets by two rules, so our bundles follow them:
//   - FirstNameContaining(".asset") finds the bundle's main data asset: exactly one asset name contains
//     ".asset" ("week7.asset.json"), and no other name does.
//   - FindAssetName(wanted) takes the first listed asset whose lower-cased name contains `wanted`, or whose
//     name is exactly `wanted`. Asset names are therefore lower case, and an asset is listed before any
//     other whose name contains its name ("ember.json" before "ember-remix.json").
//
// Main thread only, except where an operation says otherwise.
class AssetBundle : public Object {
 public:
  static constexpr std::string_view kManifestEntry = "manifest.json";

  // Reads the whole file, checks it and opens it.
  static Result<Ref<AssetBundle>> Open(const std::filesystem::path& file,
                                       const BundleOpenOptions& options = {});
  // A bundle held in memory (a download).
  static Result<Ref<AssetBundle>> OpenFromBytes(std::vector<uint8_t> bytes,
                                                const BundleOpenOptions& options = {});
  // Checks bytes as OpenFromBytes would (hash, archive, manifest) without opening a bundle, so a bundle of
  // the same name may be open meanwhile.
  static Status Check(std::span<const uint8_t> bytes, const BundleOpenOptions& options = {});
  // The same for a file, as Open would read it.
  static Status Check(const std::filesystem::path& file, const BundleOpenOptions& options = {});
  // A bundle shipped in the package, by its package address (see PackagePaths).
  static Result<Ref<AssetBundle>> OpenFromPackage(std::string_view address,
                                                  const BundleOpenOptions& options = {});
  // Reads and checks the file on a worker thread; the bundle is made on the main thread when the
  // operation is polled or at the start of a frame, whichever comes first.
  static std::shared_ptr<BundleOpenOperation> OpenAsync(std::filesystem::path file,
                                                        BundleOpenOptions options = {});

  static Ref<AssetBundle> Find(std::string_view bundleName);
  static std::vector<Ref<AssetBundle>> OpenBundles();
  static void UnloadAll(bool keepLoadedObjects);
  // Destroys the objects that bundles unloaded with keepLoadedObjects left behind.
  static void ReleaseKeptObjects();

  // Name() is the manifest's bundle name.
  int Version() const { return manifest_.version; }
  const BundleManifest& Manifest() const { return manifest_; }
  // The manifest's asset names, in its order.
  std::vector<std::string> AssetNames() const;
  const BundleAssetInfo* FindAsset(std::string_view name) const;
  bool Contains(std::string_view name) const { return FindAsset(name) != nullptr; }

  // The first asset name that contains `fragment` (case-sensitive).
  std::optional<std::string> FirstNameContaining(std::string_view fragment) const;
  // The first asset whose lower-cased name contains `wanted`, or whose name equals it.
  std::optional<std::string> FindAssetName(std::string_view wanted) const;

  // Loads by exact asset name. Bytes, text and JSON read any kind; templates and data assets need their
  // kind. Failures name the bundle and the asset. An asset is read only up to the cap of its listed kind
  // (text, JSON and data assets a text asset's, templates a template document's, the others the archive's
  // entry cap), or of `maxBytes` where the caller knows its content's: a larger one is refused unread.
  Result<std::vector<uint8_t>> LoadBytes(std::string_view name) const;
  Result<std::vector<uint8_t>> LoadBytes(std::string_view name, size_t maxBytes) const;
  Result<Ref<TextAsset>> LoadText(std::string_view name);
  Result<nlohmann::json> LoadJson(std::string_view name) const;
  // An object document (DataDocuments), built once into the template store of the current World. Its
  // resource references ({"asset": name}) name this bundle's assets first: a text, or what the kind's
  // resource loader makes of the asset's bytes (a clip); a name the bundle does not list is a built-in
  // resource.
  Result<Ref<GameObject>> LoadTemplate(std::string_view name);
  // A data asset document (DataAssets::FromJson); its "$type" must be a T, and the manifest's type, when
  // given, must name its class.
  template <class T = DataAsset>
  Result<Ref<T>> LoadDataAsset(std::string_view name) {
    Result<DataAsset*> asset = LoadDataAssetOf(
        name, [](const DataAsset* a) { return dynamic_cast<const T*>(a) != nullptr; }, typeid(T));
    if (!asset) return Error{asset.ErrorMessage()};
    return Ref<T>(static_cast<T*>(asset.Value()));
  }

  // Closes the bundle: its handles read null. With keepLoadedObjects false, every object loaded from it
  // is destroyed too (their handles read null); with true they stay alive.
  void Unload(bool keepLoadedObjects);

 private:
  friend class BundleOpenOperation;

  struct Prepared {
    std::unique_ptr<BundleArchive> archive;
    BundleManifest manifest;
    std::map<std::string, nlohmann::json, std::less<>> templateDocuments;  // parseTemplates only
  };
  using ProgressFn = std::function<void(float)>;

  AssetBundle(Prepared prepared);

  // Any thread: everything that needs no handle table.
  static Result<Prepared> PrepareFile(const std::filesystem::path& file, const BundleOpenOptions& options,
                                      const ProgressFn& progress);
  static Result<Prepared> PrepareBytes(std::vector<uint8_t> bytes, const BundleOpenOptions& options,
                                       const ProgressFn& progress);
  // Main thread: makes the bundle object and registers it.
  static Result<Ref<AssetBundle>> Adopt(Prepared prepared);

  // An asset read as text or JSON: up to a text asset's cap, or its listed kind's when that is smaller.
  Result<std::vector<uint8_t>> LoadTextBytes(std::string_view name) const;
  Result<const BundleAssetInfo*> Listed(std::string_view name) const;
  // The asset `name` as a resource of `type`, loaded once; null when not listed or not loadable as one.
  Object* LoadResource(std::string_view name, std::type_index type);
  Error Failure(std::string_view asset, std::string_view what) const;
  Result<DataAsset*> LoadDataAssetOf(std::string_view name, bool (*isWanted)(const DataAsset*),
                                     const std::type_info& wanted);
  void ReleaseLoaded(bool keepLoadedObjects);

  std::unique_ptr<BundleArchive> archive_;
  BundleManifest manifest_;
  std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts_;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> dataAssets_;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> resources_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  // Parsed while the bundle was prepared; each is taken when its template is first built.
  std::map<std::string, nlohmann::json, std::less<>> templateDocuments_;
};

}  // namespace engine
