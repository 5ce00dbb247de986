#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/profile/select_player_avatar_popup.h"

namespace tapline {
namespace {

// 5,000 avatar records, each of its own song, singer and week.
std::vector<AvatarIconRecord> ManyIcons() {
  std::vector<AvatarIconRecord> icons;
  for (int i = 0; i < 5000; ++i) {
    const std::string n = std::to_string(i);
    icons.push_back({nullptr, "icon-" + n, "Song Title " + n, "Singer " + std::to_string(i % 97), "song_" + n,
                     "week" + std::to_string(i % 12), i % 5 == 0 ? "mod-pack-" + n : ""});
  }
  return icons;
}

// One keystroke of the picker's search: the matching records and their rows of four. Typing "singer 4"
// one letter at a time, so each iteration is one of the eight searches.
void BM_AvatarSearchPerKeystroke(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  const std::vector<AvatarIconRecord> icons = ManyIcons();
  const std::string typed = "singer 4";
  size_t letters = 0;
  for (auto _ : state) {
    letters = letters % typed.size() + 1;
    benchmark::DoNotOptimize(SelectPlayerAvatarPopup::MakeRows(
        SelectPlayerAvatarPopup::Matching(icons, typed.substr(0, letters))));
  }
}
BENCHMARK(BM_AvatarSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// One counted play on a stored table of 2,000 songs: the file read, the count and the file written.
void BM_CountPlayOn2000Songs(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "tapline-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  engine::DataFolder::SetRoot(folder);
  ListPlayerPPData table;
  for (int i = 0; i < 2000; ++i) table.listPlayerPP.push_back({"song_" + std::to_string(i), 1 + i % 7});
  PlayerInfoController::SetListTimePlaySongData(table);
  int song = 0;
  for (auto _ : state) PlayerInfoController::CountTimePlaySong("song_" + std::to_string(song++ % 2000));
  engine::DataFolder::SetRoot({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CountPlayOn2000Songs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
