/*
 * Times the free play song list over a large made-up catalogue: preparing it, loading each kind of
 * list, searching as text is typed, and scrolling. Every benchmark builds a fresh catalogue, whose
 * constructor fills the level controller's songs before the list prepares itself from them. Only
 * the scrolling benchmark gives the list a view and a row template; the others read the results
 * straight from the controller.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/menus/browse/freeplay/song_ui.h"

namespace tapline {
namespace {

constexpr int kSongs = 5000;
constexpr double kFrame = 1.0 / 60.0;

// A level controller over 5,000 songs in 250 mods of 20, with names, singers and creation dates, and a
// song list on them.
struct Catalogue {
  engine::World world;
  LevelController* level = nullptr;
  ListSongController* list = nullptr;

  Catalogue() {
    engine::PlayerPrefs::Use(nullptr);
    level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    // Drops whatever the list holds, so that the catalogue has exactly kSongs songs.
    level->listSong.clear();
    for (int i = 0; i < kSongs; ++i) {
      auto song = std::make_shared<Song>();
      song->id = "mod" + std::to_string(i / 20) + "_" + std::to_string(i);
      // 7919 shares no factor with 5,000, so each number from 0 to 4999 appears once but out of
      // order: songs 0, 1 and 2 get 0, 2919 and 838.
      song->songName = "Song of the night " + std::to_string(i * 7919 % kSongs);
      song->singer = i % 3 == 0 ? "Mira" : i % 3 == 1 ? "Orin" : "Vex";
      song->week = i / 20;
      // Month and day have no leading zeros, and the pair repeats every 84 songs, so many songs
      // share a creation date.
      song->createdDate = "2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28);
      level->listSong.push_back(song);
    }
    list = engine::GameObject::Create("list")->AddComponent<ListSongController>();
    list->PrepareListSong();
  }
};

// The constructor has already prepared the list once, so this times preparing it again.
void BM_PrepareListSong(benchmark::State& state) {
  Catalogue catalogue;
  for (auto _ : state) {
    catalogue.list->PrepareListSong();
    benchmark::DoNotOptimize(catalogue.list->preparedSongs.data());
  }
}
BENCHMARK(BM_PrepareListSong);

// One load of each list kind over the catalogue (the view is not drawn).
void BM_LoadListKind(benchmark::State& state) {
  Catalogue catalogue;
  const int kind = static_cast<int>(state.range(0));
  // Week 100 holds songs 2000 to 2019 and mod120 holds songs 2400 to 2419. The text "night 42"
  // occurs in 111 names, those numbered 42, 420 to 429 and 4200 to 4299.
  catalogue.list->listWeek = 100;
  catalogue.list->listModId = "mod120";
  catalogue.list->searchText = "night 42";
  for (auto _ : state) {
    // Cleared before each load, so that a search does not meet the same query left by the
    // iteration before.
    catalogue.list->lastSearchQuery.clear();
    catalogue.list->loadListSong(kind, "", 0);
    benchmark::DoNotOptimize(catalogue.list->listSongs.data());
  }
  state.SetLabel(std::to_string(catalogue.list->listSongs.size()) + " rows");
}
BENCHMARK(BM_LoadListKind)
    ->Arg(SongListKind::ALL_SONGS)
    ->Arg(SongListKind::FAVOURITE_SONGS)
    ->Arg(SongListKind::SEARCH_SONGS)
    ->Arg(SongListKind::NEWS_SONGS)
    ->Arg(SongListKind::WEEK_SONGS)
    ->Arg(SongListKind::MOD_SONGS);

// A 12-letter search typed key by key: each key searches again, narrowing from the last result.
void BM_SearchTypedKeyByKey(benchmark::State& state) {
  Catalogue catalogue;
  const std::string typed = "of the night";
  for (auto _ : state) {
    catalogue.list->onToggleSearchBySongName();
    // Every prefix, from "o" to the whole phrase, occurs in all 5,000 song names, so the text
    // rules out no name at any key.
    for (size_t keys = 1; keys <= typed.size(); ++keys)
      benchmark::DoNotOptimize(catalogue.list->FindSongs(typed.substr(0, keys)).size());
  }
}
BENCHMARK(BM_SearchTypedKeyByKey);

// One frame of scrolling through all 5,000 rows of 150 units in a 1,000-unit view: the rows that come
// into view take recycled cells and are filled.
void BM_ScrollFrameFillingNewRows(benchmark::State& state) {
  Catalogue catalogue;
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("Canvas", {720, 1280});
  engine::GameObject* view = engine::CreateUiObject("SongList", canvas->GetTransform());
  auto* rect = view->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({700, 1000});
  view->AddComponent<engine::UiImage>();
  view->AddComponent<engine::RectMask2D>();
  auto* scroller = view->AddComponent<engine::RecyclingListView>();
  engine::GameObject* row = engine::CreateUiObject("SongCell", canvas->GetTransform());
  row->GetComponent<engine::RectTransform>()->SetSizeDelta({700, 150});
  auto* cellTemplate = row->AddComponent<SongUI>();
  for (engine::Ref<engine::UiText>* label :
       {&cellTemplate->songNameTxt, &cellTemplate->singerTxt, &cellTemplate->indexTxt})
    *label = engine::CreateUiObject("Label", row->GetTransform())->AddComponent<engine::UiText>();
  // The row serves only as the template for cells, so it is kept inactive itself.
  row->SetActive(false);
  ListSongController* list = catalogue.list;
  list->scroller = scroller;
  list->songTemplate = cellTemplate;
  // Matches the template's height of 150, which the 300 units scrolled per frame also rely on to
  // mean two rows.
  list->elementSize = 150;
  scroller->SetDataSource(list);
  list->loadListSong(SongListKind::ALL_SONGS, "", 0);
  // Takes the first frame after loading untimed, so the loop starts from a list that has already
  // been stepped once.
  catalogue.world.Step(kFrame);
  float position = 0;
  for (auto _ : state) {
    position += 300;  // two rows a frame
    // Jumping back to the top brings in a whole view of rows at once, about seven instead of two,
    // but only once in roughly 2,500 frames.
    if (position > scroller->ScrollSize()) position = 0;
    scroller->SetScrollPosition(position);
    catalogue.world.Step(kFrame);
  }
}
BENCHMARK(BM_ScrollFrameFillingNewRows);

}  // namespace
}  // namespace tapline
