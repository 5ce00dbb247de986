/*
 * Times three cosmetics operations under a heavy load: finding an item by id, collecting the
 * characters of three slots, and preloading custom skins. Each benchmark fills its collections or
 * preferences first and times the call inside the state loop. The lookup and the preload set up a
 * World and preferences before they reach a shared Instance(), while the character benchmark works
 * on a local ResourceManager alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/resource_manager.h"
#include "game/cosmetics/selected_custom_object_resource.h"

namespace tapline {
namespace {

std::shared_ptr<CustomObjectResource> Bar(int i) {
  auto item = std::make_shared<CustomObjectResource>();
  item->id = "bar-" + std::to_string(i);
  item->prefabFolder = "healthbars/items";
  return item;
}

// The item in use found among 5,000 health bars, the last one listed, in another letter case.
void BM_InUseLookupAmong5000(benchmark::State& state) {
  engine::World world;
  engine::PlayerPrefs::Use(nullptr);
  HealthBarCollection bars;
  for (int i = 0; i < 5000; ++i) bars.collection.push_back(Bar(i));
  SelectedHealthBarResource* service = SelectedHealthBarResource::Instance();
  // The service gets the address of a local, so bars has to stay alive for the whole loop.
  service->SetCollection(&bars);
  for (auto _ : state) benchmark::DoNotOptimize(service->FindListed("BAR-4999"));
}
BENCHMARK(BM_InUseLookupAmong5000);

// Every character of three slots of 2,000 each, half of the companions' and opponents' ids repeating the
// player's.
void BM_SelectedCharactersOf3x2000(benchmark::State& state) {
  ResourceManager manager;
  auto slot = [](const std::string& prefix, bool repeats) {
    auto collection = std::make_shared<CharacterResourceCollection>();
    for (int i = 0; i < 2000; ++i) {
      auto record = std::make_shared<CharacterResource>();
      // With repeats on, even i take the player's prefix: in the sk- slot 4 becomes dv-4 and 5
      // becomes sk-5. The three slots thus hold 2,000 + 1,000 + 1,000 = 4,000 distinct ids.
      record->id = (repeats && i % 2 == 0 ? "dv-" : prefix) + std::to_string(i);
      collection->characterResources.push_back(record);
    }
    return collection;
  };
  manager.dorvins = slot("dv-", false);
  manager.selkas = slot("sk-", true);
  manager.opponents = slot("op-", true);
  for (auto _ : state) benchmark::DoNotOptimize(manager.SelectedCharacters());
  state.SetLabel(std::to_string(manager.SelectedCharacters().size()) + " characters");
}
BENCHMARK(BM_SelectedCharactersOf3x2000);

// A preload with every skin kind custom (built-in templates): the frames it takes and the time of each.
void BM_PreloadAllEveryKindCustom(benchmark::State& state) {
  engine::World world;
  engine::PlayerPrefs::Use(nullptr);
  const std::pair<const char*, const char*> kinds[] = {
      {"healthbar-InUseCharacter", "healthbars/items"},
      {"toucheffect-InUseCharacter", "toucheffects/items"},
      {"combotext-InUseCharacter", "combotexts/items"},
      {"combotexteachturn-InUseCharacter", "ComboTextEachTurns/items"},
      {"countdown-InUseCharacter", "countdownstartgame/items"}};
  for (const auto& [key, folder] : kinds) {
    engine::PlayerPrefs::SetString(key, "bench-item");
    // The path is the folder plus the id just stored, so each preference has a template of the
    // matching name.
    engine::Templates::Register(std::string(folder) + "/bench-item",
                                [] { return engine::GameObject::Create("item"); });
  }
  int frames = 0;
  for (auto _ : state) {
    engine::Routine preload = CustomObjectCacheManager::Instance()->PreloadAll();
    // Reset each pass, so the label shows the last pass alone. MoveNext is driven by hand with no
    // world step, and the closing call that returns false is not counted.
    frames = 0;
    while (preload.MoveNext()) ++frames;
  }
  state.SetLabel(std::to_string(frames) + " frames");
}
BENCHMARK(BM_PreloadAllEveryKindCustom);

}  // namespace
}  // namespace tapline
