/*
 * Turns a zip archive held in memory into a registered bundle and loads its assets by name.
 * Opening has two halves: a preparing half that reads, hashes and parses without touching the
 * registry, so a worker thread can run it, and Adopt, which makes the bundle object and adds it to
 * the registry. Loaders check the manifest first, then read the archive, and keep texts, data
 * assets, resources and templates in maps keyed by full asset name. Unloading takes the bundle out
 * of the registry, then destroys what it loaded or hands it to the registry's kept list. The
 * registry has no lock, so whatever reaches it belongs on the main thread.
 */
#include "engine/bundle/asset_bundle.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <span>
#include <system_error>

#include "engine/bundle/bundle_open_operation.h"
#include "engine/bundle/package_paths.h"
#include "engine/bundle/sha256.h"
#include "engine/core/world.h"
#include "engine/data/asset_ref_source.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/io/text_encoding.h"
#include "engine/resources/resources.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/text/text_case.h"

namespace engine {

namespace {

// Both the reading and the hashing loop step by this much, so it also sets how often progress is
// reported.
constexpr size_t kChunkBytes = 1024 * 1024;

// Progress of an open: reading the file runs to 0.5, hashing to 0.7, the rest up to 0.9 leaves room for
// the main thread's part.
constexpr float kReadShare = 0.5f;
// Hashing is skipped when no digest is expected; progress then goes straight from 0.5 to 0.9.
constexpr float kHashedAt = 0.7f;
constexpr float kPreparedAt = 0.9f;

struct Registry {
  // Held by pointer so that a bundle keeps its address, and handles to it stay good, when the
  // vector grows or loses an element.
  std::vector<std::unique_ptr<AssetBundle>> open;
  std::vector<std::unique_ptr<Object>> kept;  // left behind by Unload(true)
};

// Never destroyed: its objects unregister from the handle table, which may be gone at exit.
Registry& GetRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// Calling an empty std::function throws, and the synchronous opens pass an empty one, so it is
// tested here once for all callers.
void Report(const std::function<void(float)>& progress, float value) {
  if (progress) progress(value);
}

// Reads the file in chunks, reporting after each. A file of 2.5 MiB takes three reads and reports
// 0.2, 0.4 and 0.5. An empty file never enters the loop, so nothing is divided by zero and an
// empty vector is returned.
Result<std::vector<uint8_t>> ReadFileCapped(const std::filesystem::path& file, size_t maxBytes,
                                            const std::function<void(float)>& progress) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return Error{"bundle: cannot read '" + file.string() + "': " + error.message()};
  // Tested before the buffer is allocated, so an oversized file costs no memory. A file of exactly
  // maxBytes passes.
  if (size > maxBytes)
    return Error{"bundle: '" + file.string() + "' has " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(maxBytes) + " allowed"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"bundle: cannot open '" + file.string() + "'"};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  for (size_t filled = 0; filled < bytes.size();) {
    const size_t chunk = std::min(kChunkBytes, bytes.size() - filled);
    in.read(reinterpret_cast<char*>(bytes.data() + filled), static_cast<std::streamsize>(chunk));
    // The size was taken before the file was opened, so a file that shrank in between shows up
    // here as a short read instead of leaving zeros at the end of the buffer.
    if (in.gcount() != static_cast<std::streamsize>(chunk))
      return Error{"bundle: '" + file.string() + "' ended early while being read"};
    filled += chunk;
    Report(progress, kReadShare * static_cast<float>(filled) / static_cast<float>(bytes.size()));
  }
  return bytes;
}

// Hashes the bytes in chunks while progress moves from 0.5 to 0.7; four chunks of 1 MiB report
// 0.55, 0.6, 0.65 and 0.7. A malformed expected digest is refused first, with its own message, so
// it is not mistaken for a damaged file.
Status CheckDigest(std::span<const uint8_t> bytes, const std::string& expected,
                   const std::function<void(float)>& progress) {
  if (!Sha256::IsHexDigest(expected)) return Error{"bundle: the expected SHA-256 is not 64 hex digits"};
  Sha256 hasher;
  for (size_t done = 0; done < bytes.size();) {
    const size_t chunk = std::min(kChunkBytes, bytes.size() - done);
    hasher.Update(bytes.subspan(done, chunk));
    done += chunk;
    Report(progress, kReadShare + (kHashedAt - kReadShare) * static_cast<float>(done) /
                                      static_cast<float>(bytes.size()));
  }
  if (hasher.FinishHex() != TextCase::ToLowerAscii(expected))
    return Error{"bundle: the file's SHA-256 does not match the expected one; refused"};
  return OkStatus();
}

// What an asset of a kind may hold at most; bytes, pictures and sounds have the archive's entry cap.
size_t CapOf(BundleAssetKind kind) {
  switch (kind) {
    case BundleAssetKind::Text:
    case BundleAssetKind::Json:
    case BundleAssetKind::DataAsset:
      return TextAsset::kMaxBytes;
    case BundleAssetKind::Template:
      return DataDocuments::kMaxTemplateBytes;
    default:
      // No cap at this level: no size_t exceeds SIZE_MAX, so the size test in LoadBytes lets these
      // kinds through.
      return SIZE_MAX;
  }
}

// The name a loaded object takes, as Resources names files: "texts/credits.txt" -> "credits".
std::string Stem(std::string_view name) {
  return std::filesystem::path(name).stem().string();
}

}  // namespace

AssetBundle::AssetBundle(Prepared prepared)
    : archive_(std::move(prepared.archive)),
      manifest_(std::move(prepared.manifest)),
      templateDocuments_(std::move(prepared.templateDocuments)) {
  // Reads the member, not the parameter: prepared.manifest has already been moved from.
  SetName(manifest_.name);
}

// The steps run from cheapest trust to deepest parsing: digest, archive, manifest, then the
// presence of each listed asset. The first failure ends it, and as nothing has been registered by
// then there is nothing to undo.
Result<AssetBundle::Prepared> AssetBundle::PrepareBytes(std::vector<uint8_t> bytes,
                                                        const BundleOpenOptions& options,
                                                        const ProgressFn& progress) {
  if (!options.expectedSha256.empty())
    if (Status digest = CheckDigest(bytes, options.expectedSha256, progress); !digest)
      return Error{digest.ErrorMessage()};
  auto archive = BundleArchive::Open(std::move(bytes), options.limits);
  if (!archive) return Error{archive.ErrorMessage()};
  if (!archive.Value()->Contains(kManifestEntry)) return Error{"bundle: the archive has no manifest.json"};
  auto manifestBytes = archive.Value()->Read(kManifestEntry);
  if (!manifestBytes) return Error{manifestBytes.ErrorMessage()};
  auto manifest = BundleManifest::Parse(DecodeText(manifestBytes.Value()));
  if (!manifest) return Error{manifest.ErrorMessage()};
  // A manifest that promises a missing entry fails the open here, rather than a load much later.
  for (const BundleAssetInfo& asset : manifest->assets)
    if (!archive.Value()->Contains(asset.name))
      return Error{"bundle manifest: asset '" + asset.name + "' is not in the archive"};
  Prepared prepared{std::move(archive).Value(), std::move(manifest).Value(), {}};
  if (options.parseTemplates)
    for (const BundleAssetInfo& asset : prepared.manifest.assets) {
      // Skipping is not an error in this loop: a template that is too large, unreadable or not
      // valid JSON simply gets no parsed document, and the bundle still opens.
      if (asset.kind != BundleAssetKind::Template) continue;
      // A document that does not read is left to LoadTemplate, which reports it by name.
      if (prepared.archive->Size(asset.name).value_or(0) > CapOf(asset.kind)) continue;
      auto document = prepared.archive->Read(asset.name);
      if (!document) continue;
      if (auto json = ParseJson(DecodeText(document.Value())))
        prepared.templateDocuments.emplace(asset.name, std::move(json).Value());
    }
  Report(progress, kPreparedAt);
  return prepared;
}

Result<AssetBundle::Prepared> AssetBundle::PrepareFile(const std::filesystem::path& file,
                                                       const BundleOpenOptions& options,
                                                       const ProgressFn& progress) {
  auto bytes = ReadFileCapped(file, options.limits.maxFileBytes, progress);
  if (!bytes) return Error{bytes.ErrorMessage()};
  return PrepareBytes(std::move(bytes).Value(), options, progress);
}

// The name is tested before the object is made, so a refused bundle never enters the registry and
// its prepared data is freed on return. The test belongs here and not in the preparing half, since
// another bundle of that name may be opened while a worker prepares this one.
Result<Ref<AssetBundle>> AssetBundle::Adopt(Prepared prepared) {
  if (Find(prepared.manifest.name))
    return Error{"bundle: a bundle named '" + prepared.manifest.name + "' is already open"};
  auto& open = GetRegistry().open;
  // The constructor is private, which std::make_unique could not call.
  open.push_back(std::unique_ptr<AssetBundle>(new AssetBundle(std::move(prepared))));
  return Ref<AssetBundle>(open.back().get());
}

Result<Ref<AssetBundle>> AssetBundle::Open(const std::filesystem::path& file,
                                           const BundleOpenOptions& options) {
  auto prepared = PrepareFile(file, options, {});
  if (!prepared) return Error{prepared.ErrorMessage()};
  return Adopt(std::move(prepared).Value());
}

Result<Ref<AssetBundle>> AssetBundle::OpenFromBytes(std::vector<uint8_t> bytes,
                                                    const BundleOpenOptions& options) {
  auto prepared = PrepareBytes(std::move(bytes), options, {});
  if (!prepared) return Error{prepared.ErrorMessage()};
  return Adopt(std::move(prepared).Value());
}

Status AssetBundle::Check(std::span<const uint8_t> bytes, const BundleOpenOptions& options) {
  // PrepareBytes takes its bytes over, so the caller's span is copied; the prepared result is
  // dropped at the end without reaching Adopt.
  auto prepared = PrepareBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), options, {});
  if (!prepared) return Error{prepared.ErrorMessage()};
  return OkStatus();
}

Status AssetBundle::Check(const std::filesystem::path& file, const BundleOpenOptions& options) {
  auto prepared = PrepareFile(file, options, {});
  if (!prepared) return Error{prepared.ErrorMessage()};
  return OkStatus();
}

Result<Ref<AssetBundle>> AssetBundle::OpenFromPackage(std::string_view address,
                                                      const BundleOpenOptions& options) {
  auto path = PackagePaths::Resolve(address);
  if (!path) return Error{path.ErrorMessage()};
  return Open(path.Value(), options);
}

std::shared_ptr<BundleOpenOperation> AssetBundle::OpenAsync(std::filesystem::path file,
                                                            BundleOpenOptions options) {
  // Attached before the operation starts, so the dispatcher is in place by the time the worker has
  // a result to hand over.
  MainThreadDispatcher::Attach();
  std::shared_ptr<BundleOpenOperation> operation(new BundleOpenOperation());
  operation->Start(std::move(file), std::move(options));
  return operation;
}

Ref<AssetBundle> AssetBundle::Find(std::string_view bundleName) {
  for (const auto& bundle : GetRegistry().open)
    if (bundle->Name() == bundleName) return Ref<AssetBundle>(bundle.get());
  return {};
}

// Returns a snapshot of handles in opening order. A caller may unload bundles while walking it;
// the handles of closed ones read null.
std::vector<Ref<AssetBundle>> AssetBundle::OpenBundles() {
  std::vector<Ref<AssetBundle>> bundles;
  for (const auto& bundle : GetRegistry().open) bundles.emplace_back(bundle.get());
  return bundles;
}

void AssetBundle::UnloadAll(bool keepLoadedObjects) {
  // The list is taken out of the registry first, so a Find made while objects are being released
  // sees no half-closed bundle. The bundles themselves die when `closing` leaves scope, after all
  // of them have released their objects.
  std::vector<std::unique_ptr<AssetBundle>> closing = std::move(GetRegistry().open);
  GetRegistry().open.clear();
  for (auto& bundle : closing) bundle->ReleaseLoaded(keepLoadedObjects);
}

void AssetBundle::ReleaseKeptObjects() {
  // The objects are destroyed when `kept` leaves scope, at which point the registry's own list is
  // already empty.
  std::vector<std::unique_ptr<Object>> kept = std::move(GetRegistry().kept);
  GetRegistry().kept.clear();
}

void AssetBundle::Unload(bool keepLoadedObjects) {
  auto& open = GetRegistry().open;
  auto it =
      std::find_if(open.begin(), open.end(), [this](const auto& bundle) { return bundle.get() == this; });
  // A bundle that is no longer in the registry, such as one being closed by UnloadAll, is left
  // alone.
  if (it == open.end()) return;
  // Ownership moves to a local before the erase; otherwise erasing the element would destroy this
  // object while its own method still has to run ReleaseLoaded.
  std::unique_ptr<AssetBundle> self = std::move(*it);
  open.erase(it);
  ReleaseLoaded(keepLoadedObjects);
}  // `self` destroys this bundle here

// Texts, data assets and resources are owned by the maps, so clearing the maps destroys them
// unless they were moved to the kept list first. Templates are held as handles, so clearing that
// map destroys nothing and they need an explicit DestroyImmediate.
void AssetBundle::ReleaseLoaded(bool keepLoadedObjects) {
  if (keepLoadedObjects) {
    auto& kept = GetRegistry().kept;
    for (auto& [name, text] : texts_) kept.push_back(std::move(text));
    for (auto& [name, asset] : dataAssets_) kept.push_back(std::move(asset));
    for (auto& [name, asset] : resources_) kept.push_back(std::move(asset));
    // Templates belong to the World's template store and stay there.
  } else {
    for (auto& [name, root] : templates_)
      if (root) DestroyImmediate(root.Get());
  }
  texts_.clear();
  dataAssets_.clear();
  resources_.clear();
  templates_.clear();
}

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> names;
  for (const BundleAssetInfo& asset : manifest_.assets) names.push_back(asset.name);
  return names;
}

// The pointer points into manifest_, so it is good only while the bundle is open. Should a name be
// listed twice, the first entry wins.
const BundleAssetInfo* AssetBundle::FindAsset(std::string_view name) const {
  for (const BundleAssetInfo& asset : manifest_.assets)
    if (asset.name == name) return &asset;
  return nullptr;
}

std::optional<std::string> AssetBundle::FirstNameContaining(std::string_view fragment) const {
  // An empty fragment is found in any name, so it gives the first listed asset.
  for (const BundleAssetInfo& asset : manifest_.assets)
    if (asset.name.find(fragment) != std::string::npos) return asset.name;
  return std::nullopt;
}

std::optional<std::string> AssetBundle::FindAssetName(std::string_view wanted) const {
  for (const BundleAssetInfo& asset : manifest_.assets)
    if (asset.name == wanted || TextCase::ToLower(asset.name).find(wanted) != std::string::npos)
      return asset.name;
  return std::nullopt;
}

Error AssetBundle::Failure(std::string_view asset, std::string_view what) const {
  return Error{"bundle '" + Name() + "': asset '" + std::string(asset) + "': " + std::string(what)};
}

Result<const BundleAssetInfo*> AssetBundle::Listed(std::string_view name) const {
  const BundleAssetInfo* asset = FindAsset(name);
  if (!asset) return Error{"bundle '" + Name() + "' has no asset '" + std::string(name) + "'"};
  return asset;
}

Result<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view name) const {
  auto listed = Listed(name);
  if (!listed) return Error{listed.ErrorMessage()};
  return LoadBytes(name, CapOf(listed.Value()->kind));
}

Result<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view name, size_t maxBytes) const {
  if (auto listed = Listed(name); !listed) return Error{listed.ErrorMessage()};
  // The size is asked of the archive before reading, so an asset over the cap is never unpacked.
  // One of exactly maxBytes is accepted.
  if (archive_->Size(name).value_or(0) > maxBytes)
    return Failure(name, "larger than its cap of " + std::to_string(maxBytes) + " bytes");
  auto bytes = archive_->Read(name);
  if (!bytes) return Failure(name, bytes.ErrorMessage());
  return bytes;
}

Result<std::vector<uint8_t>> AssetBundle::LoadTextBytes(std::string_view name) const {
  auto listed = Listed(name);
  if (!listed) return Error{listed.ErrorMessage()};
  // The smaller cap wins: a kind without a cap of its own, which gives SIZE_MAX, is still held to
  // a text asset's limit here.
  return LoadBytes(name, std::min(CapOf(listed.Value()->kind), TextAsset::kMaxBytes));
}

// Caches successes only; a failed load leaves no entry and is tried again on the next call.
Result<Ref<TextAsset>> AssetBundle::LoadText(std::string_view name) {
  if (auto cached = texts_.find(name); cached != texts_.end()) return Ref<TextAsset>(cached->second.get());
  auto bytes = LoadTextBytes(name);
  if (!bytes) return Error{bytes.ErrorMessage()};
  auto text = std::make_unique<TextAsset>(Stem(name), std::move(bytes).Value());
  // Taken before the owner moves into the map. The move hands over the pointer, not the object, so
  // the handle stays good.
  Ref<TextAsset> handle(text.get());
  texts_.emplace(std::string(name), std::move(text));
  return handle;
}

// Not cached: each call reads and parses the asset anew, and the caller owns the result.
Result<nlohmann::json> AssetBundle::LoadJson(std::string_view name) const {
  auto bytes = LoadTextBytes(name);
  if (!bytes) return Error{bytes.ErrorMessage()};
  auto json = ParseJson(DecodeText(bytes.Value()));
  if (!json) return Failure(name, json.ErrorMessage());
  return json;
}

Result<Ref<GameObject>> AssetBundle::LoadTemplate(std::string_view name) {
  auto listed = Listed(name);
  if (!listed) return Error{listed.ErrorMessage()};
  if (listed.Value()->kind != BundleAssetKind::Template) return Failure(name, "is not listed as a template");
  // An entry whose template has since been destroyed reads null and falls through to a new build.
  if (auto cached = templates_.find(name); cached != templates_.end() && cached->second)
    return cached->second;
  if (!World::HasCurrent()) return Failure(name, "templates need a World to be built in");
  // A placeholder; both branches below assign it.
  Result<nlohmann::json> document = Error{""};
  if (auto parsed = templateDocuments_.find(name); parsed != templateDocuments_.end()) {
    document = std::move(parsed->second);
    // The parsed document is used up by the first build. If the template is destroyed and asked
    // for again, the document is read from the archive once more.
    templateDocuments_.erase(parsed);
  } else {
    document = LoadJson(name);
  }
  if (!document) return Error{document.ErrorMessage()};
  World& world = World::Current();
  world.BeginComposition(true);
  Result<GameObject*> built = Error{""};
  {
    // While this scope lives, references met by BuildObject are offered to LoadResource first. The
    // inner block ends it before EndComposition, so later builds do not look into this bundle.
    const AssetRefSource::Scope own(
        [this](std::string_view path, std::type_index type) { return LoadResource(path, type); });
    built = DataDocuments::BuildObject(document.Value());
  }
  // Runs before `built` is examined, so a failed build closes the composition too.
  world.EndComposition();
  if (!built) return Failure(name, built.ErrorMessage());
  Ref<GameObject> root(built.Value());
  // Replaces rather than emplaces: emplace would keep a stale null handle left by a destroyed
  // template.
  templates_.insert_or_assign(std::string(name), root);
  return root;
}

Object* AssetBundle::LoadResource(std::string_view name, std::type_index type) {
  if (!FindAsset(name)) return nullptr;
  // Texts go through LoadText, so a text referenced by a template and one loaded by name are the
  // same object.
  if (type == typeid(TextAsset)) {
    Result<Ref<TextAsset>> text = LoadText(name);
    return text ? text.Value().Get() : nullptr;
  }
  if (auto made = resources_.find(name); made != resources_.end()) return made->second.get();
  Result<std::vector<uint8_t>> bytes = LoadBytes(name);
  if (!bytes) return nullptr;
  const std::filesystem::path path(name);
  const ResourceFile file{std::string(name), path, Stem(name), path.extension().string(),
                          std::move(bytes).Value()};
  std::unique_ptr<Object> asset = Resources::Make(type, file);
  Object* made = asset.get();
  // A null from the maker is returned but not stored, so a later request tries again.
  if (asset) resources_.emplace(std::string(name), std::move(asset));
  return made;
}

// Holds the part of LoadDataAsset that does not depend on T; the template passes its type test as
// a function pointer and its type_info for the message.
Result<DataAsset*> AssetBundle::LoadDataAssetOf(std::string_view name, bool (*isWanted)(const DataAsset*),
                                                const std::type_info& wanted) {
  auto listed = Listed(name);
  if (!listed) return Error{listed.ErrorMessage()};
  const BundleAssetInfo& info = *listed.Value();
  if (info.kind != BundleAssetKind::DataAsset) return Failure(name, "is not listed as a data asset");
  DataAsset* asset = nullptr;
  if (auto cached = dataAssets_.find(name); cached != dataAssets_.end()) {
    asset = cached->second.get();
  } else {
    auto document = LoadJson(name);
    if (!document) return Error{document.ErrorMessage()};
    auto made = DataAssets::FromJson(document.Value());
    if (!made) return Failure(name, made.ErrorMessage());
    const DataAsset& madeAsset = *made.Value();
    const std::string type = ShortTypeName(typeid(madeAsset));
    // Checked before caching, so an asset that contradicts the manifest is dropped when `made`
    // goes out of scope. An empty manifest type accepts whatever class the document names.
    if (!info.type.empty() && info.type != type)
      return Failure(name, "is a " + type + ", but the manifest lists it as a " + info.type);
    asset = made.Value().get();
    asset->SetName(Stem(name));
    dataAssets_.emplace(std::string(name), std::move(made).Value());
  }
  // Applies to cached assets as well. A mismatch leaves the asset in the cache, so asking again
  // with the right type succeeds without a reload.
  if (!isWanted(asset)) {
    const DataAsset& found = *asset;
    return Failure(name, "is a " + ShortTypeName(typeid(found)) + ", not a " + ShortTypeName(wanted));
  }
  return asset;
}

}  // namespace engine
