/*
 * Times three menu operations with Google Benchmark: loading the mod list, searching it as a name
 * is typed, and redrawing line paths. The first two build the same song catalogue before the timed
 * loop, so set-up cost stays out of the figures, and each puts its final row count in the label.
 * The third builds its own small widget tree and fails the run if redrawing changes the number of
 * widgets.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/ui/weeks/line_path_ui.h"

namespace tapline {
namespace {

constexpr int kSongs = 5000;
constexpr int kSongsPerWeek = 10;
constexpr int kWeeksPerMod = 5;

// 5,000 songs in 500 weeks of 10, five weeks to a mod, and a mod list over them (no view).
struct StoryCatalogue {
  // Declared first, so it is constructed before the other members and destroyed after them.
  engine::World world;
  SongData data;
  LevelController* level = nullptr;
  ModListUI* mods = nullptr;
  engine::InputField* search = nullptr;

  StoryCatalogue() {
    engine::PlayerPrefs::Use(nullptr);
    for (int i = 0; i < kSongs; ++i) {
      auto song = std::make_shared<Song>();
      // Integer division groups neighbouring songs: song 127 falls in week 12, and week 12 in mod
      // 2.
      const int week = i / kSongsPerWeek;
      song->id = "song" + std::to_string(i);
      song->weekId = "week" + std::to_string(week);
      song->modId = "mod" + std::to_string(week / kWeeksPerMod);
      song->modName = "Mod of the night " + std::to_string(week / kWeeksPerMod);
      // 7919 shares no factor with 5000, so each number from 0 to 4999 appears exactly once but
      // out of list order: song 1 gets 2919 (7919 - 5000). The largest product, about 39.6
      // million, fits an int.
      song->songName = "Song of the night " + std::to_string(i * 7919 % kSongs);
      song->singer = i % 3 == 0 ? "Mira" : i % 3 == 1 ? "Orin" : "Vex";
      data.listSong.push_back(song);
    }
    level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    level->PrepareListSong(engine::Ref<SongData>(&data));
    engine::GameObject* object = engine::GameObject::Create("mods");
    mods = object->AddComponent<ModListUI>();
    search = object->AddComponent<engine::InputField>();
    mods->searchInputField = search;
  }
};

void BM_LoadModList(benchmark::State& state) {
  StoryCatalogue catalogue;
  for (auto _ : state) {
    catalogue.mods->LoadModList();
    benchmark::DoNotOptimize(catalogue.mods->listWeekInfo.data());
  }
  state.SetLabel(std::to_string(catalogue.mods->listWeekInfo.size()) + " mod rows");
}
BENCHMARK(BM_LoadModList);

// "night 42" typed one key at a time, each key running the search over the song list.
void BM_ModSearchTypedKeyByKey(benchmark::State& state) {
  StoryCatalogue catalogue;
  const std::string typed = "night 42";
  for (auto _ : state) {
    // One iteration is eight searches, from "n" to "night 42", so the reported time covers the
    // whole typed text, not one key.
    for (size_t length = 1; length <= typed.size(); ++length) {
      catalogue.search->SetTextWithoutNotify(typed.substr(0, length));
      catalogue.mods->OnSearchValueChanged();
    }
    benchmark::DoNotOptimize(catalogue.mods->listWeekInfo.data());
    // Without this, the next iteration would start with the final key of this one still
    // remembered.
    catalogue.mods->lastSearchKey.clear();
  }
  state.SetLabel(std::to_string(catalogue.mods->listWeekInfo.size()) + " week rows");
}
BENCHMARK(BM_ModSearchTypedKeyByKey)->Unit(benchmark::kMillisecond);

// Ten line paths of three segments each, cleared and drawn again; the pool serves every segment.
void BM_RedrawLinePaths(benchmark::State& state) {
  engine::World world;
  engine::GameObject* root = engine::CreateUiObject("Lines");
  engine::GameObject* look = engine::CreateUiObject("LineTemplate", root->GetTransform());
  look->AddComponent<engine::UiImage>();
  look->SetActive(false);
  std::vector<LinePathUI*> paths;
  for (int i = 0; i < 10; ++i) {
    auto* path = engine::CreateUiObject("Path", root->GetTransform())->AddComponent<LinePathUI>();
    path->lineTemplate = look->GetComponent<engine::UiImage>();
    path->container = root->GetTransform();
    paths.push_back(path);
  }
  const auto draw = [&] {
    for (LinePathUI* path : paths) {
      path->DeleteAllLines();
      // Four points give three segments: 20 down, 400 across, 20 up.
      for (const engine::Vector3& point : {engine::Vector3{0, -60, 0}, engine::Vector3{0, -80, 0},
                                           engine::Vector3{400, -80, 0}, engine::Vector3{400, -60, 0}})
        path->AddPoint(point);
      path->DrawLines();
    }
  };
  // The first draw runs untimed, so the count below already includes its segments and the loop
  // measures redraws only.
  draw();
  const int widgets = root->GetTransform()->ChildCount();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  // The count also takes in the template and the ten path objects; these stay constant, so a
  // difference comes from the redraws.
  if (root->GetTransform()->ChildCount() != widgets) state.SkipWithError("a redraw made new segment widgets");
}
BENCHMARK(BM_RedrawLinePaths);

}  // namespace
}  // namespace tapline
