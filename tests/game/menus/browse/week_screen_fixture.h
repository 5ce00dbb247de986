#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/story_mode_content.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/weeks/week_progression_item.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// One week of a fixture catalogue: its id, mod and the names of its songs.
struct FixtureWeek {
  std::string weekId;
  std::string modId;
  std::vector<std::string> songNames;
};

// The catalogue's songs, week after week; each song's singer names its week ("Singer " + week id).
inline std::vector<Song> WeekSongs(const std::vector<FixtureWeek>& weeks) {
  std::vector<Song> songs;
  for (const FixtureWeek& week : weeks)
    for (const std::string& name : week.songNames) {
      Song song = FixtureSong(week.weekId + "_" + name, week.weekId);
      song.modId = week.modId;
      song.modName = "Mod " + week.modId;
      song.songName = name;
      songs.push_back(std::move(song));
    }
  return songs;
}

// `count` weeks "w0".."w{count-1}", each the only week of its mod "m0".., of one song.
inline std::vector<FixtureWeek> SingleWeekMods(int count) {
  std::vector<FixtureWeek> weeks;
  for (int i = 0; i < count; ++i)
    weeks.push_back({"w" + std::to_string(i), "m" + std::to_string(i), {"Song" + std::to_string(i)}});
  return weeks;
}

// The game's content, a level controller on a fixture catalogue in story mode, and the story screen (week
// select and mod list) composed as the mode select composes it, on a 9:16 screen. Downloads go to a data
// folder of the test's own.
class WeekScreenTest : public SceneSwitchTest {
 protected:
  WeekScreenTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::DataFolder::SetRoot(folder_.Path());
    engine::Screen::SetResolution(360, 640);
  }
  ~WeekScreenTest() override {
    world_.reset();
    engine::DataFolder::SetRoot({});
    PlayerDataStore::IsDebugMode = false;
  }

  LevelController* UseWeeks(const std::vector<FixtureWeek>& weeks) {
    catalogue_ = std::make_unique<SongData>();
    catalogue_->listSong = SongList(WeekSongs(weeks));
    catalogue_->weeksRelationships = relationships_;
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    level_->PrepareListSong(engine::Ref<SongData>(catalogue_.get()));
    level_->SetGameMode(GameMode::StoryMode);
    return level_;
  }
  // The story screen shown; the frames its start needs have run.
  void OpenStory() {
    canvas_ = MakeScreenCanvas("Canvas", 0);
    story_ = ComposeStoryMode(canvas_->GetTransform(), nullptr);
    story_->SetActive(true);
    weeks_ = story_->GetComponent<WeekSelect>();
    mods_ = story_->GetComponentInChildren<ModListUI>(true);
    Step(2);
  }

  std::vector<int> RowWeeks() const {
    std::vector<int> weeks;
    for (const WeekInfo& row : mods_->listWeekInfo) weeks.push_back(row.week);
    return weeks;
  }
  std::string Title() const { return weeks_->currentWeek->Text(); }
  // The texts of the toasts on screen, oldest first.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    if (ToastManager* toasts = ToastManager::Instance())
      for (const engine::Ref<engine::GameObject>& view : toasts->Pool().InUseList())
        if (view && view->ActiveSelf())
          texts.push_back(view->GetComponentInChildren<engine::UiText>()->Text());
    return texts;
  }
  // The common dialog's message while it shows; empty otherwise.
  static std::string PopupMessage() {
    CommonPopup* popup = CommonPopup::ins();
    return popup && popup->container->ActiveInHierarchy() ? popup->messageText->Text() : "";
  }
  WeekProgressionItem* CellOfRow(int row) const {
    return static_cast<WeekProgressionItem*>(mods_->scroller->CellAtDataIndex(row));
  }

  engine::testing::TempFolder folder_;
  std::vector<WeekRelationship> relationships_;
  std::unique_ptr<SongData> catalogue_;
  LevelController* level_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::GameObject* story_ = nullptr;
  WeekSelect* weeks_ = nullptr;
  ModListUI* mods_ = nullptr;
};

}  // namespace tapline::testing
