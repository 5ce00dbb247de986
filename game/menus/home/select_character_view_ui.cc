#include "game/menus/home/select_character_view_ui.h"

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

void SelectCharacterViewUI::Describe(engine::TypeBuilder<SelectCharacterViewUI>& type) {
  type.Field("displayPanel", &SelectCharacterViewUI::displayPanel)
      .Field("container", &SelectCharacterViewUI::container)
      .Field("listMaps", &SelectCharacterViewUI::listMaps)
      .Field("listSongs", &SelectCharacterViewUI::listSongs)
      .Operation("Open", &SelectCharacterViewUI::Open)
      .Operation("OpenListMaps", &SelectCharacterViewUI::OpenListMaps)
      .Operation("OpenListSongs", &SelectCharacterViewUI::OpenListSongs)
      .Operation("Close", &SelectCharacterViewUI::Close);
}

void SelectCharacterViewUI::OnEnable() {
  Open();
}

void SelectCharacterViewUI::Open() {
  const LevelController* level = LevelController::ins.Get();
  const std::string screen = level ? level->screenName : "";
  if (screen == kScreenMap) OpenListMaps();
  if (screen == kScreenSong) OpenListSongs();
}

void SelectCharacterViewUI::OpenListMaps() {
  OpenList(listMaps.Get());
}

void SelectCharacterViewUI::OpenListSongs() {
  OpenList(listSongs.Get());
}

void SelectCharacterViewUI::Close() {
  for (const engine::Ref<CharacterSelect>& entry : {listMaps, listSongs})
    if (CharacterSelect* list = entry.Get(); list && list->GetGameObject()->ActiveSelf()) list->Close();
  GetGameObject()->SetActive(false);
  if (engine::GameObject* screen = std::exchange(returnScreen, {}).Get()) {
    if (SceneController* scene = engine::FindObjectOfType<SceneController>())
      scene->OpenSubScreen(screen->Name());
    screen->SetActive(true);
  }
}

// The lists hide their preview holder whenever they are hidden, so the view shows it again.
void SelectCharacterViewUI::OpenList(CharacterSelect* list) {
  if (ObjectDisplayController* panel = displayPanel.Get()) panel->Show();
  if (engine::GameObject* shown = container.Get()) shown->SetActive(true);
  if (!list) return;
  if (engine::Transform* holder = list->tCharacterShow.Get()) holder->GetGameObject()->SetActive(true);
  list->Open();
}

}  // namespace tapline
