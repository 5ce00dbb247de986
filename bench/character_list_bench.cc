#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "tests/game/menus/home/character_list_harness.h"

namespace tapline {
namespace {

constexpr int kCharacters = 5000;
constexpr double kFrame = 1.0 / 60.0;

// The player's character list over 5,000 characters scrolled one row a frame: each frame the row coming
// into view takes a recycled cell, its characters are priced by position, and the list's state is
// refreshed over the rows shown (UpdateState, as after a use or an unlock).
void BM_ScrollCharacterListRowByRow(benchmark::State& state) {
  engine::World world;
  engine::PlayerPrefs::Use(nullptr);
  auto collection = std::make_unique<CharacterResourceCollection>();
  for (int i = 0; i < kCharacters; ++i) {
    auto record = std::make_shared<CharacterResource>();
    record->id = "character-" + std::to_string(i);
    record->Name = "Character " + std::to_string(i);
    record->prefabFolder = "characters";
    record->canUnlockByAds = i % 5 != 0;
    collection->characterResources.push_back(record);
  }
  testing::CharacterListHarness<> harness(*collection, 3);
  world.Step(kFrame);
  const float rowStep = CharacterResourceCollectionController::kRowSize;
  float position = 0;
  for (auto _ : state) {
    position += rowStep;
    if (position > harness.scroller->ScrollSize()) position = 0;
    harness.scroller->SetScrollPosition(position);
    harness.list->UpdateState();
    world.Step(kFrame);
  }
  state.SetLabel(std::to_string(harness.scroller->NumberOfCells()) + " rows");
}
BENCHMARK(BM_ScrollCharacterListRowByRow);

}  // namespace
}  // namespace tapline
