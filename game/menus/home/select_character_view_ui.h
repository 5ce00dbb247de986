#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/menus/home/character_select.h"
#include "game/ui/layout/object_display_controller.h"

namespace tapline {

// The customisation view: a display panel with the slot lists it opens (here the stage and music lists).
// Showing the view opens the list that the level selection's screen name asks for.
class SelectCharacterViewUI : public engine::Component {
 public:
  static constexpr const char* kScreenMap = "Map";
  static constexpr const char* kScreenSong = "Song";

  engine::Ref<ObjectDisplayController> displayPanel;
  engine::Ref<engine::GameObject> container;
  engine::Ref<CharacterSelect> listMaps;
  engine::Ref<CharacterSelect> listSongs;
  // The screen hidden to open a list over it (free play); closing the view reopens it as a sub-screen, so
  // the scene's sub-screen memory names it again.
  engine::Ref<engine::GameObject> returnScreen;

  static void Describe(engine::TypeBuilder<SelectCharacterViewUI>& type);

  void OnEnable() override;
  // "Map" opens the stage list, "Song" the music list; another name opens neither.
  void Open();
  void OpenListMaps();
  void OpenListSongs();
  // Closes the list shown, then the view, and reopens the screen it was opened from.
  void Close();

 private:
  void OpenList(CharacterSelect* list);
};

}  // namespace tapline
