/*
 * Opens one of several cosmetic lists inside a shared panel and closes them all together. Open
 * picks the list from the screen name left in the level controller, and the single openers can
 * also be called directly. Nearly all of them go through OpenList, which shows the panel, then the
 * list's preview holder, then the list itself; the player list has its own sequence. Close shuts
 * the active lists, hides the view and, if a return screen was set, brings that back.
 */
#include "game/menus/home/select_character_view_ui.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

void SelectCharacterViewUI::Describe(engine::TypeBuilder<SelectCharacterViewUI>& type) {
  type.Field("displayPanel", &SelectCharacterViewUI::displayPanel)
      .Field("container", &SelectCharacterViewUI::container)
      .Field("listDorvins", &SelectCharacterViewUI::listDorvins)
      .Field("listSelkas", &SelectCharacterViewUI::listSelkas)
      .Field("listOpponents", &SelectCharacterViewUI::listOpponents)
      .Field("listCustomCharacter", &SelectCharacterViewUI::listCustomCharacter)
      .Field("listMaps", &SelectCharacterViewUI::listMaps)
      .Field("listSongs", &SelectCharacterViewUI::listSongs)
      .Field("listNotes", &SelectCharacterViewUI::listNotes)
      .Field("listHealthBars", &SelectCharacterViewUI::listHealthBars)
      .Field("listTouchEffect", &SelectCharacterViewUI::listTouchEffect)
      .Field("listComboText", &SelectCharacterViewUI::listComboText)
      .Field("listComboTextEachTurn", &SelectCharacterViewUI::listComboTextEachTurn)
      .Field("countDownStartGame", &SelectCharacterViewUI::countDownStartGame)
      .Operation("Open", &SelectCharacterViewUI::Open)
      .Operation("OpenListDorvins", &SelectCharacterViewUI::OpenListDorvins)
      .Operation("OpenListCustomCharacter", &SelectCharacterViewUI::OpenListCustomCharacter)
      .Operation("OpenListMaps", &SelectCharacterViewUI::OpenListMaps)
      .Operation("OpenListSongs", &SelectCharacterViewUI::OpenListSongs)
      .Operation("OpenListNotes", &SelectCharacterViewUI::OpenListNotes)
      .Operation("OpenListHealthBars", &SelectCharacterViewUI::OpenListHealthBars)
      .Operation("OpenListTouchEffect", &SelectCharacterViewUI::OpenListTouchEffect)
      .Operation("OpenListComboText", &SelectCharacterViewUI::OpenListComboText)
      .Operation("OpenListComboTextEachTurn", &SelectCharacterViewUI::OpenListComboTextEachTurn)
      .Operation("OpenListCountDownStartGame", &SelectCharacterViewUI::OpenListCountDownStartGame)
      .Operation("Close", &SelectCharacterViewUI::Close);
}

void SelectCharacterViewUI::Open() {
  LevelController* level = LevelController::ins.Get();
  // Taken as a copy, since the name in the level controller is cleared at the end.
  const std::string screen = level ? level->screenName : "";
  engine::Log::Info("SelectCharacterViewUI Open " + screen);
  using Opener = void (SelectCharacterViewUI::*)();
  // Ties each screen name to the member function that opens its list. A new list needs a row here
  // to be reachable by name.
  static constexpr std::pair<const char*, Opener> kOpeners[] = {
      {kScreenCharacter, &SelectCharacterViewUI::OpenListDorvins},
      {kScreenNote, &SelectCharacterViewUI::OpenListNotes},
      {kScreenMap, &SelectCharacterViewUI::OpenListMaps},
      {kScreenSong, &SelectCharacterViewUI::OpenListSongs},
      {kScreenHealthBar, &SelectCharacterViewUI::OpenListHealthBars},
      {kScreenTouchEffect, &SelectCharacterViewUI::OpenListTouchEffect},
      {kScreenComboText, &SelectCharacterViewUI::OpenListComboText},
      {kScreenComboTextEachTurn, &SelectCharacterViewUI::OpenListComboTextEachTurn},
      {kScreenCountDownStartGame, &SelectCharacterViewUI::OpenListCountDownStartGame},
      {kScreenCustomCharacter, &SelectCharacterViewUI::OpenListCustomCharacter},
  };
  // The fallback: an empty name, an unknown one or a missing level controller leads to the player
  // list. A name equal to `kScreenMap`, for example, replaces it with OpenListMaps.
  Opener open = &SelectCharacterViewUI::OpenListDorvins;
  for (const auto& [name, opener] : kOpeners)
    if (screen == name) {
      open = opener;
      break;
    }
  (this->*open)();
  // The request counts for one opening: unless a new name is set, the next Open shows the player
  // list. Clearing it after the opener has run lets code called from there still read the name.
  if (level) level->screenName.clear();
}

// Unlike the other openers this one deals with two lists and calls SelectDV on the first instead
// of Open. The companion list is then given the character currently held by the cosmetics cache.
void SelectCharacterViewUI::OpenListDorvins() {
  ShowPanel();
  CharacterResourceCollectionController* players = listDorvins.Get();
  // Without the player list the companion list is not set up either; the panel is already showing
  // by then.
  if (!players) return;
  ShowPreviewArea(*players);
  players->SelectDV();
  if (CharacterResourceCollectionController* companions = listSelkas.Get())
    companions->SetCharacter(CustomObjectCacheManager::Instance()->selka.Get());
}

// This opener and those below it, down to OpenListCountDownStartGame, differ only in the list they
// pass. An unassigned list is allowed: OpenList then shows the panel with no list opened.
void SelectCharacterViewUI::OpenListCustomCharacter() {
  OpenList(listCustomCharacter.Get());
}

void SelectCharacterViewUI::OpenListMaps() {
  OpenList(listMaps.Get());
}

void SelectCharacterViewUI::OpenListSongs() {
  OpenList(listSongs.Get());
}

void SelectCharacterViewUI::OpenListNotes() {
  OpenList(listNotes.Get());
}

void SelectCharacterViewUI::OpenListHealthBars() {
  OpenList(listHealthBars.Get());
}

void SelectCharacterViewUI::OpenListTouchEffect() {
  OpenList(listTouchEffect.Get());
}

void SelectCharacterViewUI::OpenListComboText() {
  OpenList(listComboText.Get());
}

void SelectCharacterViewUI::OpenListComboTextEachTurn() {
  OpenList(listComboTextEachTurn.Get());
}

void SelectCharacterViewUI::OpenListCountDownStartGame() {
  OpenList(countDownStartGame.Get());
}

void SelectCharacterViewUI::Close() {
  // Gathered through the common base class so that one loop can close them. It also names
  // `listOpponents`, which none of the openers here shows. A list left out of this array would not
  // be closed with the view.
  const engine::Ref<CharacterSelect> lists[] = {listDorvins,
                                                listSelkas,
                                                listOpponents,
                                                listCustomCharacter,
                                                listMaps,
                                                listSongs,
                                                listNotes,
                                                listHealthBars,
                                                listTouchEffect,
                                                listComboText,
                                                listComboTextEachTurn,
                                                countDownStartGame};
  // Lists that are not active themselves are skipped, so Close is not called on one that was never
  // opened.
  for (const engine::Ref<CharacterSelect>& entry : lists)
    if (CharacterSelect* list = entry.Get(); list && list->GetGameObject()->ActiveSelf()) list->Close();
  GetGameObject()->SetActive(false);
  // Emptied as it is read, so the return happens once; a later Close with no new return screen
  // just hides the view.
  if (engine::GameObject* screen = std::exchange(returnScreen, {}).Get()) {
    // The object's name doubles as the sub-screen name, so renaming the object changes what is
    // requested here.
    if (SceneController* scene = engine::FindObjectOfType<SceneController>())
      scene->OpenSubScreen(screen->Name());
    // Activated in any case, so the screen comes back even when no scene controller is found.
    screen->SetActive(true);
  }
}

void SelectCharacterViewUI::ShowPanel() {
  // The panel and the container are independent: either may be unassigned and the other is still
  // shown.
  if (ObjectDisplayController* panel = displayPanel.Get()) panel->Show();
  if (engine::GameObject* shown = container.Get()) shown->SetActive(true);
}

// The lists hide their preview holder whenever they are hidden, so the view shows it again.
void SelectCharacterViewUI::ShowPreviewArea(CharacterSelect& list) {
  if (engine::Transform* holder = list.tCharacterShow.Get()) holder->GetGameObject()->SetActive(true);
}

void SelectCharacterViewUI::OpenList(CharacterSelect* list) {
  ShowPanel();
  // Checked after ShowPanel, so a missing list still leaves the panel visible.
  if (!list) return;
  // Done before Open, so the holder is already active when the list starts to fill its preview.
  ShowPreviewArea(*list);
  list->Open();
}

}  // namespace tapline
