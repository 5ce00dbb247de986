#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/browse/freeplay/list_song_controller.h"

namespace {

// A small catalogue with plain and Vietnamese names, singers and ids.
std::vector<tapline::SongPtr> Catalogue() {
  std::vector<tapline::SongPtr> songs;
  const char* rows[][3] = {{"mira_1", "Dawn Run", "Mira"},     {"orin_2", "Sáo Mây", "Orin"},
                           {"vex_3", "ĐÊM TRĂNG", "Vex"},      {"lumi_4", "Sao Mai", "Lumi"},
                           {"x_5", "Ăn Ở Ướt", "Mira & Orin"}, {"text_6", "", ""}};
  for (const auto& row : rows) {
    auto song = std::make_shared<tapline::Song>();
    song->id = row[0];
    song->songName = row[1];
    song->singer = row[2];
    songs.push_back(song);
  }
  return songs;
}

}  // namespace

// The player's search text: any bytes, typed as up to eight queries (one a line) into the same list, so
// that narrowing from the previous result runs too. Every result is drawn from the prepared songs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  (void)ready;
  engine::World world;
  auto* list = engine::GameObject::Create("list")->AddComponent<tapline::ListSongController>();
  list->preparedSongs = Catalogue();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int query = 0; query < 8 && start <= text.size(); ++query) {
    const size_t end = std::min(text.find('\n', start), text.size());
    for (const tapline::SongPtr& song : list->FindSongs(text.substr(start, end - start)))
      if (std::find(list->preparedSongs.begin(), list->preparedSongs.end(), song) ==
          list->preparedSongs.end())
        __builtin_trap();
    start = end + 1;
  }
  return 0;
}
