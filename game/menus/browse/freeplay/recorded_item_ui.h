#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// One row of the recordings list: the date the recording was saved, and its play, share and delete
// buttons. A row whose id is no recording id touches no file.
class RecordedItemUI : public engine::ListCell {
 public:
  std::string songId;
  std::string recordedId;
  engine::Ref<engine::UiText> titleTxt;

  static void Describe(engine::TypeBuilder<RecordedItemUI>& type);

  void SetInfo(const std::string& title, const std::string& song, const std::string& recorded);
  // Hands the recording to the next loop-mixing scene and starts the song from the row that opened the list.
  void OnClickPlay();
  // Copies the recording as text; a missing or unreadable file says "Record data is invalid" instead.
  void OnClickShare();
  void OnClickDelete();
};

}  // namespace tapline
