/*
 * Looks up one asset in a bundle by name and turns it into the object a LoadTarget asks for,
 * either directly as a data asset or by way of a loaded template. Null stands for every kind of
 * failure.
 */
#include "game/downloads/resource_loader.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/log.h"
#include "game/core/debug_logger.h"

namespace tapline {

engine::Object* LoadTargetFromBundle(engine::AssetBundle& bundle, const std::string& assetName,
                                     const LoadTarget& target) {
  std::string wanted = assetName;
  // "HeroBanner" is searched as "herobanner". The lambda takes unsigned char because tolower is
  // undefined for negative char values.
  std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  const std::optional<std::string> chosen = bundle.FindAssetName(wanted);
  // A bundle from outside without the asset, or with one that does not read: said always, not only in debug
  // mode.
  if (!chosen) {
    engine::Log::Error("No asset " + assetName + " in bundle " + bundle.Name());
    return nullptr;
  }
  // A target with `fromBundle` set never reaches the template path below.
  if (target.fromBundle) {
    engine::Result<engine::Object*> asset = target.fromBundle(bundle, *chosen);
    if (!asset) {
      engine::Log::Error(asset.ErrorMessage());
      return nullptr;
    }
    DebugLogger::Log("targetAssetName: " + *chosen);
    return asset.Value();
  }
  engine::Result<engine::Ref<engine::GameObject>> root = bundle.LoadTemplate(*chosen);
  if (!root || !root.Value()) {
    DebugLogger::LogError(root ? "No template " + *chosen : root.ErrorMessage());
    return nullptr;
  }
  // Without `fromTemplate` the template itself is the result. A template lacking the wanted
  // component gives null with no log line.
  engine::Object* found = target.fromTemplate ? target.fromTemplate(*root.Value()) : root.Value().Get();
  if (found) DebugLogger::Log(target.typeName);
  return found;
}

}  // namespace tapline
