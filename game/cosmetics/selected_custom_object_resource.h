#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"
#include "game/cosmetics/collection_downloader.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/storage/player_selection_storage.h"

namespace tapline {

// What tells the skin kinds' services apart.
struct CustomObjectKind {
  const char* collectionPath;
  // Where an item the collection does not list is looked for: folder + "/" + id.
  const char* itemFolder;
  const std::string* address;
  const char* assetName;
  bool (IPlayerSelectionStorage::*hasCustom)() const;
  std::string (IPlayerSelectionStorage::*inUseId)() const;
  // Written with the id when the item in use is loaded; none for no line.
  const char* useLog;
};

// The items in use of one skin kind: the collection (built in, replaceable by the server's copy), the
// lookup of the item in use and its load, and the deletion of the kind's downloads.
class CustomObjectService {
 public:
  explicit CustomObjectService(const CustomObjectKind& kind) : kind_(kind) {}
  virtual ~CustomObjectService() = default;

  CustomObjectCollection* Collection() const { return collection_.Get(); }
  void SetCollection(CustomObjectCollection* collection) { collection_ = collection; }
  const CustomObjectKind& Kind() const { return kind_; }

  // Nothing for the default item. Otherwise the collection's item of the stored id (ignoring case), else a
  // record for the built-in template of the stored id as written, and its load's values.
  engine::Routine GetInUse();
  // The item of the stored id (ignoring case); null when the collection does not list it.
  std::shared_ptr<const CustomObjectResource> FindListed(const std::string& id) const;
  // The server's copy of the collection (the kind's address, else the collection's own), unless a fresh
  // copy is on the device already; a delivered collection replaces the held one.
  engine::Routine DownloadCollectionCor();
  // Every item's downloaded bundle, then the collection's own.
  void DeleteAllDownloadedAssetFiles() const;

 protected:
  // Loads the built-in collection when none is held.
  void LoadBuiltInCollection();
  // Through the kind's own collection type, so a bundle holding another type is refused.
  virtual engine::Routine Download(std::string address) = 0;
  std::shared_ptr<const CustomObjectResource> InUseRecord(const std::string& id) const;

  const CustomObjectKind& kind_;
  engine::Ref<CustomObjectCollection> collection_;
};

// One service per kind, a manager kept across scenes; `C` is the kind's collection type.
template <class Self, class C>
class SelectedCustomObjectResource : public Singleton<Self>, public CustomObjectService {
 public:
  SelectedCustomObjectResource() : CustomObjectService(Self::kKind) {}

 protected:
  void OnInstanceCreated() override { LoadBuiltInCollection(); }
  engine::Routine Download(std::string address) override;
};

class SelectedComboTextResource
    : public SelectedCustomObjectResource<SelectedComboTextResource, ComboTextCollection> {
 public:
  static const CustomObjectKind kKind;
  engine::Routine GetCustomComboText() { return GetInUse(); }
};

class SelectedComboTextEachTurnResource
    : public SelectedCustomObjectResource<SelectedComboTextEachTurnResource, ComboTextEachTurnCollection> {
 public:
  static const CustomObjectKind kKind;
  engine::Routine GetCustomComboTextEachTurn() { return GetInUse(); }
};

class SelectedTouchEffectResource
    : public SelectedCustomObjectResource<SelectedTouchEffectResource, TouchEffectCollection> {
 public:
  static const CustomObjectKind kKind;
  engine::Routine GetCustomTouchEffect() { return GetInUse(); }
};

class SelectedHealthBarResource
    : public SelectedCustomObjectResource<SelectedHealthBarResource, HealthBarCollection> {
 public:
  static const CustomObjectKind kKind;
  engine::Routine GetCustomHealthBar() { return GetInUse(); }
};

class SelectedCountDownStartGameResource
    : public SelectedCustomObjectResource<SelectedCountDownStartGameResource, CountDownStartGameCollection> {
 public:
  static const CustomObjectKind kKind;
  engine::Routine GetCountDownStartGame() { return GetInUse(); }
};

template <class Self, class C>
engine::Routine SelectedCustomObjectResource<Self, C>::Download(std::string address) {
  const engine::Ref<Self> self(static_cast<Self*>(this));
  return CollectionDownloader::DownloadCollection<C>(kind_.assetName, std::move(address), true,
                                                     [self](C* loaded) {
                                                       if (Self* live = self.Get(); live && loaded)
                                                         live->SetCollection(loaded);
                                                     });
}

}  // namespace tapline
