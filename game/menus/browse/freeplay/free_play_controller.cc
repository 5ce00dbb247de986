/*
 * Shows the free-play screen for whichever mode LevelController names and decides which song list
 * it opens. OnEnable takes the mode, applies that mode's setting and calls OpenSubScreen, which
 * starts a search or a list load in a coroutine. The list coroutine ends in SelectListSong, which
 * records the tab and id and passes them to the song list and the tab strip. The records are
 * looked up by gameMode, so that field must be set before any of them is read. OnDisable adds the
 * row to return to.
 */
#include "game/menus/browse/freeplay/free_play_controller.h"

#include <string>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/wait.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/mode_sub_screen.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void FreePlaySetting::Describe(engine::RecordBuilder<FreePlaySetting>& r) {
  r.Field("gameMode", &FreePlaySetting::gameMode)
      .Field("songTemplate", &FreePlaySetting::songTemplate)
      .Field("songTemplateNew", &FreePlaySetting::songTemplateNew)
      .Field("songTemplateLock", &FreePlaySetting::songTemplateLock)
      .Field("textNoticeSongTemplate", &FreePlaySetting::textNoticeSongTemplate)
      .Field("songAdsTemplate", &FreePlaySetting::songAdsTemplate)
      .Field("songWithButtonPlayFullTemplate", &FreePlaySetting::songWithButtonPlayFullTemplate)
      .Field("title", &FreePlaySetting::title)
      .Field("hiddenParts", &FreePlaySetting::hiddenParts);
}

void FreePlayController::Describe(engine::TypeBuilder<FreePlayController>& type) {
  type.Inherit<SceneController>()
      .Field("listSongController", &FreePlayController::listSongController)
      .Field("freePlaySettings", &FreePlayController::freePlaySettings)
      .Field("gameMode", &FreePlayController::gameMode)
      .Field("tabHeaderController", &FreePlayController::tabHeaderController)
      .Field("txtTitle", &FreePlayController::txtTitle)
      .Field("title", &FreePlayController::title)
      .Operation("OnBackButtonClick", &FreePlayController::OnBackButtonClick);
}

// A function-local static, made on first use and shared by all instances of the screen, so a
// selection outlives the screen that recorded it.
std::vector<FreePlayListSelection>& FreePlayController::listSelections() {
  static std::vector<FreePlayListSelection> selections;
  return selections;
}

// The result refers into the vector, and the emplace_back below can move the records. Fetch it
// again rather than hold it across a call that may add another mode.
FreePlayListSelection& FreePlayController::GetListSelection() {
  std::vector<FreePlayListSelection>& selections = listSelections();
  for (FreePlayListSelection& selection : selections)
    if (selection.gameMode == gameMode) return selection;
  FreePlayListSelection& added = selections.emplace_back();
  added.gameMode = gameMode;
  return added;
}

void FreePlayController::ApplySetting(GameMode mode) {
  const FreePlaySetting* chosen = nullptr;
  // The whole list is searched for the exact mode before FreePlay is tried, so a FreePlay entry
  // placed first does not win over a later exact match. Among entries of the same mode the first
  // one counts.
  for (GameMode wanted : {mode, GameMode::FreePlay}) {
    for (const FreePlaySetting& setting : freePlaySettings)
      if (setting.gameMode == wanted) {
        chosen = &setting;
        break;
      }
    if (chosen) break;
  }
  // With neither entry present, the heading, the parts and the templates all stay as they were.
  if (!chosen) return;
  // The parts of all settings are shown before the chosen one's are hidden. In the opposite order,
  // a part listed both by the chosen setting and by another would end up visible.
  for (const FreePlaySetting& setting : freePlaySettings)
    for (const engine::Ref<engine::GameObject>& part : setting.hiddenParts)
      if (engine::GameObject* shown = part.Get()) shown->SetActive(true);
  for (const engine::Ref<engine::GameObject>& part : chosen->hiddenParts)
    if (engine::GameObject* hidden = part.Get()) hidden->SetActive(false);
  if (engine::UiText* heading = txtTitle.Get()) {
    // One heading for several modes: it shows each in the current language and follows later sweeps.
    const std::string& shown = chosen->title.empty() ? title : chosen->title;
    heading->SetText(TranslatedToast::Translate(shown));
    if (const TextTranslator* translator = TextTranslator::Instance())
      heading->SetFont(translator->GetFontByCurrentLanguage(heading->Font()));
    // The follower gets the untranslated text, not the string given to SetText, so a later
    // translation starts from the source again.
    if (auto* follower = heading->GetComponent<InScriptTextTranslatorUI>()) follower->SetOriginText(shown);
  }
  ListSongController* list = listSongController.Get();
  if (!list) return;
  using SettingField = engine::Ref<SongUI> FreePlaySetting::*;
  using ListField = engine::Ref<SongUI> ListSongController::*;
  // Pairs a setting's template with the list field it replaces. A template added to both types
  // also needs a row here to reach the list.
  static constexpr std::pair<SettingField, ListField> kTemplates[] = {
      {&FreePlaySetting::songTemplate, &ListSongController::songTemplate},
      {&FreePlaySetting::songTemplateNew, &ListSongController::songTemplateNew},
      {&FreePlaySetting::songTemplateLock, &ListSongController::songTemplateLock},
      {&FreePlaySetting::textNoticeSongTemplate, &ListSongController::textNoticeSongTemplate},
      {&FreePlaySetting::songAdsTemplate, &ListSongController::songAdsTemplate},
      {&FreePlaySetting::songWithButtonPlayFullTemplate, &ListSongController::songWithButtonPlayFullTemplate},
  };
  for (const auto& [from, to] : kTemplates)
    if (chosen->*from) list->*to = chosen->*from;
}

void FreePlayController::OnEnable() {
  LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : gameMode;
  // Kept before gameMode is overwritten; the comparison below needs it to tell that the mode
  // changed.
  const GameMode previous = gameMode;
  gameMode = mode;
  ListSongController* list = listSongController.Get();
  if (list) list->gameMode = mode;
  ApplySetting(mode);
  // A big catalogue's lists come on a later frame: the list is reset once they are in.
  if (mode != previous && level && list)
    level->PrepareListSong(level->songData, [shown = engine::Ref<ListSongController>(list)] {
      // The callback may run after this method has returned, so it carries a Ref and resolves it
      // again; if the list is gone, the reset is skipped.
      if (ListSongController* songs = shown.Get()) songs->ResetData();
    });
  // This only starts a coroutine that waits first, so SelectListSong runs after the strip below
  // has been found and filled.
  OpenSubScreen("");
  if (!tabHeaderController) {
    tabHeaderController = GetGameObject()->GetComponentInChildren<FreePlayTabHeaderControllerNew>(true);
    // Only a strip found by this lookup is given its screen here; one already set in the field
    // keeps its own freePlayController.
    if (FreePlayTabHeaderControllerNew* strip = tabHeaderController.Get()) strip->freePlayController = this;
  }
  if (FreePlayTabHeaderControllerNew* strip = tabHeaderController.Get()) {
    // The strip is first built on the remembered selection. If OpenSubScreen chose an advertised
    // mod instead, SelectListSong moves the mark later through SetTabEnable.
    const FreePlayListSelection& selection = GetListSelection();
    strip->LoadListTabHeader(selection.tab, selection.id);
  }
}

void FreePlayController::Start() {
  if (LevelController* level = LevelController::ins.Get()) level->eventId.clear();
  SceneLoading::EndIfShowing();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
}

// Row 0 is stored as 1, because 0 stands for no row; a first visible row of 7 is stored as 8.
// Without a list or a view the earlier value stays.
void FreePlayController::OnDisable() {
  const ListSongController* list = listSongController.Get();
  const engine::RecyclingListView* view = list ? list->scroller.Get() : nullptr;
  if (view) GetListSelection().scrollIndex = view->StartDataIndex() + 1;
}

void FreePlayController::OpenSubScreen(const std::string& subSceneName) {
  SceneController::OpenSubScreen(subSceneName);
  // The choice below rests on what CurrentSubScene reports after the base call, not on the
  // argument.
  const std::string& opened = CurrentSubScene();
  if (opened.starts_with(kSearchPrefix)) {
    // For "search_abc" the 7 characters of the prefix are cut and "abc" is searched. The substr
    // copy is made before OnCloseSubScreen, so the key does not depend on the reference `opened`
    // afterwards.
    StartCoroutine(SearchSong(opened.substr(std::char_traits<char>::length(kSearchPrefix))));
    OnCloseSubScreen();
    return;
  }
  LevelController* level = LevelController::ins.Get();
  if (level && level->currentWeek >= 1) {
    const std::string& asked = level->screenName;
    bool advertised = false;
    for (ModeSubScreen screen : {ModeSubScreen::FreePlay, ModeSubScreen::FreePlayLandscape,
                                 ModeSubScreen::PracticeFreePlay, ModeSubScreen::TwoMarlix})
      advertised = advertised || asked == engine::EnumToName(screen);
    if (advertised) {
      // Lists are opened by mod, not by week number, so the week's first song supplies the id. A
      // week without songs opens the list of all songs instead.
      const std::vector<SongPtr> week = level->GetWeekSong(level->currentWeek);
      if (week.empty())
        StartCoroutine(SelectListSongCor(SongListKind::ALL_SONGS, true, "", 0));
      else
        StartCoroutine(SelectListSongCor(SongListKind::MOD_SONGS, true, week.front()->ModOrWeekId(), 0));
      // Emptied so that the next showing returns to the remembered list rather than to the
      // advertised mod. `asked` refers to this same string and has been read by now.
      level->screenName.clear();
      return;
    }
  }
  const FreePlayListSelection& selection = GetListSelection();
  // The load is forced because the tab and id equal the recorded ones; unforced, SelectListSong
  // would take this for a repeated click and only scroll.
  StartCoroutine(SelectListSongCor(selection.tab, true, selection.id, selection.scrollIndex));
}

// The key is taken by value because the coroutine outlives the caller's string once it has
// yielded.
engine::Routine FreePlayController::SearchSong(std::string searchKey) {
  co_yield engine::Wait::FixedStep();
  if (ListSongController* list = listSongController.Get()) list->OnSearchSong(searchKey);
}

void FreePlayController::SelectListSong(int tab, bool force, const std::string& id, int scrollIndex) {
  FreePlayListSelection& selection = GetListSelection();
  ListSongController* list = listSongController.Get();
  // A change of tab or id, or `force`, loads the list; otherwise the call is a repeat and only
  // scrolls. The row is not recorded here but in OnDisable.
  if (tab != selection.tab || id != selection.id || force) {
    selection.id = id;
    selection.tab = tab;
    // Cleared with each load, so the first repeated click goes to the top and the second to the
    // bottom.
    scrolledToTop = false;
    if (list) list->loadListSong(tab, id, scrollIndex);
    if (FreePlayTabHeaderControllerNew* strip = tabHeaderController.Get()) strip->SetTabEnable(tab, id);
    return;
  }
  if (!list) return;
  if (scrolledToTop)
    list->ScrollToBottom();
  else
    list->ScrollToTop();
  scrolledToTop = !scrolledToTop;
}

// `id` is a copy for the same reason as in SearchSong: a reference could dangle by the end of the
// frame.
engine::Routine FreePlayController::SelectListSongCor(int tab, bool force, std::string id, int scrollIndex) {
  co_yield engine::Wait::EndOfFrame();
  SelectListSong(tab, force, id, scrollIndex);
}

void FreePlayController::OnBackButtonClick() {
  // Back is back: the mode select opens on its main view, not on this screen again.
  OnCloseSubScreen();
  LoadScene(SceneController::SCENE_MODE_SELECT());
}

}  // namespace tapline
