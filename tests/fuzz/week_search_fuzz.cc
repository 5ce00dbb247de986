#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/weeks/mod_list_ui.h"

namespace {

// Three weeks of two mods, with plain and accented names, singers, ids and mod names.
void FillCatalogue(tapline::LevelController& level) {
  const char* rows[][5] = {{"mira_1", "Dawn Run", "Mira", "neon", "Neon Nights"},
                           {"mira_2", "Sáo Mây", "Mira", "neon", "Neon Nights"},
                           {"orin_1", "ĐÊM TRĂNG", "Orin", "tide", ""},
                           {"vex_1", "", "", "", "Ăn Ở Ướt"}};
  int week = 0;
  for (const auto& row : rows) {
    auto song = std::make_shared<tapline::Song>();
    song->id = row[0];
    song->songName = row[1];
    song->singer = row[2];
    song->modId = row[3];
    song->modName = row[4];
    song->week = week;
    song->weekId = "w" + std::to_string(week);
    week += song->id != "mira_1";
    level.listSong.push_back(song);
  }
}

// One list over the catalogue for the whole run; each input starts from an empty search.
struct SearchList {
  engine::World world;
  tapline::ModListUI* mods = nullptr;
  engine::InputField* field = nullptr;

  SearchList() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    auto* level = engine::GameObject::Create("level")->AddComponent<tapline::LevelController>();
    level->listSong.clear();
    FillCatalogue(*level);
    engine::GameObject* object = engine::GameObject::Create("mods");
    mods = object->AddComponent<tapline::ModListUI>();
    field = object->AddComponent<engine::InputField>();
    mods->searchInputField = field;
  }
};

}  // namespace

// The player's text in the mod list's search: any bytes, typed as up to eight texts (one a line) into the
// same field. Rows come one per week, in week order, and only from the song list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SearchList list;
  tapline::ModListUI* mods = list.mods;
  engine::InputField* field = list.field;
  mods->lastSearchKey.clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int query = 0; query < 8 && start <= text.size(); ++query) {
    const size_t end = std::min(text.find('\n', start), text.size());
    field->SetTextWithoutNotify(text.substr(start, end - start));
    mods->OnSearchValueChanged();
    std::set<std::string> weeks;
    int lastWeek = -1;
    for (const tapline::WeekInfo& row : mods->listWeekInfo) {
      if (!weeks.insert(row.weekId).second || row.week < lastWeek || row.week > 3) __builtin_trap();
      lastWeek = row.week;
    }
    start = end + 1;
  }
  return 0;
}
