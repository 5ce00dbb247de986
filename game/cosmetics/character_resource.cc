/*
 * Loads, downloads, checks and deletes the data behind a character record. Load, Download and
 * IsDownloaded test for a GIF description first, then a cloud address, then the local sources, so
 * a change to that order in one has to be made in the others too. Results travel as yielded
 * values: LoadedObjectResult or LoadFailedResult, passed up through nested routines. Nothing is
 * cached on the record itself.
 */
#include "game/cosmetics/character_resource.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/debug_logger.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/core/string_helper.h"
#include "game/cosmetics/resources_prefab_loader.h"
#include "game/downloads/asset_delivery_loader.h"
#include "game/downloads/fallback_loader_chain.h"
#include "game/downloads/load_results.h"
#include "game/downloads/streaming_asset_bundle_loader.h"
#include "game/downloads/url_asset_bundle_loader.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"

namespace tapline {
namespace {

// The shared pointer is taken by value so the routine's own frame keeps the description alive. The
// flag starts false, so a download that ends without setting it counts as a failure.
engine::Routine DownloadPictures(std::shared_ptr<const CharacterGifData> data) {
  auto landed = std::make_shared<bool>(false);
  engine::Routine download = data->DownloadFiles(landed);
  co_yield std::move(download);
  // The flag means something only after the nested download has run to its end, so it must be read
  // after the yield above.
  if (*landed)
    co_yield engine::Yield::Value(LoadedObjectResult{});
  else
    co_yield engine::Yield::Value(LoadFailedResult{});
}

// Matches anywhere in the name, not just at its start: "SingLeft" becomes "singleft" and matches,
// and so would "Dismiss". The name is a copy because it is lower-cased in place.
bool HoldsSingingOrMissing(std::string name) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("sing") != std::string::npos || name.find("miss") != std::string::npos;
}

}  // namespace

// "name" and "Name" are two separate keys that differ only in case; DisplayName reads the second.
void CharacterResource::Describe(engine::RecordBuilder<CharacterResource>& r) {
  r.Field("name", &CharacterResource::name)
      .Field("id", &CharacterResource::id)
      .Field("Name", &CharacterResource::Name)
      .Field("iconSprite", &CharacterResource::iconSprite)
      .Field("assetBundleFilePath", &CharacterResource::assetBundleFilePath)
      .Field("cloudAssetUrl", &CharacterResource::cloudAssetUrl)
      .Field("gifCharacterData", &CharacterResource::gifCharacterData)
      .Field("prefabFolder", &CharacterResource::prefabFolder)
      .Field("skills", &CharacterResource::skills)
      .Field("canUnlockByAds", &CharacterResource::canUnlockByAds)
      .Field("coin", &CharacterResource::coin)
      .Field("avaiableInEventId", &CharacterResource::avaiableInEventId)
      .Field("cloudAssetItems", &CharacterResource::cloudAssetItems);
}

// The callback is tested before the call because calling an empty std::function throws.
bool CharacterResource::IsAvaiable() const {
  return avaiableInEventId.empty() || (isEventRunning && isEventRunning(avaiableInEventId));
}

std::vector<engine::Ref<BaseSkill>> CharacterResource::Skills() const {
  if (GameConfig::ENABLE_CHARACTER_SKILL < 1) return {};
  return skills;
}

// The key is built from the id alone, so records with the same id share one setting.
bool CharacterResource::IsVoiceEnabled() const {
  return engine::PlayerPrefs::GetInt("CharacterVoice" + Id(), 1) > 0;
}

void CharacterResource::SetVoiceEnabled(bool enabled) const {
  engine::PlayerPrefs::SetInt("CharacterVoice" + Id(), enabled ? 1 : 0);
}

std::string CharacterResource::DisplayName() const {
  return Name.empty() ? StringHelper::Capitalize(Id()) : Name;
}

LoadTarget CharacterResource::Target() const {
  return LoadTarget::Template();
}

// The three sources exclude each other: a GIF or cloud record whose load fails does not go on to
// the local sources.
engine::Routine CharacterResource::Load() const {
  engine::Log::Info(std::string("is gif character : ") + (IsGifCharacter() ? "True" : "False") +
                    " id: " + (gifCharacterData ? gifCharacterData->id : std::string()));
  if (IsGifCharacter()) {
    // With no installed callback, or a null from it, the routine ends having yielded neither a
    // result nor a failure.
    engine::Object* character = gifTemplate ? gifTemplate(gifCharacterData) : nullptr;
    if (!character) co_return;
    DebugLogger::Log("Load gif character: " + Id());
    co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(character)});
    co_return;
  }
  if (!cloudAssetUrl.empty()) {
    co_yield LoadFromCloud();
    co_return;
  }
  co_yield LoadLocally();
}

// Not a coroutine itself: it hands back one of two routines. Load is virtual, so a derived
// record's override is the one used.
engine::Routine CharacterResource::Download() const {
  return IsGifCharacter() ? DownloadPictures(gifCharacterData) : Load();
}

// The loader lives in this routine's frame, which keeps it alive while its load is stepped.
// IsDownloaded builds its loader with the same arguments, so both ask about the same cached copy.
engine::Routine CharacterResource::LoadFromCloud() const {
  UrlAssetBundleLoader loader(cloudAssetUrl, Id(), false, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA);
  co_yield loader.Load(Target());
}

engine::Routine CharacterResource::LoadLocally() const {
  FallbackLoaderChain chain;
  if (DebugMode::on) chain.Add(std::make_unique<StreamingAssetBundleLoader>(assetBundleFilePath, Id()));
  chain.Add(std::make_unique<AssetDeliveryLoader>(assetBundleFilePath, Id()))
      .Add(std::make_unique<ResourcesPrefabLoader>(BuiltInPath()));
  co_yield chain.LoadRoutine(Target());
}

bool CharacterResource::HasBuiltInTemplate() const {
  return ResourcesPrefabLoader::Exists(BuiltInPath());
}

// Follows the order of Load. In debug mode a record with neither GIF description nor cloud address
// counts as downloaded without a look at any file.
bool CharacterResource::IsDownloaded() const {
  if (IsGifCharacter()) return gifCharacterData->IsAllGifDownloaded();
  if (!cloudAssetUrl.empty())
    return UrlAssetBundleLoader(cloudAssetUrl, Id(), false, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA)
        .IsCached();
  if (DebugMode::on) return true;
  if (AssetDeliveryLoader::IsAvailable(assetBundleFilePath, Id())) return true;
  // The built-in template is there without any download.
  return HasBuiltInTemplate();
}

void CharacterResource::DeleteDownloadedFiles() const {
  if (IsGifCharacter()) {
    gifCharacterData->DeleteDownloadedGifs();
    return;
  }
  // A file that was never downloaded is nothing to delete.
  if (!cloudAssetUrl.empty())
    (void)ApplicationClient::Instance()->FileDownloaderClient().DeleteCachedFile(cloudAssetUrl);
}

// Null data gives a default record with an empty id, not a null pointer. Data with an empty id is
// kept, but IsGifCharacter then answers false.
std::shared_ptr<CharacterResource> CharacterResource::FromGifData(std::shared_ptr<CharacterGifData> data,
                                                                  bool dropSinging) {
  auto record = std::make_shared<CharacterResource>();
  if (!data) return record;
  record->id = data->id;
  record->Name = StringHelper::Capitalize(data->id);
  if (dropSinging)
    std::erase_if(data->animations, [](const GifAnimation& a) { return HoldsSingingOrMissing(a.name); });
  // The move leaves `data` null, so every read of the description has to come before it.
  record->gifCharacterData = std::move(data);
  record->canUnlockByAds = true;
  return record;
}

engine::Routine EmptyCharacterResource::Load() const {
  co_yield engine::Yield::Value(LoadFailedResult{});
}

}  // namespace tapline
