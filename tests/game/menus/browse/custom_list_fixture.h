#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/custom/list_song_select_controller.h"
#include "game/menus/browse/custom/map_select.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// The game from Home into the mode select, whose "character" sub-screen (the stage and music lists) the
// tests open on the built-in catalogue.
class CustomListTest : public SceneSwitchTest {
 protected:
  static constexpr const char* kMapKey = "MAP-InUseCharacter";
  static constexpr const char* kSongKey = "SONG-InUseCharacter";

  CustomListTest() {
    engine::PlayerPrefs::DeleteAll();
    FreePlayController::listSelections().clear();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(180, 320);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }

  // The mode select, with the view not yet shown, on the free-play list (every built-in song).
  ModeSelectController* OpenModeSelect() {
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
    LevelController::ins->SetGameMode(GameMode::FreePlay);
    view_ = engine::FindObjectOfType<SelectCharacterViewUI>(true);
    return ModeSelectController::ins.Get();
  }
  // The "character" sub-screen on the list that `screen` ("Map" or "Song") names, its first frames run.
  void OpenView(const std::string& screen) {
    if (!view_) OpenModeSelect();
    LevelController::ins->screenName = screen;
    ModeSelectController::ins->OpenSubScreen("character");
    Step(3);
  }
  // The sub-screen the mode select reopens when the player comes back to it.
  static std::string RememberedSubScreen() {
    return engine::PlayerPrefs::GetString(
        SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix, "");
  }
  MapSelect& Maps() const { return static_cast<MapSelect&>(*view_->listMaps); }
  ListSongSelectController& Songs() const {
    return static_cast<ListSongSelectController&>(*view_->listSongs);
  }

  static std::vector<std::string> ShownIds(const SongSlotSelect& list) {
    std::vector<std::string> ids;
    for (const SongPtr& song : list.shownSongs) ids.push_back(song->id);
    return ids;
  }
  static std::vector<std::string> CatalogueIds() {
    std::vector<std::string> ids;
    for (const SongPtr& song : LevelController::ins->listSong) ids.push_back(song->id);
    return ids;
  }
  // The cell the list view shows for `id`; null when it has none.
  static CharacterSelectCell* CellOf(const SongSlotSelect& list, const std::string& id) {
    for (engine::ListCell* cell : list.scroller->ActiveCells())
      if (auto* entry = dynamic_cast<CharacterSelectCell*>(cell); entry && entry->characterModel == id)
        return entry;
    return nullptr;
  }
  // Shows the row of `id` in the list view.
  void Reveal(const SongSlotSelect& list, const std::string& id) {
    for (size_t i = 0; i < list.shownSongs.size(); ++i)
      if (list.shownSongs[i]->id == id) list.scroller->JumpToDataIndex(static_cast<int>(i));
    Step();
  }
  // Clicks the cell of `id` (scrolled into view) as its button does, and lets the detail run.
  void Click(const SongSlotSelect& list, const std::string& id) {
    if (!CellOf(list, id)) Reveal(list, id);
    CharacterSelectCell* cell = CellOf(list, id);
    ASSERT_NE(cell, nullptr) << id;
    ASSERT_TRUE(
        engine::testing::ScrollIntoView(*world_, *cell->GetGameObject(), *list.scroller->GetGameObject()));
    cell = CellOf(list, id);
    ASSERT_NE(cell, nullptr) << id;
    cell->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Step(2);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
  static std::string ButtonLabel(const engine::Ref<engine::GameObject>& button) {
    return button->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->Text();
  }

  SelectCharacterViewUI* view_ = nullptr;
};

}  // namespace tapline::testing
