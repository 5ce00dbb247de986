#pragma once

#include <string>

#include "game/cosmetics/base_custom_object_collection.h"
#include "game/cosmetics/custom_object_resource.h"

namespace tapline {

// The collections of the skin kinds; the kinds add nothing but their type, which their documents name.
class CustomObjectCollection : public BaseCustomObjectCollection<CustomObjectResource> {
 public:
  // The kind's address setting when set, else the collection's own.
  std::string EffectiveAddress(const std::string& kindAddress) const {
    return kindAddress.empty() ? CloudAssetUrl() : kindAddress;
  }
  // Deletes the cached bundle of the effective address; nothing without one or without a file.
  void DeleteDownloadedFiles(const std::string& kindAddress) const;
};

class HealthBarCollection : public CustomObjectCollection {};
class ComboTextCollection : public CustomObjectCollection {};
class ComboTextEachTurnCollection : public CustomObjectCollection {};
class TouchEffectCollection : public CustomObjectCollection {};
class CountDownStartGameCollection : public CustomObjectCollection {};
class ListNoteResourceCollection : public CustomObjectCollection {
 public:
  std::string Id() const override { return "ListNoteResourceCollection"; }
};

// Holds one collection of four kinds; nothing reads it.
class CustomObjectCollectionManager : public engine::DataAsset {
 public:
  engine::Ref<CustomObjectCollection> healthbarsCollection;
  engine::Ref<TouchEffectCollection> touchEffectsCollection;
  engine::Ref<ComboTextCollection> comboTextCollection;
  engine::Ref<CountDownStartGameCollection> countdownStartGameCollection;

  static void Describe(engine::RecordBuilder<CustomObjectCollectionManager>& r) {
    r.Field("healthbarsCollection", &CustomObjectCollectionManager::healthbarsCollection)
        .Field("touchEffectsCollection", &CustomObjectCollectionManager::touchEffectsCollection)
        .Field("comboTextCollection", &CustomObjectCollectionManager::comboTextCollection)
        .Field("countdownStartGameCollection", &CustomObjectCollectionManager::countdownStartGameCollection);
  }
};

}  // namespace tapline
