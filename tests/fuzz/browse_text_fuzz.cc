#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/text_case.h"
#include "engine/ui/input_field.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/custom/map_select.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/notes/color_picker.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/browse/weeks/mod_list_ui.h"

namespace {

// Four weeks of two mods, with plain and Vietnamese names, singers, ids and mod names; the first two songs
// share a week.
std::vector<tapline::SongPtr> Catalogue() {
  const char* rows[][5] = {{"mira_1", "Dawn Run", "Mira", "neon", "Neon Nights"},
                           {"mira_2", "Sáo Mây", "Mira", "neon", "Neon Nights"},
                           {"orin_1", "ĐÊM TRĂNG", "Orin", "tide", ""},
                           {"lumi_1", "Sao Mai", "Lumi", "tide", ""},
                           {"vex_1", "Ăn Ở Ướt", "Mira & Orin", "", "Ăn Ở Ướt"},
                           {"text_6", "", "", "", ""}};
  std::vector<tapline::SongPtr> songs;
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
    songs.push_back(song);
  }
  return songs;
}

// The screens that take the player's text, over one catalogue for the whole run.
struct Screens {
  engine::World world;
  std::vector<tapline::SongPtr> songs = Catalogue();
  tapline::ModListUI* mods = nullptr;
  engine::InputField* weekSearch = nullptr;
  engine::InputField* timeField = nullptr;
  tapline::MapSelect* maps = nullptr;

  Screens() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    auto* level = engine::GameObject::Create("level")->AddComponent<tapline::LevelController>();
    level->listSong = songs;
    engine::GameObject* object = engine::GameObject::Create("mods");
    mods = object->AddComponent<tapline::ModListUI>();
    weekSearch = object->AddComponent<engine::InputField>();
    mods->searchInputField = weekSearch;
    timeField = engine::GameObject::Create("time")->AddComponent<engine::InputField>();
    timeField->SetContentType(engine::ContentType::IntegerNumber);
    timeField->SetCharacterLimit(tapline::SongOptionPopup::kTimeFieldLength);
    maps = engine::GameObject::Create("maps")->AddComponent<tapline::MapSelect>();
    maps->selectId = tapline::CharacterSelect::CHARACTER_SELECT_ID_MAP;
    maps->Start();  // the entries: the default map, then every song
  }
};

// The free-play search: every result is drawn from the prepared songs.
void CheckSongSearch(tapline::ListSongController& list, const std::string& text) {
  for (const tapline::SongPtr& song : list.FindSongs(text))
    if (std::find(list.preparedSongs.begin(), list.preparedSongs.end(), song) == list.preparedSongs.end())
      __builtin_trap();
}

// The mod list's search: rows come one per week, in week order, and only from the song list.
void CheckWeekSearch(Screens& screens, const std::string& text) {
  screens.weekSearch->SetTextWithoutNotify(text);
  screens.mods->OnSearchValueChanged();
  std::set<std::string> weeks;
  int lastWeek = -1;
  for (const tapline::WeekInfo& row : screens.mods->listWeekInfo) {
    if (!weeks.insert(row.weekId).second || row.week < lastWeek || row.week > 4) __builtin_trap();
    lastWeek = row.week;
  }
}

// The stage list's search: exactly the matching entries, in the order of the entry list.
void CheckMapSearch(tapline::MapSelect& maps, const std::string& text) {
  maps.OnSearchValueChanged(text);
  const std::string query = engine::TextCase::ToLower(text);
  size_t shown = 0;
  for (const tapline::SongPtr& entry : maps.allSongs) {
    const bool matches = tapline::SongSlotSelect::MatchesSearch(*entry, query);
    const bool listed = shown < maps.shownSongs.size() && maps.shownSongs[shown] == entry;
    if (matches != listed) __builtin_trap();
    shown += listed;
  }
  if (shown != maps.shownSongs.size()) __builtin_trap();
}

// A time field of the song option popup: what the field lets in, then how it is read.
void CheckTimeField(engine::InputField& field, const std::string& text) {
  using Popup = tapline::SongOptionPopup;
  field.SetText(text);
  if (field.Text().size() > static_cast<size_t>(Popup::kTimeFieldLength)) __builtin_trap();
  for (const std::string& typed : {text, field.Text()}) {
    const int seconds = Popup::TimeFieldSeconds(typed);
    if (seconds < 0 || seconds > Popup::kMaxTimeSeconds) __builtin_trap();
    if (!Popup::IsTimeFieldSet(typed) && seconds != 0) __builtin_trap();
  }
}

// A colour component as the editor's field reads it: 0 to 255, or nothing for text that is no number.
void CheckColourField(const std::string& text) {
  const std::optional<int> component = tapline::ColorPicker::ParseComponent(text);
  if (component && (*component < 0 || *component > 255)) __builtin_trap();
}

}  // namespace

// The player's text in the browsing menus: any bytes, invalid UTF-8 included, typed as up to eight entries
// (one a line) into the free-play search, the mod list's search, the stage list's search (each from an empty
// search, so that narrowing from the previous entry runs too), a time field of the song option popup and a
// number field of the colour editor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Screens screens;
  auto* list = engine::GameObject::Create("list")->AddComponent<tapline::ListSongController>();
  list->preparedSongs = screens.songs;
  screens.mods->lastSearchKey.clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int entry = 0; entry < 8 && start <= text.size(); ++entry) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    CheckSongSearch(*list, line);
    CheckWeekSearch(screens, line);
    CheckMapSearch(*screens.maps, line);
    CheckTimeField(*screens.timeField, line);
    CheckColourField(line);
    start = end + 1;
  }
  engine::DestroyImmediate(list->GetGameObject());
  return 0;
}
