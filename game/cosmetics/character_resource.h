#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/i_cloud_asset.h"
#include "game/cosmetics/skills/base_skill.h"
#include "game/downloads/cloud_asset_item.h"

namespace tapline {

// One cosmetic item: a character of a slot, and the base of the skin items. Its template comes from a GIF
// description, a bundle on the server, or the local sources (the package in debug mode, an asset pack, the
// built-in templates at `prefabFolder` + "/" + id). Records are held shared by their collections.
class CharacterResource : public ICloudAsset {
 public:
  // Makes the template of a GIF character for its description and hands out its Character component; null
  // when there is none. Installed where the character templates are registered.
  inline static std::function<engine::Object*(const std::shared_ptr<CharacterGifData>&)> gifTemplate;
  // Whether a timed event with this id runs now. Installed where the events are known; none means no
  // event runs.
  inline static std::function<bool(const std::string&)> isEventRunning;

  std::string name;
  std::string id;
  std::string Name;
  engine::Ref<engine::Sprite> iconSprite;
  std::string assetBundleFilePath;
  std::string cloudAssetUrl;
  std::shared_ptr<CharacterGifData> gifCharacterData;
  std::string prefabFolder = "chars";
  std::vector<engine::Ref<BaseSkill>> skills;
  bool canUnlockByAds = true;
  int coin = 0;
  std::string avaiableInEventId;
  std::vector<CloudAssetItem> cloudAssetItems;

  CharacterResource() = default;
  CharacterResource(const CharacterResource&) = default;
  CharacterResource& operator=(const CharacterResource&) = default;

  std::string Id() const override { return id; }
  std::string CloudAssetUrl() const override { return cloudAssetUrl; }
  void SetCloudAssetUrl(std::string url) override { cloudAssetUrl = std::move(url); }
  std::optional<std::vector<CloudAssetItem>> CloudAssetItems() const override { return cloudAssetItems; }
  void SetCloudAssetItems(std::optional<std::vector<CloudAssetItem>> items) override {
    cloudAssetItems = items.value_or(std::vector<CloudAssetItem>{});
  }

  engine::Sprite* Icon() const { return iconSprite.Get(); }
  bool IsBundled() const { return !assetBundleFilePath.empty(); }
  bool IsGifCharacter() const { return gifCharacterData && !gifCharacterData->id.empty(); }
  // Offered now: tied to no event, or its event runs.
  bool IsAvaiable() const;
  // None while character skills are switched off.
  std::vector<engine::Ref<BaseSkill>> Skills() const;
  // "CharacterVoice" + id, on when never written.
  bool IsVoiceEnabled() const;
  void SetVoiceEnabled(bool enabled) const;
  // `Name`, else the id with its first letter upper-cased.
  std::string DisplayName() const;

  // Yields waits, LoadFailedResult for failures it meets and at most one LoadedObjectResult with the
  // template's wanted component; an end without one loaded nothing. The record must outlive the routine.
  virtual engine::Routine Load() const;
  // What the download button fetches, yielding as Load does: for a GIF character, whose load only builds
  // its template, its pictures, then LoadedObjectResult (holding nothing) once every one is fresh on the
  // device and LoadFailedResult otherwise; for any other record its load. The record must outlive it.
  engine::Routine Download() const;
  // Loadable without downloading anything.
  virtual bool IsDownloaded() const;
  void DeleteDownloadedFiles() const;

  // A new record for a GIF character named by its description's id. With `dropSinging` the description
  // (shared with the caller) loses every animation whose name holds "sing" or "miss" in any case.
  static std::shared_ptr<CharacterResource> FromGifData(std::shared_ptr<CharacterGifData> data,
                                                        bool dropSinging);

  static void Describe(engine::RecordBuilder<CharacterResource>& r);

 protected:
  // The component or template the kind's loads deliver.
  virtual struct LoadTarget Target() const;
  // The local sources in order: the package bundle (debug mode only), the asset pack, the built-in template.
  engine::Routine LoadLocally() const;
  engine::Routine LoadFromCloud() const;
  // The built-in resources hold the record's template.
  bool HasBuiltInTemplate() const;
  virtual std::string BuiltInPath() const { return prefabFolder + "/" + Id(); }
};

// The record of a stored id that names nothing: its load fails.
class EmptyCharacterResource : public CharacterResource {
 public:
  // A new record at every call.
  static std::shared_ptr<CharacterResource> Default() { return std::make_shared<EmptyCharacterResource>(); }
  engine::Routine Load() const override;
};

}  // namespace tapline
