/*
 * Offers a song's stored recordings through a button that appears when there is something to open,
 * and hands the row to the recordings panel on a click.
 */
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void SongUI::UpdatePreviewRecordedButton() {
  engine::GameObject* button = btnPreviewRecorded.Get();
  if (!button || !song) return;
  // The panel is checked here because OnClickPreviewRecorded does nothing without one.
  button->SetActive(song->gameType != SongGameType::WUMBIX_HTML &&
                    LoopGameActionTrackingController::IsRecordActionTrackingEnable() &&
                    ListRecordedController::instance && !PlayerDataStore::GetRecordedList(song->id).empty());
}

void SongUI::OnClickPreviewRecorded() {
  if (ListRecordedController* panel = ListRecordedController::instance.Get()) panel->ShowListRecorded(this);
}

}  // namespace tapline
