/*
 * Ties stored field names to the members of a recorded action, and of the recording that holds a
 * list of them, through the engine's record builder.
 */
#include "game/storage/loop_game_action_tracking_data.h"

namespace tapline {

// isPlay gets no entry here, which is what keeps it out of the record.
void LoopGameActionTrackingData::Describe(engine::RecordBuilder<LoopGameActionTrackingData>& r) {
  r.Field("actionType", &LoopGameActionTrackingData::actionType)
      .Field("time", &LoopGameActionTrackingData::time)
      .Field("slotIndex", &LoopGameActionTrackingData::slotIndex)
      .Field("characterIndex", &LoopGameActionTrackingData::characterIndex);
}

void LoopGameActionTrackingDataWrapper::Describe(
    engine::RecordBuilder<LoopGameActionTrackingDataWrapper>& r) {
  r.Field("songId", &LoopGameActionTrackingDataWrapper::songId)
      .Field("actionTrackingDatas", &LoopGameActionTrackingDataWrapper::actionTrackingDatas);
}

}  // namespace tapline
