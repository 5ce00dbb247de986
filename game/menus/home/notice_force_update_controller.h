#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// The week-clear notice: when it starts, it shows `container` if the notice is switched on and the
// player has completed the required weeks in story mode; its update button (OnUpdateNow) opens the new
// version's store page. It decides once, and nothing here hides the panel again.
class NoticeForceUpdateController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;

  static void Describe(engine::TypeBuilder<NoticeForceUpdateController>& type);
  void Start() override;

  // IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK is not 0 and the weeks are complete; the weeks are not looked at
  // while the switch is 0.
  static bool ShouldShow();
  // NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE of -1 asks for every week of the catalogue, N >= 0 for the
  // first N + 1, counted in catalogue order; below -1 for none. A count beyond the catalogue asks for
  // every week there is.
  static bool AreRequiredWeeksComplete();
  void OnUpdateNow();
};

}  // namespace tapline
