#include "engine/resources/resources.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/io/capped_read.h"
#include "engine/io/files.h"
#include "engine/resources/text_asset.h"
#include "tapline_assets_dir.h"

namespace engine {

namespace {

const std::vector<std::string> kDefaultExtensionOrder = {".txt", ".json", ".xml", ".csv", ".bytes",
                                                         ".png", ".jpg",  ".ogg", ".wav", ".mp3"};

// What a file the registry reads may hold at most, by the loader's kind: text has its own cap; pictures,
// sounds and clips have only the whole-file read's.
constexpr size_t kMaxAssetBytes = std::numeric_limits<size_t>::max();

struct LoaderEntry {
  Resources::Loader load;
  std::vector<std::string> extensions;
  size_t maxBytes = kMaxAssetBytes;
};

using TypedPath = std::pair<std::string, std::type_index>;

// The regular files of a folder, as they were when it was last written.
struct FolderListing {
  std::filesystem::file_time_type written;
  std::vector<std::string> files;
};

// A loaded asset, who asked for it and what its loader loaded for it (a sheet's texture), which goes with
// it to every holder.
struct Loaded {
  std::unique_ptr<Object> asset;
  std::set<std::string, std::less<>> holders;
  bool pinned = false;  // asked for outside every holder: kept for good
  std::vector<TypedPath> parts;
};

struct State {
  std::filesystem::path root = TAPLINE_ASSETS_DIR;
  std::unordered_map<std::type_index, LoaderEntry> loaders;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> registered;
  std::map<std::string, Resources::Maker, std::less<>> deferred;  // made on the first lookup
  std::map<TypedPath, Loaded> loaded;                             // by found path and kind
  std::map<TypedPath, std::string> foundPaths;                    // requested path and kind -> found path
  std::set<std::string, std::less<>> reported;
  std::map<std::filesystem::path, FolderListing> listings;  // kept while their folders stay as they were
  size_t folderReads = 0;
  std::vector<std::string> holders;  // innermost last
  std::vector<TypedPath> building;   // the assets whose loaders are running, innermost last

  State() {
    loaders.emplace(std::type_index(typeid(TextAsset)),
                    LoaderEntry{[](const ResourceFile& file) -> std::unique_ptr<Object> {
                                  return std::make_unique<TextAsset>(file.name, file.bytes);
                                },
                                {},
                                TextAsset::kMaxBytes});
  }
};

State& GetState() {
  static State state;
  return state;
}

// A Load in an Update would repeat the same complaint every frame.
void ReportOnce(const std::string& message) {
  if (GetState().reported.insert(message).second) Log::Warning("resources: " + message);
}

// A folder written this recently may be written again within its clock's step without its time changing,
// so its listing is not kept.
constexpr std::chrono::seconds kSettledFor{2};

// The names of the regular files of `folder`, listed once while the folder's write time stays the same:
// a stem lookup in a folder of hundreds of assets would otherwise read the whole folder each time. A
// folder not yet settled is listed into `fresh`. Null, with `error` set, when the folder cannot be looked
// in.
const std::vector<std::string>* FolderFiles(const std::filesystem::path& folder,
                                            std::vector<std::string>& fresh, std::error_code& error) {
  State& state = GetState();
  error.clear();
  std::error_code timeError;
  const auto written = std::filesystem::last_write_time(folder, timeError);
  if (!timeError) {
    if (auto it = state.listings.find(folder); it != state.listings.end() && it->second.written == written)
      return &it->second.files;
  }
  ++state.folderReads;
  FolderListing listing{written, {}};
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) listing.files.push_back(it->path().filename().string());
  }
  if (error) return nullptr;
  const bool settled = !timeError && written + kSettledFor < std::filesystem::file_time_type::clock::now();
  if (!settled) {
    state.listings.erase(folder);
    fresh = std::move(listing.files);
    return &fresh;
  }
  return &(state.listings.insert_or_assign(folder, std::move(listing)).first->second.files);
}

// The candidate file of `folder` for a stem: the exact name when it is a file, else "<stem>.<ext>" by the
// extension order, else the first other "<stem>.<ext>" by name.
// The name of the file `stem` picks in `folder`; none (an empty error) when there is no such file, or the
// system's reason (logged once) when the folder cannot be looked in.
Result<std::string> PickFile(const std::filesystem::path& folder, const std::string& stem,
                             const std::vector<std::string>& extensions) {
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / stem, error)) return stem;
  std::vector<std::string> candidates;  // extensions of "<stem>.<ext>" files
  std::vector<std::string> fresh;
  if (const std::vector<std::string>* files = FolderFiles(folder, fresh, error)) {
    for (const std::string& name : *files) {
      if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 ||
          name[stem.size()] != '.' || name.find('.', stem.size() + 1) != std::string::npos) {
        continue;
      }
      candidates.push_back(name.substr(stem.size()));
    }
  }
  // A folder that is there but cannot be looked in (no file handle left, say) is no missing asset.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    const std::string reason = "cannot look in " + folder.string() + ": " + error.message();
    ReportOnce(reason);
    return Error{reason};
  }
  if (candidates.empty()) return Error{""};
  const auto& order = extensions.empty() ? kDefaultExtensionOrder : extensions;
  for (const std::string& extension : order) {
    if (std::find(candidates.begin(), candidates.end(), extension) != candidates.end()) {
      return stem + extension;
    }
  }
  if (!extensions.empty()) return Error{""};
  return stem + *std::min_element(candidates.begin(), candidates.end());
}

// The file a path names, without its bytes yet; the error says why there is none.
Result<ResourceFile> Locate(std::string_view path, const std::filesystem::path& full,
                            const std::vector<std::string>& extensions) {
  const auto picked = PickFile(full.parent_path(), full.filename().string(), extensions);
  if (!picked)
    return Error{picked.ErrorMessage().empty() ? "no resource '" + std::string(path) + "'"
                                               : picked.ErrorMessage()};
  ResourceFile file;
  const size_t slash = path.rfind('/');
  file.path =
      (slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1))) + *picked;
  file.fullPath = full.parent_path() / *picked;
  file.name = file.fullPath.stem().string();
  file.extension = file.fullPath.extension().string();
  return file;
}

Status ReadBytes(ResourceFile& file, size_t maxBytes) {
  auto bytes = ReadAllBytesCapped(file.fullPath, maxBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  file.bytes = std::move(bytes.Value());
  return OkStatus();
}

void Claim(State& state, const TypedPath& found) {
  auto it = state.loaded.find(found);
  if (it == state.loaded.end()) return;
  Loaded& entry = it->second;
  if (state.holders.empty())
    entry.pinned = true;
  else
    entry.holders.insert(state.holders.back());
  for (const TypedPath& part : entry.parts) Claim(state, part);
}

void EraseLoaded(State& state, std::map<TypedPath, Loaded>::iterator it) {
  const TypedPath found = it->first;
  state.loaded.erase(it);
  std::erase_if(state.foundPaths, [&](const auto& alias) {
    return alias.first.second == found.second && alias.second == found.first;
  });
}

// The asset found at `found` is asked for: by the holder whose scope is open, and by the asset whose loader
// is running, if any.
Object* Use(State& state, const TypedPath& found) {
  if (!state.building.empty() && state.building.back() != found) {
    std::vector<TypedPath>& parts = state.loaded[state.building.back()].parts;
    if (std::find(parts.begin(), parts.end(), found) == parts.end()) parts.push_back(found);
  }
  Claim(state, found);
  auto it = state.loaded.find(found);
  return it == state.loaded.end() ? nullptr : it->second.asset.get();
}

class CompletedOperation : public AsyncOperation {
 public:
  bool IsDone() const override { return true; }
};

}  // namespace

const std::filesystem::path& Resources::Root() {
  return GetState().root;
}

void Resources::SetRoot(std::filesystem::path root) {
  State& state = GetState();
  state.root = root.empty() ? std::filesystem::path(TAPLINE_ASSETS_DIR) : std::move(root);
  state.loaded.clear();
  state.foundPaths.clear();
  state.reported.clear();
  state.listings.clear();
}

size_t Resources::FolderReads() {
  return GetState().folderReads;
}

Status Resources::Register(std::string_view path, std::unique_ptr<Object> asset) {
  if (!asset) return Error{"cannot register a null asset at '" + std::string(path) + "'"};
  if (auto checked = Files::ResolveUnder({}, path); !checked) return Error{checked.ErrorMessage()};
  if (asset->Name().empty()) asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
  State& state = GetState();
  if (auto it = state.deferred.find(path); it != state.deferred.end()) state.deferred.erase(it);
  state.registered.insert_or_assign(std::string(path), std::move(asset));
  return OkStatus();
}

Status Resources::RegisterDeferred(std::string_view path, Maker make) {
  if (!make) return Error{"cannot register a null maker at '" + std::string(path) + "'"};
  if (auto checked = Files::ResolveUnder({}, path); !checked) return Error{checked.ErrorMessage()};
  State& state = GetState();
  if (auto it = state.registered.find(path); it != state.registered.end()) state.registered.erase(it);
  state.deferred.insert_or_assign(std::string(path), std::move(make));
  return OkStatus();
}

Result<ResourceFile> Resources::Find(std::string_view path, size_t maxBytes) {
  auto full = Files::ResolveUnder(Root(), path);
  if (!full) return Error{full.ErrorMessage()};
  auto file = Locate(path, full.Value(), {});
  if (!file) return Error{file.ErrorMessage()};
  if (Status read = ReadBytes(file.Value(), maxBytes); !read) return Error{read.ErrorMessage()};
  return std::move(file).Value();
}

std::unique_ptr<Object> Resources::Make(std::type_index type, const ResourceFile& file) {
  const State& state = GetState();
  auto loader = state.loaders.find(type);
  if (loader == state.loaders.end()) {
    ReportOnce("no loader for " + std::string(type.name()) + " (making '" + file.path + "')");
    return nullptr;
  }
  std::unique_ptr<Object> asset;
  try {
    asset = loader->second.load(file);
  } catch (const std::exception& e) {
    ReportOnce("cannot make '" + file.path + "': " + e.what());
    return nullptr;
  }
  if (!asset) ReportOnce("cannot make '" + file.path + "' as " + type.name());
  if (asset && asset->Name().empty()) asset->SetName(file.name);
  return asset;
}

void Resources::Unload(Ref<Object> asset) {
  const Object* target = asset.Get();
  if (!target) return;
  State& state = GetState();
  std::erase_if(state.registered, [&](const auto& entry) { return entry.second.get() == target; });
  for (auto it = state.loaded.begin(); it != state.loaded.end(); ++it) {
    if (it->second.asset.get() != target) continue;
    EraseLoaded(state, it);
    return;
  }
}

Resources::HolderScope::HolderScope(std::string holder) {
  GetState().holders.push_back(std::move(holder));
}

Resources::HolderScope::~HolderScope() {
  GetState().holders.pop_back();
}

void Resources::Release(std::string_view holder) {
  State& state = GetState();
  std::vector<TypedPath> dropped;
  for (auto& [found, entry] : state.loaded) {
    if (auto held = entry.holders.find(holder); held != entry.holders.end()) entry.holders.erase(held);
    if (!entry.pinned && entry.holders.empty()) dropped.push_back(found);
  }
  for (const TypedPath& found : dropped) EraseLoaded(state, state.loaded.find(found));
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
  return std::make_shared<CompletedOperation>();
}

void Resources::AddLoader(std::type_index type, Loader loader, std::vector<std::string> extensions) {
  GetState().loaders.insert_or_assign(type, LoaderEntry{std::move(loader), std::move(extensions)});
}

Object* Resources::Load(std::string_view path, std::type_index type, bool (*accepts)(const Object*)) {
  if (Object* registered = FindRegistered(path); registered && accepts(registered)) return registered;
  Object* loaded = LoadFile(path, type);
  return loaded && accepts(loaded) ? loaded : nullptr;
}

Object* Resources::FindRegistered(std::string_view path) {
  State& state = GetState();
  if (auto it = state.registered.find(path); it != state.registered.end()) return it->second.get();
  auto deferred = state.deferred.find(path);
  if (deferred == state.deferred.end()) return nullptr;
  // Taken out before it runs: a maker that looks its own path up finds nothing rather than itself.
  const Maker make = std::move(deferred->second);
  state.deferred.erase(deferred);
  std::unique_ptr<Object> made = make();
  if (!made || !Register(path, std::move(made))) return nullptr;
  return state.registered.find(path)->second.get();
}

Object* Resources::LoadFile(std::string_view path, std::type_index type) {
  State& state = GetState();
  TypedPath requested{std::string(path), type};
  if (auto alias = state.foundPaths.find(requested); alias != state.foundPaths.end()) {
    if (const TypedPath found{alias->second, type}; state.loaded.count(found)) return Use(state, found);
  }

  auto full = Files::ResolveUnder(state.root, path);
  if (!full) {
    ReportOnce(full.ErrorMessage());
    return nullptr;
  }
  auto loader = state.loaders.find(type);
  if (loader == state.loaders.end()) {
    ReportOnce("no loader for " + std::string(type.name()) + " (loading '" + std::string(path) + "')");
    return nullptr;
  }
  auto file = Locate(path, full.Value(), loader->second.extensions);
  if (!file) return nullptr;  // a missing asset is an answer, not a fault

  const TypedPath found{file->path, type};
  if (!state.loaded.count(found)) {
    std::unique_ptr<Object> asset;
    if (Status read = ReadBytes(file.Value(), loader->second.maxBytes); !read) {
      ReportOnce(read.ErrorMessage());
      return nullptr;
    }
    // What the loader loads becomes a part of this asset; it is recorded on an entry made now.
    std::vector<TypedPath> parts;
    bool threw = false;
    state.building.push_back(found);
    try {
      asset = loader->second.load(*file);
    } catch (const std::exception& e) {
      ReportOnce("cannot load '" + file->path + "': " + e.what());
      threw = true;
    }
    state.building.pop_back();
    if (auto pending = state.loaded.find(found); pending != state.loaded.end()) {
      parts = std::move(pending->second.parts);
      state.loaded.erase(pending);
    }
    if (!asset) {
      if (!threw) ReportOnce("cannot load '" + file->path + "' as " + type.name());
      return nullptr;
    }
    if (asset->Name().empty()) asset->SetName(file->name);
    state.loaded.emplace(found, Loaded{std::move(asset), {}, false, std::move(parts)});
  }
  state.foundPaths.insert_or_assign(std::move(requested), file->path);
  return Use(state, found);
}

}  // namespace engine
