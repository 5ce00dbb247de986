#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The mode select's button of the running regular event: its name and description, hidden while none is
// active or while the local ads banner switch is exactly 1, refreshed when remote values arrive. A tap
// makes the event current and opens "EventRegular".
class RegularEventButtonController : public engine::Component {
 public:
  engine::Ref<engine::UiText> eventNameText;
  engine::Ref<engine::UiText> eventDescriptionText;

  void Start() override;
  void OnDestroy() override;
  void UpdateInfo();
  void OnClick();

  static void Describe(engine::TypeBuilder<RegularEventButtonController>& type);

 private:
  int remoteListener_ = 0;
};

}  // namespace tapline
