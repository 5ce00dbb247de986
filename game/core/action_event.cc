/*
 * Lets the event id be read from data as "eventId" and registers the asset type.
 */
#include "game/core/action_event.h"

#include "engine/data/data_assets.h"

namespace tapline {

void ActionEvent::Describe(engine::RecordBuilder<ActionEvent>& r) {
  r.Field("eventId", &ActionEvent::eventId_);
}

void ActionEvent::RegisterType() {
  engine::DataAssets::RegisterType<ActionEvent>();
}

}  // namespace tapline
