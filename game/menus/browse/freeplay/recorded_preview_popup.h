#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace tapline {

// The popup into which a player pastes a recording shared as text: its preview button opens the
// recording's song in free play, whose loop stage replays it.
class RecordedPreviewPopup : public engine::Component {
 public:
  engine::Ref<engine::InputField> recordDataInputField;

  static void Describe(engine::TypeBuilder<RecordedPreviewPopup>& type);

  // The field is emptied each time the popup shows.
  void OnEnable() override;
  void OnPreview();
};

}  // namespace tapline
