#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class RecordedItemUI;
class SongUI;

// The panel of a song list that lists the stored recordings of one song, oldest first, one row each.
class ListRecordedController : public engine::Component, public engine::ListDataSource {
 public:
  // The panel of the open screen; reads null once its screen is gone.
  inline static engine::Ref<ListRecordedController> instance;

  static constexpr float kRowHeight = 150;
  static constexpr const char* kInvalidDateText = "Invalid date";

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<RecordedItemUI> recordedItemPrefab;
  engine::Ref<engine::UiText> songNameTxt;
  // The ids of the shown song's recordings, in stored order.
  std::vector<std::string> listRecorded;
  // The song row that opened the panel.
  engine::Ref<SongUI> currentSongUI;

  static void Describe(engine::TypeBuilder<ListRecordedController>& type);

  void Awake() override;

  void ShowListRecorded(SongUI* cell);
  void HideListRecorded();
  // Removes the recording from the song's stored list and deletes its file; the panel and the song's
  // recordings button hide with the last one. An id that is no recording id names no file: it only
  // leaves the list.
  void DeleteRecorded(const std::string& recordedId);

  // A recording id is the milliseconds from 1970 to the local time of saving; the row shows that time as
  // "dd/MM/yyyy HH:mm:ss", or kInvalidDateText for an id that is no such time.
  static std::string TitleOf(const std::string& recordedId);

  int CellCount() override;
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
};

}  // namespace tapline
