/*
 * Finds and loads the skin in use for several kinds through one shared service, with a
 * CustomObjectKind record giving each kind its paths, address and storage getters. GetInUse
 * searches the held collection for the stored id and falls back to a record for the built-in
 * template, so an unlisted id still leads to a load. A delivered download replaces the held
 * collection, and later lookups and deletions then work on the new list.
 */
#include "game/cosmetics/selected_custom_object_resource.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/data/data_assets.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

using Selections = IPlayerSelectionStorage;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// lambda takes unsigned char because std::tolower is undefined for most negative values, which a
// plain char can hold.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// The getters are member pointers, so the shared code can call them on the storage without knowing
// the kind. The address is a pointer too and is read at each use. The null last field means that
// GetInUse logs nothing.
const CustomObjectKind SelectedComboTextResource::kKind{"combotexts/ComboTextResourceCollection",
                                                        "combotexts/items",
                                                        &GameConfig::COMBO_TEXT_EFFECT_CLOUD_URL,
                                                        "combotextresourcecollection",
                                                        &Selections::HasCustomComboText,
                                                        &Selections::ComboTextId,
                                                        nullptr};
// The per-turn combo's refresh asks for the judgement texts' collection name, as the server's bundles do.
const CustomObjectKind SelectedComboTextEachTurnResource::kKind{
    "ComboTextEachTurns/ComboTextEachTurnResourceCollection",
    "ComboTextEachTurns/items",
    &GameConfig::COMBO_TEXT_EACH_TURN_CLOUD_URL,
    "combotextresourcecollection",
    &Selections::HasCustomComboTextEachTurn,
    &Selections::ComboTextEachTurnId,
    nullptr};
const CustomObjectKind SelectedTouchEffectResource::kKind{"toucheffects/TouchEffectResourceCollection",
                                                          "toucheffects/items",
                                                          &GameConfig::TOUCH_EFFECT_CLOUD_URL,
                                                          "toucheffectresourcecollection",
                                                          &Selections::HasCustomTouchEffect,
                                                          &Selections::TouchEffectId,
                                                          "Use touch effect: "};
// With the last field set, a stored id of "7" makes GetInUse log "Use healthbar: 7".
const CustomObjectKind SelectedHealthBarResource::kKind{"healthbars/HealthBarResourceCollection",
                                                        "healthbars/items",
                                                        &GameConfig::HEALTHBAR_CLOUD_URL,
                                                        "healthbarresourcecollection",
                                                        &Selections::HasCustomHealthBar,
                                                        &Selections::HealthBarId,
                                                        "Use healthbar: "};
const CustomObjectKind SelectedCountDownStartGameResource::kKind{
    "countdownstartgame/CountDownStartGameResourceCollection",
    "countdownstartgame/items",
    &GameConfig::COUNT_DOWN_START_GAME_CLOUD_URL,
    "countdownstartgameresourcecollection",
    &Selections::HasCustomCountdown,
    &Selections::CountdownId,
    nullptr};

// Does nothing while a collection is held, so a downloaded one is not overwritten by the built-in
// one.
void CustomObjectService::LoadBuiltInCollection() {
  if (!collection_) collection_ = engine::DataAssets::Load<CustomObjectCollection>(kind_.collectionPath);
}

std::shared_ptr<const CustomObjectResource> CustomObjectService::FindListed(const std::string& id) const {
  // Null entries are skipped, and the first match wins if two ids differ only in case. With no
  // collection held the result is null, the same as for an unlisted id.
  if (const CustomObjectCollection* live = collection_.Get())
    for (const std::shared_ptr<CustomObjectResource>& item : live->collection)
      if (item && SameIgnoringCase(item->Id(), id)) return item;
  return nullptr;
}

std::shared_ptr<const CustomObjectResource> CustomObjectService::InUseRecord(const std::string& id) const {
  if (std::shared_ptr<const CustomObjectResource> listed = FindListed(id)) return listed;
  // Not listed: the built-in template of the id as stored.
  auto fallback = std::make_shared<CustomObjectResource>();
  // The id keeps its stored spelling here, since only the search in the list ignores case.
  fallback->id = id;
  fallback->prefabFolder = kind_.itemFolder;
  return fallback;
}

engine::Routine CustomObjectService::GetInUse() {
  const Selections& selections = StorageRegistry::Instance().PlayerSelections();
  if (!(selections.*kind_.hasCustom)()) co_return;
  const std::string id = (selections.*kind_.inUseId)();
  if (kind_.useLog) DebugLogger::Log(kind_.useLog + id);
  // The routine holds this shared pointer across the yield, so the record outlives its load even
  // if a download replaces the collection meanwhile.
  const std::shared_ptr<const CustomObjectResource> item = InUseRecord(id);
  co_yield item->Load();
}

engine::Routine CustomObjectService::DownloadCollectionCor() {
  const CustomObjectCollection* held = collection_.Get();
  // With no collection held there is no second address to choose from, so the kind's own is taken
  // as it stands; an empty result ends the routine without a download.
  const std::string address = held ? held->EffectiveAddress(*kind_.address) : *kind_.address;
  if (address.empty()) co_return;
  co_yield Download(address);
}

void CustomObjectService::DeleteAllDownloadedAssetFiles() const {
  const CustomObjectCollection* held = collection_.Get();
  // Without a collection the items are unknown, so just the file cached for the kind's address can
  // be deleted.
  if (!held) {
    UrlAssetBundleLoader::DeleteCachedFile(*kind_.address);
    return;
  }
  for (const std::shared_ptr<CustomObjectResource>& item : held->collection)
    if (item) item->DeleteDownloadedFiles();
  held->DeleteDownloadedFiles(*kind_.address);
}

}  // namespace tapline
