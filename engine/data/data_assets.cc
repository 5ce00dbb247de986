/*
 * Builds data assets from JSON documents whose "$type" string picks a registered type, and writes
 * them back in the same form. A load runs from LoadShared through Resources to the registered
 * loader, which parses the file and hands it to Build. While Build reads the fields, InProgress
 * holds the instance under its key, so a LoadShared call for the same asset gets that instance
 * instead of starting another load.
 */
#include "engine/data/data_assets.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

using nlohmann::json;

// "characters/Orin.json" and "characters/Orin" are one asset.
std::string AssetKey(std::string_view path) {
  if (path.ends_with(".json")) path.remove_suffix(5);
  return std::string(path);
}

// Assets whose fields are being read, by key: a reference back to one of them is a cycle and resolves
// to the instance being built.
std::unordered_map<std::string, Ref<DataAsset>>& InProgress() {
  static std::unordered_map<std::string, Ref<DataAsset>> building;
  return building;
}

}  // namespace

std::vector<DataAssets::TypeEntry>& DataAssets::Types() {
  static std::vector<TypeEntry> types;
  return types;
}

// Matches the exact type, so an unregistered class derived from a registered one is not found. The
// pointer goes into the vector and holds only until the next AddType.
const DataAssets::TypeEntry* DataAssets::FindType(std::type_index type) {
  for (const TypeEntry& entry : Types())
    if (entry.type == type) return &entry;
  return nullptr;
}

void DataAssets::AddType(TypeEntry entry) {
  EnsureLoader();
  // Registering a type again replaces its entry and moves it to the end. Two types with one name
  // are both kept, with a warning.
  std::erase_if(Types(), [&](const TypeEntry& known) { return known.type == entry.type; });
  for (const TypeEntry& known : Types())
    if (known.name == entry.name)
      Log::Warning("data asset type name '" + entry.name + "' is registered twice");
  Types().push_back(std::move(entry));
}

void DataAssets::EnsureLoader() {
  // The static's initialiser runs once, so the loader is registered a single time however often
  // this is called.
  static const bool registered = [] {
    Resources::RegisterLoader<DataAsset>(
        [](const ResourceFile& file) -> std::unique_ptr<DataAsset> {
          const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
          Result<json> document = ParseJson(text);
          Result<std::unique_ptr<DataAsset>> asset =
              document ? Build(document.Value(), AssetKey(file.path)) : Error{document.ErrorMessage()};
          if (!asset) {
            Log::Error("data asset '" + file.path + "': " + asset.ErrorMessage());
            return nullptr;
          }
          RememberAssetPath(*asset.Value(), AssetKey(file.path));
          return std::move(asset).Value();
        },
        {".json"});
    return true;
  }();
  (void)registered;
}

Result<std::unique_ptr<DataAsset>> DataAssets::Build(const json& document, const std::string& path,
                                                     const JsonRefs& refs) {
  if (!document.is_object()) return Error{"expected a JSON object"};
  auto tag = document.find("$type");
  if (tag == document.end() || !tag->is_string()) return Error{"needs its class as a \"$type\" string"};
  const std::string& name = tag->get_ref<const std::string&>();
  const TypeEntry* entry = nullptr;
  // The loop does not stop at a match, so of two types with the same name the one registered last
  // is built.
  for (const TypeEntry& known : Types())
    if (known.name == name) entry = &known;
  if (!entry) return Error{"unknown data asset type '" + name + "'"};

  std::unique_ptr<DataAsset> asset = entry->create();
  // Entered before the fields are read, since that is when a reference back can arrive. An empty
  // path, as from FromJson, is not tracked.
  if (!path.empty()) InProgress()[path] = asset.get();
  Status read = ReadJsonRecord(document, entry->record(), entry->self(asset.get()), refs, UnknownKeys::Warn);
  // Removed before the status is checked, so a failed read leaves no entry behind.
  if (!path.empty()) InProgress().erase(path);
  if (!read) return Error{read.ErrorMessage()};
  return asset;
}

DataAsset* DataAssets::LoadShared(std::string_view path) {
  EnsureLoader();
  const std::string key = AssetKey(path);
  // Comes before Resources::Load: if A refers to B and B back to A, the second request for A
  // returns the instance still being filled. Its remaining fields are not set yet, so the caller
  // may keep the pointer but should not rely on the values.
  if (auto it = InProgress().find(key); it != InProgress().end()) return it->second.Get();
  DataAsset* asset = Resources::Load<DataAsset>(path).Get();
  // Assets registered in code have no loader to record their path.
  if (asset && !RememberedAssetPath(asset->Key())) RememberAssetPath(*asset, key);
  return asset;
}

Object* LoadDataAssetForRef(std::string_view path) {
  return DataAssets::LoadShared(path);
}

Result<std::unique_ptr<DataAsset>> DataAssets::FromJson(const json& document, const JsonRefs& refs) {
  return Build(document, {}, refs);
}

Result<json> DataAssets::ToJson(const DataAsset& asset) {
  // typeid on the reference gives the dynamic type, so the asset is written as its real class.
  const TypeEntry* entry = FindType(typeid(asset));
  if (!entry) return Error{asset.ToString() + " is not a registered data asset type"};
  // A braced pair that begins with a string becomes a JSON object, to which the fields are then
  // added.
  json out = {{"$type", entry->name}};
  json fields = WriteJsonRecord(entry->self(const_cast<DataAsset*>(&asset)), entry->record());
  out.update(fields);
  return out;
}

// Returns null after a warning when the type is unregistered, so callers must check the result.
std::unique_ptr<DataAsset> DataAssets::CloneAny(const DataAsset& asset) {
  const TypeEntry* entry = FindType(typeid(asset));
  if (!entry) {
    Log::Warning("cannot clone " + asset.ToString() + ": its type is not a registered data asset type");
    return nullptr;
  }
  return entry->clone(asset);
}

void DataAssets::ReportWrongType(std::string_view path, const DataAsset& asset, const std::string& wanted) {
  Log::Warning("data asset '" + std::string(path) + "' is " + asset.ToString() + ", not a " + wanted);
}

}  // namespace engine
