#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/events/event_data_master.h"
#include "game/menus/events/week_event_items.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The screen of "EventRegular": the current timed event's title and a row per week, each followed by its
// reward row. Weeks before the catalogue's current week count as cleared; the play button first receives
// the rewards of the week just cleared, else starts the current week's first song in the event mode at the
// week's difficulty. Rows stack from the bottom up, week 0 lowest, so the scroll goes up with the event.
// The pieces the event's own reward record gives for a cleared week are offered in an item of their own
// after the week's rows; receiving them shows the paid pieces on the receive panel, which closes itself
// and opens the event's own scene.
class EventController : public SceneController {
 public:
  static constexpr float kScrollSeconds = 2;
  static constexpr float kRewardPanelSeconds = 3;

  engine::Ref<engine::Transform> tListHolder;
  engine::Ref<WeekEventRegularItemUI> gWeekItem;
  engine::Ref<WeekEventRewardRegularItemUI> gRewardItem;
  engine::Ref<engine::UiText> txtName;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::ScrollRect> scrollbar;
  engine::Ref<WeekEventItem> gRewardReceive;
  // Template of the list item offering a week's pieces of the event's own reward record.
  engine::Ref<WeekEventItem> gEventRewardItem;

  engine::Ref<EventDataMaster> eventMaster;
  engine::Ref<WeekEventRewardRegularItemUI> lastClearedRewardItem;

  void Start() override;
  void ShowWeeks();
  void OnClickNext();
  void OnClickQuit();
  // Grants the week's rewards and marks them received together; nothing without a reward service.
  void HandleReceiveReward(const std::string& eventId, const EventWeekData& week);
  // Grants one week's pieces of the event's reward record through the reward service, then stores the
  // week received and shows the panel with them; a week already received pays nothing again.
  void ReceiveReward(const std::vector<EventReward>& rewards, int week);
  // After kRewardPanelSeconds of game time: the panel closes and the event's own scene opens.
  engine::Routine HideRewardPanelLater();

  static void Describe(engine::TypeBuilder<EventController>& type);
};

}  // namespace tapline
