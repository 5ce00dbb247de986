/*
 * Shows the running regular event on a mode select button and turns a tap into opening that
 * event's screen. The event is not cached: painting and tapping each look it up through
 * LevelController, so a tap acts on the event active at that moment. Start paints once, then
 * repaints on remote config loads until OnDestroy removes the listener.
 */
#include "game/menus/events/regular_event_button_controller.h"

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/net/remote/remote_config.h"

namespace tapline {
namespace {

EventDataMaster* ActiveRegularEvent() {
  LevelController* level = LevelController::ins.Get();
  return level ? level->eventService.FindActiveEventByType(TimedEventType::REGULAR) : nullptr;
}

}  // namespace

void RegularEventButtonController::Start() {
  UpdateInfo();
  if (RemoteConfig* remote = RemoteConfig::ins.Get()) {
    remoteListener_ = remote->onRemoteConfigLoad.Add([self = engine::Ref(this)] {
      // The listener holds a Ref rather than a bare this, so a call after the button is gone does
      // nothing.
      if (RegularEventButtonController* button = self.Get()) button->UpdateInfo();
    });
  }
}

void RegularEventButtonController::OnDestroy() {
  if (RemoteConfig* remote = RemoteConfig::ins.Get(); remote && remoteListener_)
    remote->onRemoteConfigLoad.Remove(remoteListener_);
}

void RegularEventButtonController::UpdateInfo() {
  const EventDataMaster* event = ActiveRegularEvent();
  if (GameConfig::LOCAL_ADS_BANNER_ENABLE == 1 || !event) {
    // Hiding leaves the remote listener registered, so a later load can bring the button back.
    GetGameObject()->SetActive(false);
    return;
  }
  GetGameObject()->SetActive(true);
  if (engine::UiText* name = eventNameText.Get()) name->SetText(event->eventName);
  if (engine::UiText* description = eventDescriptionText.Get()) description->SetText(event->eventDescription);
}

void RegularEventButtonController::OnClick() {
  const EventDataMaster* event = ActiveRegularEvent();
  ModeSelectController* modeSelect = ModeSelectController::ins.Get();
  if (!event || !modeSelect) return;
  // LevelController needs no check here: ActiveRegularEvent finds no event without one.
  LevelController::ins->eventService.SetCurrentEvent(event->eventId);
  modeSelect->LoadScene(SceneController::SCENE_EVENT_REGULAR);
}

void RegularEventButtonController::Describe(engine::TypeBuilder<RegularEventButtonController>& type) {
  type.Field("eventNameText", &RegularEventButtonController::eventNameText)
      .Field("eventDescriptionText", &RegularEventButtonController::eventDescriptionText)
      .Operation("UpdateInfo", &RegularEventButtonController::UpdateInfo)
      .Operation("OnClick", &RegularEventButtonController::OnClick);
}

}  // namespace tapline
