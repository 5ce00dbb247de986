/*
 * Shows the saved recordings of one song and keeps the rows, the stored list and the files in step
 * when one is deleted. ShowListRecorded picks the song and fills listRecorded, which the list view
 * reads back through CellCount, CellSize and CellView. DeleteRecorded edits that same list and
 * needs the song row kept by ShowListRecorded; without it, it returns at once.
 */
#include "game/menus/browse/freeplay/list_recorded_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/text/date_time.h"
#include "game/core/debug_logger.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Milliseconds from 1970 that a date of years 1 to 9999 can hold.
constexpr int64_t kEarliestMilliseconds =
    -engine::DateTime::kUnixEpochTicks / engine::TimeSpan::kTicksPerMillisecond;
// Both divisions round toward zero, so the limits stay inside the range of ticks and an id that
// passes the check in TitleOf can be converted.
constexpr int64_t kLatestMilliseconds = (engine::DateTime::kMaxTicks - engine::DateTime::kUnixEpochTicks) /
                                        engine::TimeSpan::kTicksPerMillisecond;

}  // namespace

void ListRecordedController::Describe(engine::TypeBuilder<ListRecordedController>& type) {
  type.Field("container", &ListRecordedController::container)
      .Field("scroller", &ListRecordedController::scroller)
      .Field("recordedItemPrefab", &ListRecordedController::recordedItemPrefab)
      .Field("songNameTxt", &ListRecordedController::songNameTxt)
      .Operation("HideListRecorded", &ListRecordedController::HideListRecorded);
}

void ListRecordedController::Awake() {
  // The last panel to awake takes the place of an earlier one.
  instance = this;
}

void ListRecordedController::ShowListRecorded(SongUI* cell) {
  if (!cell || !cell->song) return;
  currentSongUI = cell;
  if (engine::UiText* name = songNameTxt.Get()) name->SetText(cell->song->songName);
  // This is the panel's own copy; changes to it reach the store through SetRecordedList in
  // DeleteRecorded.
  listRecorded = PlayerDataStore::GetRecordedList(cell->song->id);
  if (engine::GameObject* panel = container.Get()) panel->SetActive(true);
  if (engine::RecyclingListView* list = scroller.Get()) {
    // Set before the reload, so that the reload asks this panel for its rows.
    list->SetDataSource(this);
    list->ReloadData();
  }
}

void ListRecordedController::HideListRecorded() {
  if (engine::GameObject* panel = container.Get()) panel->SetActive(false);
}

void ListRecordedController::DeleteRecorded(const std::string& recordedId) {
  SongUI* cell = currentSongUI.Get();
  if (!cell || !cell->song) return;
  // An id that isn't listed leaves the list as it is, and the steps below still run.
  if (const auto shown = std::ranges::find(listRecorded, recordedId); shown != listRecorded.end())
    listRecorded.erase(shown);
  // Stored before the file is deleted: if the deletion fails, the error is logged and the row is
  // gone all the same.
  PlayerDataStore::SetRecordedList(cell->song->id, listRecorded);
  // Keeps text that is no recording id from reaching the file store as a name.
  if (!LoopGameActionTrackingController::IsRecordedId(recordedId))
    DebugLogger::LogError("Deleted the listed id " + recordedId + ", which names no recording file");
  else if (engine::Status deleted = DatFileStore::Instance().Delete(recordedId); !deleted)
    DebugLogger::LogError("Delete recorded data " + recordedId + ": " + deleted.ErrorMessage());
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
  if (!listRecorded.empty()) return;
  if (engine::GameObject* button = cell->btnPreviewRecorded.Get()) button->SetActive(false);
  HideListRecorded();
}

std::string ListRecordedController::TitleOf(const std::string& recordedId) {
  int64_t milliseconds = 0;
  const char* end = recordedId.data() + recordedId.size();
  // Parsing ends at the first character that isn't a digit, so "12ab" reads as 12; comparing
  // `stop` with `end` rejects it. A leading minus is accepted and means a time before 1970.
  const auto [stop, error] = std::from_chars(recordedId.data(), end, milliseconds);
  std::string reason;
  if (recordedId.empty() || error != std::errc() || stop != end)
    reason = "not a number";
  else if (milliseconds < kEarliestMilliseconds || milliseconds > kLatestMilliseconds)
    reason = "out of the date range";
  if (!reason.empty()) {
    DebugLogger::Log("Error parsing timestamp: " + recordedId + ", Error: " + reason);
    return kInvalidDateText;
  }
  // The id "86400000" is one day after the start of 1970 and gives "02/01/1970 00:00:00".
  return engine::DateTime::FromUnixMilliseconds(milliseconds).ToString(engine::DateTime::kDayFirstPattern);
}

int ListRecordedController::CellCount() {
  return static_cast<int>(listRecorded.size());
}

float ListRecordedController::CellSize(int /*dataIndex*/) {
  return kRowHeight;
}

engine::ListCell* ListRecordedController::CellView(engine::RecyclingListView& list, int dataIndex,
                                                   int /*cellIndex*/) {
  RecordedItemUI* row = recordedItemPrefab ? list.GetCell(recordedItemPrefab.Get()) : nullptr;
  if (!row) return nullptr;
  const std::string& id = listRecorded.at(static_cast<size_t>(dataIndex));
  const SongUI* cell = currentSongUI.Get();
  // If the song row is gone, the recording still shows its time but carries an empty song id.
  row->SetInfo(TitleOf(id), cell && cell->song ? cell->song->id : std::string(), id);
  return row;
}

}  // namespace tapline
