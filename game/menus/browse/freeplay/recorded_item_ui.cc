#include "game/menus/browse/freeplay/recorded_item_ui.h"

#include <memory>
#include <vector>

#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/loop_game_action_tracking_data.h"

namespace tapline {

void RecordedItemUI::Describe(engine::TypeBuilder<RecordedItemUI>& type) {
  type.Field("titleTxt", &RecordedItemUI::titleTxt).Operation("OnClickPlay", &RecordedItemUI::OnClickPlay);
}

void RecordedItemUI::SetInfo(const std::string& title, const std::string& song, const std::string& recorded) {
  if (engine::UiText* text = titleTxt.Get()) text->SetText(title);
  songId = song;
  recordedId = recorded;
}

void RecordedItemUI::OnClickPlay() {
  // A missing or unreadable file hands over a recording without actions: the song then plays unreplayed.
  auto recording = std::make_shared<LoopGameActionTrackingDataWrapper>();
  recording->songId = songId;
  recording->actionTrackingDatas = DatFileStore::Instance()
                                       .Load<std::vector<LoopGameActionTrackingData>>(recordedId)
                                       .value_or(std::vector<LoopGameActionTrackingData>{});
  if (LevelController* level = LevelController::ins.Get()) level->previewRecordedData = std::move(recording);
  const ListRecordedController* panel = ListRecordedController::instance.Get();
  if (SongUI* cell = panel ? panel->currentSongUI.Get() : nullptr) cell->Play();
}

}  // namespace tapline
