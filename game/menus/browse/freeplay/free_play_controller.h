#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_mode.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class FreePlayTabHeaderControllerNew;
class ListSongController;
class SongUI;

// The song-cell templates of one game mode; an empty one leaves the list's template as it is.
struct FreePlaySetting {
  GameMode gameMode = GameMode::FreePlay;
  engine::Ref<SongUI> songTemplate;
  engine::Ref<SongUI> songTemplateNew;
  engine::Ref<SongUI> songTemplateLock;
  engine::Ref<SongUI> textNoticeSongTemplate;
  engine::Ref<SongUI> songAdsTemplate;
  engine::Ref<SongUI> songWithButtonPlayFullTemplate;
  // The screen's heading in this mode; empty keeps the screen's own.
  std::string title;
  // Parts of the screen this mode has no use for: hidden while it shows, shown again in the others.
  std::vector<engine::Ref<engine::GameObject>> hiddenParts;

  static void Describe(engine::RecordBuilder<FreePlaySetting>& r);
};

// The list last selected in one game mode, kept for the life of the process.
struct FreePlayListSelection {
  int tab = 1;
  std::string id;
  GameMode gameMode = GameMode::FreePlay;
  // The first visible row + 1 when the screen was hidden; 0 for none.
  int scrollIndex = 0;
};

// The free-play screen, a sub-screen of the mode select that serves every free-play mode: the tab strip
// over the song list. Each showing gives the list the mode's cell templates, rebuilds the strip and opens
// one list: a search asked for by another screen, an advertised mod, or the mode's remembered list at its
// remembered row.
class FreePlayController : public SceneController {
 public:
  engine::Ref<ListSongController> listSongController;
  std::vector<FreePlaySetting> freePlaySettings;
  GameMode gameMode = GameMode::FreePlay;
  bool scrolledToTop = false;
  engine::Ref<FreePlayTabHeaderControllerNew> tabHeaderController;
  // The heading, and its text in the modes whose setting names none.
  engine::Ref<engine::UiText> txtTitle;
  std::string title;

  static constexpr const char* kSearchPrefix = "search_";

  static void Describe(engine::TypeBuilder<FreePlayController>& type);
  // The selections of every mode; they live as long as the process.
  static std::vector<FreePlayListSelection>& listSelections();

  void OnEnable() override;
  // Once, after the first showing: the event id is emptied and the loading overlays end.
  void Start() override;
  void OnDisable() override;

  void OpenSubScreen(const std::string& subSceneName) override;
  engine::Routine SearchSong(std::string searchKey);
  // Loads the list of `tab` and `id`; the current list again scrolls it to the top, then the bottom, and so
  // on.
  void SelectListSong(int tab, bool force, const std::string& id, int scrollIndex);
  engine::Routine SelectListSongCor(int tab, bool force, std::string id, int scrollIndex);
  // Forgets the remembered sub-screen and loads the mode select.
  void OnBackButtonClick();

  // The record of the screen's mode, made (all songs, no row) on first use.
  FreePlayListSelection& GetListSelection();

 private:
  void ApplySetting(GameMode mode);
};

}  // namespace tapline
