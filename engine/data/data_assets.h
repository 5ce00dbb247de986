#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/data/json_value.h"

namespace engine {

// Polymorphic data assets in JSON: {"$type": "ColorSubCharacter", …fields of that class and its bases…}.
// "$type" names a class registered with RegisterType, which reads its fields as records do (missing keys
// keep the defaults; unknown keys are warned about). Files load through Resources (a loader for
// DataAsset, ".json"), which owns and caches them, so every owner that names the same path, in code or
// through {"asset": path} in another asset or document, shares one instance and sees its changes.
// Before its fields are read an asset is already known by its path, so assets that refer to each other
// in a cycle resolve to each other. A missing or destroyed asset reads as a null Ref.
class DataAssets {
 public:
  // Makes T known by its type name. Call once per concrete type at start-up, before loading.
  template <class T>
  static void RegisterType() {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T> &&
                  std::is_copy_constructible_v<T>);
    AddType({ShortTypeName(typeid(T)), std::type_index(typeid(T)),
             [] { return std::unique_ptr<DataAsset>(new T()); },
             [](const DataAsset& asset) {
               return std::unique_ptr<DataAsset>(new T(static_cast<const T&>(asset)));
             },
             [](DataAsset* asset) -> void* { return static_cast<T*>(asset); }, &RecordFields<T>::Get});
  }

  // The shared asset at `path` ("characters/Orin" or "characters/Orin.json"); null when there is none, it
  // fails to load (logged), or it is not a T (logged).
  template <class T = DataAsset>
  static Ref<T> Load(std::string_view path) {
    DataAsset* asset = LoadShared(path);
    T* typed = dynamic_cast<T*>(asset);
    if (asset && !typed) ReportWrongType(path, *asset, ShortTypeName(typeid(T)));
    return Ref<T>(typed);
  }

  // An asset from a document held in memory (a download); the caller owns it. Its references to other
  // assets load them through Resources, unless `refs` defers them (JsonRefs::deferAsset): so deferred,
  // the document may be read on a worker thread while no type is being registered.
  static Result<std::unique_ptr<DataAsset>> FromJson(const nlohmann::json& document,
                                                     const JsonRefs& refs = {});
  static Result<nlohmann::json> ToJson(const DataAsset& asset);

  // A private copy to change without touching the shared asset. Shallow: the copy refers to the same
  // shared assets the original refers to. Null (logged) when the asset's class was not registered.
  template <class T>
  static std::unique_ptr<T> CloneAsset(const T& asset) {
    return std::unique_ptr<T>(static_cast<T*>(CloneAny(asset).release()));
  }
  template <class T>
  static std::unique_ptr<T> CloneAsset(const Ref<T>& asset) {
    return asset ? CloneAsset(*asset) : nullptr;
  }

 private:
  struct TypeEntry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<DataAsset>()> create;
    std::function<std::unique_ptr<DataAsset>(const DataAsset&)> clone;
    void* (*self)(DataAsset*);  // the concrete object, as its record fields address it
    const RecordType& (*record)();
  };
  friend Object* LoadDataAssetForRef(std::string_view path);

  static std::vector<TypeEntry>& Types();
  static const TypeEntry* FindType(std::type_index type);
  static void AddType(TypeEntry entry);
  static void EnsureLoader();
  // `path` names the asset while its fields are read (empty for one that has no path).
  static Result<std::unique_ptr<DataAsset>> Build(const nlohmann::json& document, const std::string& path,
                                                  const JsonRefs& refs = {});
  static DataAsset* LoadShared(std::string_view path);
  static std::unique_ptr<DataAsset> CloneAny(const DataAsset& asset);
  static void ReportWrongType(std::string_view path, const DataAsset& asset, const std::string& wanted);
};

// The shared data asset a Ref field's {"asset": path} names, loaded on first use.
Object* LoadDataAssetForRef(std::string_view path);

}  // namespace engine
