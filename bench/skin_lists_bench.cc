#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/character_view_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

constexpr int kItems = 5000;

// The health bar service holding 5,000 bars, the one in use the last of them.
struct LongSkinCollection {
  engine::World world;
  HealthBarCollection bars;

  LongSkinCollection() {
    engine::PlayerPrefs::Use(nullptr);
    engine::Screen::SetResolution(360, 640);
    RegisterGameContent();
    for (int i = 0; i < kItems; ++i) {
      auto item = std::make_shared<CustomObjectResource>();
      item->id = "bar" + std::to_string(i);
      item->Name = "Bar of the night " + std::to_string(i * 7919 % kItems);
      item->prefabFolder = "healthbars/items";
      item->canUnlockByAds = i % 2 == 0;
      bars.collection.push_back(std::move(item));
    }
    SelectedHealthBarResource::Instance()->SetCollection(&bars);
    engine::PlayerPrefs::SetString("healthbar-InUseCharacter", "bar" + std::to_string(kItems - 1));
  }
};

// A fresh customisation view's health bar list opened and drawn for its first frame: the collection taken,
// the list's sizes, the jump to the item in use and the cells around it filled and marked.
void BM_OpenFiveThousandItemSkinList(benchmark::State& state) {
  LongSkinCollection skins;
  int cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* canvas = MakeScreenCanvas("Canvas", 0)->GetGameObject();
    engine::GameObject* root = ComposeCharacterView(canvas->GetTransform(), nullptr);
    root->SetActive(true);
    auto* view = root->GetComponent<SelectCharacterViewUI>();
    state.ResumeTiming();
    view->OpenListHealthBars();
    skins.world.Step(1.0 / 60);
    auto* list = static_cast<BaseObjectListController*>(view->listHealthBars.Get());
    cells = static_cast<int>(list->scroller->ActiveCells().size());
    benchmark::DoNotOptimize(cells);
    state.PauseTiming();
    for (auto* shown : root->GetComponentsInChildren<CharacterSelect>(true))
      if (engine::Transform* holder = shown->tCharacterShow.Get(); holder && !holder->Parent())
        engine::DestroyImmediate(holder->GetGameObject());
    engine::DestroyImmediate(canvas);
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(kItems) + " items, " + std::to_string(cells) + " cells shown");
}
BENCHMARK(BM_OpenFiveThousandItemSkinList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
