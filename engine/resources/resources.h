#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/resources/resource_file.h"

namespace engine {

template <class T>
class ResourceRequest;

// Built-in assets by path under the assets folder (TAPLINE_ASSETS_DIR unless SetRoot says otherwise).
//
// A path names a file exactly ("Audio/click.ogg") or by its stem ("Audio/click"): an exact file wins;
// otherwise the files of that folder named "<stem>.<extension>" are candidates, and the first one in the
// loader's extension list is taken. A loader with no list takes the first of .txt .json .xml .csv .bytes
// .png .jpg .ogg .wav .mp3, then the first other one by name. Paths are '/'-separated and may not be
// absolute, start with a drive letter ("C:") or hold "..", ".", empty segments, backslashes or NUL; such a
// path loads nothing and is logged once (per root).
//
// The registry owns every asset: what a loader made (cached by found path and type, so loading twice
// gives the same handle, until its holders release it) and what code registered under a path. Main
// thread only.
class Resources {
 public:
  using Loader = std::function<std::unique_ptr<Object>(const ResourceFile&)>;

  static const std::filesystem::path& Root();
  // Changes the assets folder (empty: back to the built-in one), drops the assets loaded from files and
  // forgets which faults were logged.
  static void SetRoot(std::filesystem::path root);
  // Folders listed so far to find a file by its stem; a folder is listed again only once it was written.
  static size_t FolderReads();

  // An asset registered under exactly `path` that is a T, else the file loaded by T's loader; null when
  // there is neither, when T has no loader, or when the loader fails (logged once).
  template <class T>
  static Ref<T> Load(std::string_view path) {
    if (T* registered = dynamic_cast<T*>(FindRegistered(path))) return Ref<T>(registered);
    return Ref<T>(dynamic_cast<T*>(LoadFile(path, typeid(T))));
  }

  // Load for a type known at run time (a Ref field read from data): `accepts` says whether an asset is one.
  static Object* Load(std::string_view path, std::type_index type, bool (*accepts)(const Object*));

  // Load, done on the first poll of the request (so at the latest on the next frame), on the main thread.
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string path) {
    return std::make_shared<ResourceRequest<T>>(std::move(path));
  }

  // Makes T loadable from files. `extensions` (with the dot, in order of preference) are those the kind
  // reads when a path names a stem; empty: any. A later registration for T replaces the earlier one.
  // TextAsset is registered from the start.
  template <class T>
  static void RegisterLoader(std::function<std::unique_ptr<T>(const ResourceFile&)> loader,
                             std::vector<std::string> extensions = {}) {
    AddLoader(
        typeid(T),
        [loader = std::move(loader)](const ResourceFile& file) -> std::unique_ptr<Object> {
          return loader(file);
        },
        std::move(extensions));
  }

  // Makes an asset built in code loadable under `path` (same rules as file paths; matched exactly). It
  // replaces an asset registered there before, whose handles then read null. An empty Name() becomes the
  // path's last segment.
  static Status Register(std::string_view path, std::unique_ptr<Object> asset);
  // Register, put off: `make` runs on the first lookup of exactly `path` and what it makes is registered
  // there, so an asset read and built from a document costs nothing until something asks for it. It
  // runs once; when it makes nothing (having logged why), the path stays empty. A Register at the path
  // before the lookup replaces it.
  using Maker = std::function<std::unique_ptr<Object>()>;
  static Status RegisterDeferred(std::string_view path, Maker make);

  // An asset of `type` made by that kind's loader from a file read elsewhere (an asset bundle's entry),
  // owned by the caller and not by the registry; null when the kind has no loader or the loader fails
  // (logged once).
  static std::unique_ptr<Object> Make(std::type_index type, const ResourceFile& file);

  // Finds and reads a file by the lookup rule, with the default extension order; a file of more than
  // `maxBytes`, the cap of the caller's kind of file, is refused unread with the file and the cap.
  static Result<ResourceFile> Find(std::string_view path, size_t maxBytes);

  // Drops one asset, loaded or registered: its handles read null from here on.
  static void Unload(Ref<Object> asset);

  // While a scope is open, what Load gives from files is held by its holder (a template being built,
  // say) rather than kept for good; scopes nest, the innermost holds. An asset goes with what its loader
  // loaded (a sheet's texture).
  class HolderScope {
   public:
    explicit HolderScope(std::string holder);
    ~HolderScope();
    HolderScope(const HolderScope&) = delete;
    HolderScope& operator=(const HolderScope&) = delete;
  };
  // Drops the assets loaded from files that `holder` held and nothing else asked for, neither another
  // holder nor a Load outside every scope: their handles read null, and a later Load reads them anew.
  static void Release(std::string_view holder);
  // There is no collector of unreferenced assets: this drops nothing and is done at once.
  static AsyncOperationPtr UnloadUnusedAssets();

 private:
  static void AddLoader(std::type_index type, Loader loader, std::vector<std::string> extensions);
  static Object* FindRegistered(std::string_view path);
  static Object* LoadFile(std::string_view path, std::type_index type);
};

// A load that runs on its first poll (IsDone, Progress or Asset), so every poll sees it done.
template <class T>
class ResourceRequest : public AsyncOperation {
 public:
  explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

  bool IsDone() const override {
    Finish();
    return true;
  }
  // Null when the load found nothing.
  Ref<T> Asset() const {
    Finish();
    return asset_;
  }

 private:
  void Finish() const {
    if (done_) return;
    asset_ = Resources::Load<T>(path_);
    done_ = true;
  }

  std::string path_;
  mutable Ref<T> asset_;
  mutable bool done_ = false;
};

}  // namespace engine
