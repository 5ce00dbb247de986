/*
 * Acts on one saved recording from its list row. SetInfo stores the song and recording ids that
 * the buttons use later. Play and share both check the id and load the actions from the file
 * store, but part ways when that fails: play goes on with an empty list, share stops with a toast.
 * Delete hands the id to the list panel.
 */
#include "game/menus/browse/freeplay/recorded_item_ui.h"

#include <memory>
#include <optional>
#include <vector>

#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/loop_game_action_tracking_data.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

void RecordedItemUI::Describe(engine::TypeBuilder<RecordedItemUI>& type) {
  type.Field("titleTxt", &RecordedItemUI::titleTxt)
      .Operation("OnClickPlay", &RecordedItemUI::OnClickPlay)
      .Operation("OnClickShare", &RecordedItemUI::OnClickShare)
      .Operation("OnClickDelete", &RecordedItemUI::OnClickDelete);
}

void RecordedItemUI::SetInfo(const std::string& title, const std::string& song, const std::string& recorded) {
  if (engine::UiText* text = titleTxt.Get()) text->SetText(title);
  songId = song;
  recordedId = recorded;
}

void RecordedItemUI::OnClickPlay() {
  // A missing or unreadable file, or an id that names none, hands over a recording without actions: the
  // song then plays unreplayed.
  auto recording = std::make_shared<LoopGameActionTrackingDataWrapper>();
  recording->songId = songId;
  // The id is checked first, so one of another form never reaches the store. A load that yields
  // nothing becomes an empty vector.
  if (LoopGameActionTrackingController::IsRecordedId(recordedId))
    recording->actionTrackingDatas = DatFileStore::Instance()
                                         .Load<std::vector<LoopGameActionTrackingData>>(recordedId)
                                         .value_or(std::vector<LoopGameActionTrackingData>{});
  // The recording has to be in place before Play starts the song that is to replay it.
  if (LevelController* level = LevelController::ins.Get()) level->previewRecordedData = std::move(recording);
  const ListRecordedController* panel = ListRecordedController::instance.Get();
  // With no panel, or no row that opened it, nothing is started.
  if (SongUI* cell = panel ? panel->currentSongUI.Get() : nullptr) cell->Play();
}

void RecordedItemUI::OnClickShare() {
  // Stays without a value both for an id that names no recording and for a failed load, so the two
  // share one error path. A loaded list with no actions does have a value and is still shared.
  std::optional<std::vector<LoopGameActionTrackingData>> actions;
  if (LoopGameActionTrackingController::IsRecordedId(recordedId))
    actions = DatFileStore::Instance().Load<std::vector<LoopGameActionTrackingData>>(recordedId);
  if (!actions) {
    DebugLogger::LogError("Share recorded data: no readable recording " + recordedId);
    ToastManager::Instance()->showToast(
        TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Record data is invalid"));
    return;
  }
  LoopGameActionTrackingController::ShareRecordedAction(songId, *actions);
}

void RecordedItemUI::OnClickDelete() {
  if (ListRecordedController* panel = ListRecordedController::instance.Get())
    panel->DeleteRecorded(recordedId);
}

}  // namespace tapline
