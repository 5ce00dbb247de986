#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_select.h"
#include "game/ui/layout/object_display_controller.h"

namespace tapline {

// The customisation view: a display panel with the slot lists it opens (characters, skins, stages, music).
// `Open` opens the list that the level selection's screen name asks for, the player list by default.
class SelectCharacterViewUI : public engine::Component {
 public:
  static constexpr const char* kScreenCharacter = "Character";
  static constexpr const char* kScreenMap = "Map";
  static constexpr const char* kScreenSong = "Song";
  static constexpr const char* kScreenNote = "Note";
  static constexpr const char* kScreenHealthBar = "HealthBar";
  static constexpr const char* kScreenTouchEffect = "TouchEffect";
  static constexpr const char* kScreenComboText = "ComboText";
  static constexpr const char* kScreenComboTextEachTurn = "ComboTextEachTurn";
  static constexpr const char* kScreenCountDownStartGame = "CountDownStartGame";
  static constexpr const char* kScreenCustomCharacter = "CustomCharacter";

  engine::Ref<ObjectDisplayController> displayPanel;
  engine::Ref<engine::GameObject> container;
  engine::Ref<CharacterResourceCollectionController> listDorvins;
  engine::Ref<CharacterResourceCollectionController> listSelkas;
  // Opened by its own tab (`SelectOP`); the view never opens it.
  engine::Ref<CharacterResourceCollectionController> listOpponents;
  // The character maker's made characters, one a row.
  engine::Ref<CharacterResourceCollectionController> listCustomCharacter;
  engine::Ref<CharacterSelect> listMaps;
  engine::Ref<CharacterSelect> listSongs;
  engine::Ref<CharacterSelect> listNotes;
  engine::Ref<CharacterSelect> listHealthBars;
  engine::Ref<CharacterSelect> listTouchEffect;
  engine::Ref<CharacterSelect> listComboText;
  engine::Ref<CharacterSelect> listComboTextEachTurn;
  engine::Ref<CharacterSelect> countDownStartGame;
  // The screen hidden to open a list over it (free play); closing the view reopens it as a sub-screen, so
  // the scene's sub-screen memory names it again.
  engine::Ref<engine::GameObject> returnScreen;

  static void Describe(engine::TypeBuilder<SelectCharacterViewUI>& type);

  // Opens the list the screen name asks for and clears the name; the screen id is the list's to read.
  void Open();
  // The player list, then the companion in use shown in the companion list's preview.
  void OpenListDorvins();
  void OpenListCustomCharacter();
  void OpenListMaps();
  void OpenListSongs();
  void OpenListNotes();
  void OpenListHealthBars();
  void OpenListTouchEffect();
  void OpenListComboText();
  void OpenListComboTextEachTurn();
  void OpenListCountDownStartGame();
  // Closes the list shown, then the view, and reopens the screen it was opened from.
  void Close();

 private:
  void ShowPanel();
  static void ShowPreviewArea(CharacterSelect& list);
  void OpenList(CharacterSelect* list);
};

}  // namespace tapline
