/*
 * Sends the same text down two routes: the merge of a custom character list, then a JSON parse
 * that builds a data asset of whatever registered type the document names. What either route
 * yields is walked by the Touch overloads. Their results are discarded, so the calls matter only
 * for the reads they make, and a run fails by crashing, not by a failed comparison.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/cosmetics/resource_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/skills/base_skill.h"

namespace {

void Touch(const tapline::CharacterResource& item) {
  (void)item.IsAvaiable();
  (void)item.IsGifCharacter();
  (void)item.IsVoiceEnabled();
}

// The manager's collections are passed here without a test, so null is accepted, and empty entries
// in the list are skipped as well.
void Touch(const tapline::CharacterResourceCollection* collection) {
  if (!collection) return;
  for (const auto& item : collection->characterResources)
    if (item) Touch(*item);
}

}  // namespace

// The custom character list and the collection and manager documents of a bundle come from the server: any
// text is read or refused cleanly, and what reads can be walked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  // The initialiser of a static local runs on the first call only, so the types are registered
  // once, before any document is built.
  static const bool registered = [] {
    RegisterSkillTypes();
    engine::DataAssets::RegisterType<CharacterResourceCollection>();
    engine::DataAssets::RegisterType<ResourceManager>();
    engine::DataAssets::RegisterType<CustomObjectCollection>();
    engine::DataAssets::RegisterType<HealthBarCollection>();
    engine::DataAssets::RegisterType<ListNoteResourceCollection>();
    engine::DataAssets::RegisterType<CustomObjectCollectionManager>();
    return true;
  }();
  (void)registered;
  // Borrows the fuzzer's buffer, which has no terminating zero, so the length must travel with the
  // pointer.
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<std::shared_ptr<CharacterResource>> custom;
  SelectedCharacterResource::MergeCustomList(text, custom);
  SelectedCharacterResource::MergeCustomList(text, custom);  // the second run replaces, never repeats
  // Entries are dereferenced without a null test, so the merge must leave none empty.
  for (const auto& item : custom) Touch(*item);

  auto json = engine::ParseJson(text);
  if (!json) return 0;
  auto asset = engine::DataAssets::FromJson(json.Value());
  if (!asset) return 0;
  // Only borrowed: asset keeps ownership until the function returns.
  engine::DataAsset* read = asset.Value().get();
  // The document decides the type, so each cast is tried in turn and gives null on a mismatch. An
  // asset that matches none is exercised by its building and destruction alone.
  if (auto* characters = dynamic_cast<CharacterResourceCollection*>(read)) Touch(characters);
  if (auto* manager = dynamic_cast<ResourceManager*>(read)) {
    Touch(manager->dorvins.get());
    Touch(manager->selkas.get());
    Touch(manager->opponents.get());
  }
  if (auto* skins = dynamic_cast<CustomObjectCollection*>(read))
    for (const auto& item : skins->collection)
      if (item) Touch(*item);
  return 0;
}
