/*
 * Fills a tab cell from the record it shares with the strip and passes the player's input on.
 * SetInfo stores the strip and the record; a click then goes to that strip, while typed text goes
 * through strip and screen to the song list.
 */
#include "game/menus/browse/freeplay/free_play_tab_header_new.h"

#include <utility>

#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/ui/layout/image_util.h"

namespace tapline {

void FreePlayTabHeaderNew::Describe(engine::TypeBuilder<FreePlayTabHeaderNew>& type) {
  type.Field("listObjectsEnable", &FreePlayTabHeaderNew::listObjectsEnable)
      .Field("listObjectsDisable", &FreePlayTabHeaderNew::listObjectsDisable)
      .Field("icon", &FreePlayTabHeaderNew::icon)
      .Field("tabHeaderController", &FreePlayTabHeaderNew::tabHeaderController)
      .Operation("OnClickTabHeader", &FreePlayTabHeaderNew::OnClickTabHeader);
}

void FreePlayTabHeaderNew::SetInfo(FreePlayTabHeaderControllerNew* strip, FreePlayTabHeaderDataPtr record) {
  tabHeaderController = strip;
  data = std::move(record);
  // A null record is stored all the same, so a reused cell forgets its old one; its look stays,
  // and RefreshCell leaves it alone.
  if (!data) return;
  if (engine::UiImage* image = icon.Get()) {
    if (data->icon) image->SetSprite(data->icon.Get());
    ImageUtil::FitHeightToSpriteAspect(image);
  }
  SetTabEnable(data->active);
}

void FreePlayTabHeaderNew::SetTabEnable(bool on) {
  // The two lists are opposites: true shows these objects and hides those of the second list.
  for (const engine::Ref<engine::GameObject>& object : listObjectsEnable)
    if (object) object->SetActive(on);
  for (const engine::Ref<engine::GameObject>& object : listObjectsDisable)
    if (object) object->SetActive(!on);
}

void FreePlayTabHeaderNew::OnClickTabHeader() {
  if (FreePlayTabHeaderControllerNew* strip = tabHeaderController.Get()) strip->OnClickTabHeader(*this);
}

void FreePlayTabHeaderNew::RefreshCell() {
  // Reads `active` again from the shared record, so a change made by the strip shows without
  // another SetInfo.
  if (data) SetTabEnable(data->active);
}

void FreePlayTabHeaderSearch::Describe(engine::TypeBuilder<FreePlayTabHeaderSearch>& type) {
  type.Inherit<FreePlayTabHeaderNew>()
      .Field("searchInputField", &FreePlayTabHeaderSearch::searchInputField)
      .Operation("OnSearchValueChanged", &FreePlayTabHeaderSearch::OnSearchValueChanged);
}

void FreePlayTabHeaderSearch::OnSearchValueChanged() {
  // A missing link gives null for the rest of the chain, and the text is dropped.
  const FreePlayTabHeaderControllerNew* strip = tabHeaderController.Get();
  const FreePlayController* screen = strip ? strip->freePlayController.Get() : nullptr;
  ListSongController* list = screen ? screen->listSongController.Get() : nullptr;
  if (list && searchInputField) list->OnSearchSong(searchInputField->Text());
}

}  // namespace tapline
