#pragma once

#include <functional>
#include <string>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace tapline {

// What a typed load wants from the template or bundle asset it finds: a component of the template, the
// template itself, or a data asset. C++ has no virtual templates, so the type travels as this value.
struct LoadTarget {
  // The wanted object of a loaded template; null when the template has none.
  std::function<engine::Object*(engine::GameObject&)> fromTemplate;
  // For a data asset: how to load the named bundle asset as one. Unset for templates and components.
  std::function<engine::Result<engine::Object*>(engine::AssetBundle&, const std::string&)> fromBundle;
  // The wanted type's name, for the logs.
  std::string typeName;

  static LoadTarget Template() {
    return {[](engine::GameObject& root) -> engine::Object* { return &root; }, {}, "GameObject"};
  }
  template <class T>
  static LoadTarget Component() {
    return {[](engine::GameObject& root) -> engine::Object* { return root.GetComponent<T>(); },
            {},
            engine::ComponentType::Of<T>().name};
  }
  template <class T>
  static LoadTarget Asset(std::string typeName) {
    return {{},
            [](engine::AssetBundle& bundle, const std::string& name) -> engine::Result<engine::Object*> {
              engine::Result<engine::Ref<T>> asset = bundle.LoadDataAsset<T>(name);
              if (!asset) return engine::Error{asset.ErrorMessage()};
              return static_cast<engine::Object*>(asset.Value().Get());
            },
            std::move(typeName)};
  }
};

// One place an object can come from. A load is a routine yielding waits, LoadFailedResult for each failure
// it meets and at most one LoadedObjectResult; `onSuccess` runs just before that result, `onFailed` with
// some failures only (see each loader), so callers go by the results. Either callback may be empty.
class IResourceLoader {
 public:
  using Success = std::function<void(engine::Object*)>;
  using Failed = std::function<void()>;

  virtual ~IResourceLoader() = default;
  virtual engine::Routine Load(LoadTarget target, Success onSuccess = {}, Failed onFailed = {}) = 0;
  // The untyped load: the template itself.
  engine::Routine LoadObject(Success onSuccess = {}, Failed onFailed = {}) {
    return Load(LoadTarget::Template(), std::move(onSuccess), std::move(onFailed));
  }
};

}  // namespace tapline

namespace tapline {

// The target's object from the bundle's first asset whose lower-cased name holds the lower-cased
// `assetName` (debug-logged); null when nothing matched or loaded.
engine::Object* LoadTargetFromBundle(engine::AssetBundle& bundle, const std::string& assetName,
                                     const LoadTarget& target);

}  // namespace tapline
