// GameController: the in-song events of the stage.
#include "engine/core/game_object.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/stage/map_data.h"

namespace tapline {

void GameController::HandleEvent(NoteEventItem& item) {
  const bool flashTag =
      item.noteTag.find("Flash") != std::string::npos || item.noteTag.find("flash") != std::string::npos;
  if (SettingController::IsShowNoteSplash() || !flashTag) item.onTrigger.Invoke();
}

void GameController::HookUpStageEvents() {
  EventHandler* handler = EventHandler::ins.Get();
  if (!handler) return;
  DataEventHandler* stageEvents = nullptr;
  if (const MapData* stage = mapData.Get()) {
    stageEvents = stage->GetGameObject()->GetComponent<DataEventHandler>();
    if (!stageEvents) stageEvents = stage->GetGameObject()->GetComponentInChildren<DataEventHandler>();
  }
  if (!stageEvents) stageEvents = DataEventHandler::ins.Get();
  if (!stageEvents) return;
  DataEventHandler::ins = stageEvents;
  handler->AppendNoteEventListener(stageEvents->listNoteEvents);
}

void GameController::DisableNoteHitEvents() {
  EventHandler* handler = EventHandler::ins.Get();
  if (!handler) return;
  for (const NoteEventItemPtr& item : handler->noteEvents) {
    if (!item ||
        (item->eventType != NoteEventType::TOUCHED_NOTE && item->eventType != NoteEventType::MISS_NOTE))
      continue;
    item->eventType = NoteEventType::NONE;
    item->ignoreGenerateNote = true;
  }
}

}  // namespace tapline
