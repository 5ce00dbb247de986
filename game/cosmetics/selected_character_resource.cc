/*
 * Turns the stored character id of each slot into a cached handle, and replaces the collections
 * and the custom list behind them from the server. One constant Slot record per slot carries
 * member pointers, so reading, searching and random picking are each written once for all three.
 * An id is tried first as a GIF character and then in the slot's collection. Adopting new
 * collections leaves the cached handles alone, so they keep their old characters until they are
 * cleared or replaced.
 */
#include "game/cosmetics/selected_character_resource.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "engine/io/safe_names.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/downloads/load_results.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"
#include "game/storage/storage_registry.h"

namespace tapline {

// What tells the three slots apart.
struct SelectedCharacterResource::Slot {
  // A pointer to a member, applied as this->*slot.collection, so the constant record is tied to no
  // instance.
  engine::Ref<CharacterResourceCollection> SelectedCharacterResource::*collection;
  const char* path;
  // The preference key under which RandomSelect stores its pick; Read gets the id through storedId
  // instead.
  const char* key;
  std::string (IPlayerSelectionStorage::*storedId)() const;
  std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::*handle;
  const char* log;
  // The player's cached handle is handed out without reading the id; the other slots read it each time.
  bool keepsHandle;
};

namespace {

// A stored id is outside text: logs name only its start.
std::string Shown(const std::string& id) {
  return id.size() > 64 ? id.substr(0, 64) + "…" : id;
}

// A served collection takes the name of the one it replaces, by which the character lists find it.
void Adopt(engine::Ref<CharacterResourceCollection>& slot, CharacterResourceCollection* served) {
  // The rename must come before the assignment, since the old name is read through the slot. A
  // null served collection empties the slot, and FindInCollection then loads the one at the slot's
  // path at the next lookup.
  if (served && slot) served->SetName(slot->Name());
  slot = served;
}

}  // namespace

using Self = SelectedCharacterResource;

const SelectedCharacterResource::Slot SelectedCharacterResource::kDorvin{
    &Self::dorvins,
    Self::kDorvinsPath,
    "InUseCharacter",
    &IPlayerSelectionStorage::PlayerCharacterId,
    &Self::dorvinHandle_,
    "SelectedCharacterResource :: Dorvin :: inUseCharacter: ",
    true};
const SelectedCharacterResource::Slot SelectedCharacterResource::kSelka{
    &Self::selkas,
    Self::kSelkasPath,
    "SK-InUseCharacter",
    &IPlayerSelectionStorage::CompanionCharacterId,
    &Self::selkaHandle_,
    "SelectedCharacterResource :: Selka :: inUseSKCharacter: ",
    false};
const SelectedCharacterResource::Slot SelectedCharacterResource::kOpponent{
    &Self::opponents,
    Self::kOpponentsPath,
    "OP-InUseCharacter",
    &IPlayerSelectionStorage::OpponentCharacterId,
    &Self::opponentHandle_,
    "SelectedCharacterResource :: Opponent :: inUseOPCharacter: ",
    false};

void SelectedCharacterResource::OnInstanceCreated() {
  Singleton::OnInstanceCreated();
  // Only empty references are loaded, so assets already set on the component are kept.
  if (!resourceManager) resourceManager = engine::DataAssets::Load<ResourceManager>(kResourceManagerPath);
  for (const Slot* slot : {&kDorvin, &kSelka, &kOpponent})
    if (!(this->*slot->collection))
      this->*slot->collection = engine::DataAssets::Load<CharacterResourceCollection>(slot->path);
}

std::shared_ptr<CharacterResource> SelectedCharacterResource::FindInCollection(
    const Slot& slot, const std::string& characterId) {
  engine::Ref<CharacterResourceCollection>& collection = this->*slot.collection;
  if (!collection) collection = engine::DataAssets::Load<CharacterResourceCollection>(slot.path);
  if (const CharacterResourceCollection* live = collection.Get())
    for (const std::shared_ptr<CharacterResource>& c : live->characterResources)
      if (c && c->Id() == characterId) return c;
  engine::Log::Warning("No character \"" + Shown(characterId) + "\" in " + slot.path +
                       "; the slot loads nothing");
  // Read caches this empty record like a found one, so an unknown id is not searched for again
  // until the handle is cleared.
  return EmptyCharacterResource::Default();
}

std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Read(const Slot& slot) {
  // A reference to the slot's own member, so assigning to it below updates the cache.
  std::shared_ptr<const CharacterResourceHandle>& cached = this->*slot.handle;
  if (slot.keepsHandle && cached) return cached;
  const std::string characterId = (StorageRegistry::Instance().PlayerSelections().*slot.storedId)();
  DebugLogger::Log(slot.log + Shown(characterId));
  // GIF characters come first, so one that shares its id with a collection character wins. A new
  // handle replaces the cached one each time this branch is reached.
  if (std::shared_ptr<CharacterGifData> gif = GetCharacterGifData(characterId)) {
    cached = std::make_shared<CharacterResourceHandle>(CharacterResource::FromGifData(gif, false));
    return cached;
  }
  // The collection is searched only while no handle is cached; a handle already held is returned
  // as it is.
  if (!cached) cached = std::make_shared<CharacterResourceHandle>(FindInCollection(slot, characterId));
  return cached;
}

std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Dorvin() {
  return Read(kDorvin);
}
std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Selka() {
  return Read(kSelka);
}
std::shared_ptr<const CharacterResourceHandle> SelectedCharacterResource::Opponent() {
  return Read(kOpponent);
}

std::shared_ptr<CharacterGifData> SelectedCharacterResource::GetCharacterGifData(
    const std::string& characterId) const {
  if (characterId.empty()) return nullptr;
  if (!customCharacters.empty()) {
    const auto found = std::find_if(customCharacters.begin(), customCharacters.end(),
                                    [&](const auto& c) { return c && c->Id() == characterId; });
    // A match ends the search even if its gifCharacterData is null; the saved file is read only
    // when no custom character has the id.
    if (found != customCharacters.end()) return (*found)->gifCharacterData;
  }
  std::optional<CharacterGifData> saved = CharacterGifData::LoadById(characterId);
  return saved ? std::make_shared<CharacterGifData>(std::move(*saved)) : nullptr;
}

CharacterResourceCollection* SelectedCharacterResource::GetCollection(std::string_view name) const {
  for (const engine::Ref<CharacterResourceCollection>* c : {&dorvins, &selkas, &opponents})
    if (CharacterResourceCollection* live = c->Get(); live && live->Name() == name) return live;
  return nullptr;
}

// Asking the accessors can create and cache handles as a side effect. Slots are tried in order and
// the first match answers, so an id used by both player and opponent gives 0 and the later slots
// are not read.
int SelectedCharacterResource::GetSelectedCharacterType(const std::string& characterId) {
  if (Dorvin()->Id() == characterId) return 0;
  if (Selka()->Id() == characterId) return 1;
  if (Opponent()->Id() == characterId) return 2;
  return -1;
}

bool SelectedCharacterResource::RandomSelect(const Slot& slot, int index) {
  const CharacterResourceCollection* collection = (this->*slot.collection).Get();
  const int count = collection ? static_cast<int>(collection->characterResources.size()) : 0;
  if (index == -1) index = count > 1 ? engine::Random::Range(1, count) : 0;
  // The count is added because the C++ remainder takes the sign of the dividend: with 5
  // characters, index -3 gives -3, then 2, while index 7 gives 2 directly, and the second
  // remainder keeps it at 2.
  if (count > 1) {
    // A negative index other than -1 still names a position.
    const int position = ((index % count) + count) % count;
    const std::shared_ptr<CharacterResource>& picked =
        collection->characterResources[static_cast<size_t>(position)];
    // A null entry leaves the stored id as it was, yet the handle is still cleared and the answer
    // is still true.
    if (picked) engine::PlayerPrefs::SetString(slot.key, picked->Id());
  }
  (this->*slot.handle).reset();
  return count > 1;
}

bool SelectedCharacterResource::RandomDorvinSelect(int index) {
  return RandomSelect(kDorvin, index);
}
bool SelectedCharacterResource::RandomSelkaSelect(int index) {
  return RandomSelect(kSelka, index);
}
bool SelectedCharacterResource::RandomOPSelect(int index) {
  return RandomSelect(kOpponent, index);
}

void SelectedCharacterResource::ResetSelectedCharacter() {
  dorvinHandle_.reset();
  selkaHandle_.reset();
  opponentHandle_.reset();
  CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  cache->dorvin.Reset();
  cache->selka.Reset();
  cache->opponent.Reset();
}

void SelectedCharacterResource::DeleteCollectionFiles(const CharacterResourceCollection* collection) {
  if (!collection) return;
  for (const std::shared_ptr<CharacterResource>& c : collection->characterResources)
    if (c) c->DeleteDownloadedFiles();
}

// Walks the collections the slots hold now; characters found only in customCharacters are not
// visited.
void SelectedCharacterResource::DeleteAllDownloadedAssetFiles() {
  for (const engine::Ref<CharacterResourceCollection>* c : {&dorvins, &selkas, &opponents})
    DeleteCollectionFiles(c->Get());
  ResourceManager::DeleteDownloadedFiles();
}

engine::Routine SelectedCharacterResource::DownloadCustomCharacterCor() {
  const std::string url = GameConfig::CUSTOM_CHARACTER_CLOUD_URL;
  // No list configured (the default): nothing to fetch, and no cache file to read in its place.
  if (url.empty()) co_return;
  const std::string localPath = ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(url);
  engine::Routine download = ApplicationClient::Instance()->AssetClient().Download(
      url, localPath, GameConfig::NUM_HOUR_EXPIRE_SONGDATA, true, {}, false);
  engine::YieldValue last;
  while (download.MoveNext()) {
    const engine::RoutineItem& item = download.Current();
    // Keeps the latest non-empty value, because the response is read only after the download has
    // ended and steps without a value must not erase it.
    if (item.Value().HasValue()) last = item.Value();
    co_yield engine::Wait::Same(item);
  }
  const HttpResponse* response = last.As<HttpResponse>();
  if (!response) co_return;
  // The text is passed on whatever it holds; MergeCustomList decides whether it is a usable list.
  MergeCustomList(response->text, customCharacters);
}

void SelectedCharacterResource::MergeCustomList(std::string_view text,
                                                std::vector<std::shared_ptr<CharacterResource>>& list) {
  engine::Result<nlohmann::json> document = engine::ParseJson(text);
  // The order of the tests matters: looking up "data" by key needs an object, so a top-level array
  // or number must stop at the earlier test.
  if (!document || !document.Value().is_object() || !document.Value().contains("data") ||
      !document.Value()["data"].is_array()) {
    engine::Log::Error("Custom character list unreadable: " +
                       (document ? std::string("no \"data\" list") : document.ErrorMessage()));
    return;
  }
  // Gives an empty string for a missing member or one that is not a string, where a direct get
  // would throw on a number. So "SK Only" counts only as the string "1", not the number 1.
  const auto member = [](const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  // Where each id stands, so a long list merges in linear time.
  std::unordered_map<std::string, size_t> places;
  // emplace keeps the first position of a repeated id, so a new entry replaces the earliest record
  // with that id.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) places.emplace(list[i]->Id(), i);
  int position = 0;
  for (const nlohmann::json& entry : document.Value()["data"]) {
    // Counted before any skip, so the number in a log is the entry's place in the served list,
    // starting at 1.
    ++position;
    if (!entry.is_object()) {
      engine::Log::Error("Custom character " + std::to_string(position) + " is no object; skipped");
      continue;
    }
    // "Data" is itself a string of JSON text, parsed separately; a nested object there reads as an
    // empty string.
    engine::Result<CharacterGifData> parsed = CharacterGifData::FromJson(member(entry, "Data"));
    if (!parsed) {
      engine::Log::Error("Custom character " + std::to_string(position) + ": " + parsed.ErrorMessage());
      continue;
    }
    auto data = std::make_shared<CharacterGifData>(std::move(parsed).Value());
    // The entry's "ID" overrides the one inside the description, and has to be settled before the
    // name check so that the check sees the final id.
    if (entry.contains("ID")) data->id = member(entry, "ID");
    // The id names the character's files on the device.
    if (!engine::SafeNames::IsSafeName(data->id)) {
      engine::Log::Error("Custom character " + std::to_string(position) + " has a refused id; skipped");
      continue;
    }
    std::shared_ptr<CharacterResource> record =
        CharacterResource::FromGifData(data, member(entry, "SK Only") == "1");
    record->Name = member(entry, "Name") + "\nby " + member(entry, "Creator");
    // list.size() is the index the record gets if it is appended, which keeps the map in step with
    // the list: with 3 records, a new id is noted at 3 and becomes list[3]. An id repeated within
    // the same document therefore replaces its earlier entry.
    const auto [place, added] = places.emplace(record->Id(), list.size());
    if (added)
      list.push_back(std::move(record));
    else
      list[place->second] = std::move(record);
  }
}

// Takes the inner routine by value so that it lives in this coroutine's frame across the yields.
engine::Routine SelectedCharacterResource::AdoptManager(engine::Routine fetch) {
  // The component may be gone by the time a step delivers the manager, so its members are reached
  // through this reference, tested again at each result.
  const engine::Ref<SelectedCharacterResource> self(this);
  while (fetch.MoveNext()) {
    const engine::RoutineItem& item = fetch.Current();
    if (const auto* loaded = item.Value().As<LoadedObjectResult>())
      if (auto* manager = dynamic_cast<ResourceManager*>(loaded->loadedObject.Get()))
        if (SelectedCharacterResource* live = self.Get()) {
          live->resourceManager = manager;
          Adopt(live->dorvins, manager->dorvins.get());
          Adopt(live->selkas, manager->selkas.get());
          Adopt(live->opponents, manager->opponents.get());
        }
    // Passed on after the adoption, so a caller that sees the loaded manager already finds its
    // collections in the slots.
    co_yield engine::Wait::Same(item);
  }
}

// Not a coroutine itself: the log line is written at the call, even if the returned routine is
// never stepped.
engine::Routine SelectedCharacterResource::DownloadResourceManagerCor() {
  DebugLogger::Log("SelectedCharacterResource :: DownloadResourceManagerCor");
  return AdoptManager(ResourceManager::Download());
}

// Shares the adoption with the download, so a cached bundle replaces the collections in the same
// way. If the cached load yields no manager, the slots keep what they have.
engine::Routine SelectedCharacterResource::LoadResourceManagerCor() {
  DebugLogger::Log("SelectedCharacterResource :: LoadResourceManagerCor");
  return AdoptManager(ResourceManager::LoadFromCache());
}

}  // namespace tapline
