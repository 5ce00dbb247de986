#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/cosmetics/character_resource.h"
#include "game/cosmetics/character_resource_collection.h"

namespace tapline::testing {

// A plain character record.
inline std::shared_ptr<CharacterResource> Record(std::string id, bool canUnlockByAds = true) {
  auto record = std::make_shared<CharacterResource>();
  record->id = std::move(id);
  record->canUnlockByAds = canUnlockByAds;
  record->prefabFolder = "characters";
  return record;
}

// A collection of these records, owned by the test; `name` is its asset name.
inline std::unique_ptr<CharacterResourceCollection> Collection(
    std::vector<std::shared_ptr<CharacterResource>> items, std::string name = "dorvins") {
  auto collection = std::make_unique<CharacterResourceCollection>();
  collection->SetName(std::move(name));
  collection->characterResources = std::move(items);
  return collection;
}

inline std::unique_ptr<CharacterResourceCollection> Collection(const std::vector<std::string>& ids,
                                                               std::string name = "dorvins") {
  std::vector<std::shared_ptr<CharacterResource>> items;
  for (const std::string& id : ids) items.push_back(Record(id));
  return Collection(std::move(items), std::move(name));
}

}  // namespace tapline::testing

#include "engine/core/routine.h"
#include "game/downloads/load_results.h"

namespace tapline::testing {

// What a load routine yielded, stepped to its end with its waits ignored: "loaded", "failed" or "other"
// for each value in order, and the first loaded object.
struct LoadTrace {
  std::vector<std::string> values;
  engine::Ref<engine::Object> loaded;
  bool Loaded() const { return std::find(values.begin(), values.end(), "loaded") != values.end(); }
};

inline LoadTrace Trace(engine::Routine routine, int maxSteps = 1000) {
  LoadTrace trace;
  for (int step = 0; step < maxSteps && routine.MoveNext(); ++step) {
    const engine::YieldValue& value = routine.Current().Value();
    if (const auto* loaded = value.As<LoadedObjectResult>()) {
      if (!trace.Loaded()) trace.loaded = loaded->loadedObject;
      trace.values.push_back("loaded");
    } else if (value.Is<LoadFailedResult>()) {
      trace.values.push_back("failed");
    } else if (value.HasValue()) {
      trace.values.push_back("other");
    }
  }
  return trace;
}

inline std::string NameOfLoaded(const LoadTrace& trace) {
  return trace.loaded ? trace.loaded->Name() : "";
}

}  // namespace tapline::testing

#include <nlohmann/json.hpp>

#include "tests/engine/bundle/zip_builder.h"

namespace tapline::testing {

// A data-only bundle of one asset of `kind` ("data", "template").
inline std::string OneAssetBundle(const std::string& bundleName, const std::string& assetName,
                                  const std::string& kind, const std::string& document) {
  nlohmann::json manifest = {{"name", bundleName}, {"assets", {{{"name", assetName}, {"kind", kind}}}}};
  const std::vector<uint8_t> zip =
      engine::testing::BuildZip({{assetName, document}, {"manifest.json", manifest.dump()}});
  return {zip.begin(), zip.end()};
}

}  // namespace tapline::testing
