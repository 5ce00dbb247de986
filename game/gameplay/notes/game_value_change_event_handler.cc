/*
 * Registers a value range's two bounds and its event list under the names a record uses for them.
 */
#include "game/gameplay/notes/game_value_change_event_handler.h"

namespace tapline {

void GameValueChangeEventData::Describe(engine::RecordBuilder<GameValueChangeEventData>& record) {
  record.Field("min", &GameValueChangeEventData::min)
      .Field("max", &GameValueChangeEventData::max)
      .Field("trigger", &GameValueChangeEventData::trigger);
}

}  // namespace tapline
