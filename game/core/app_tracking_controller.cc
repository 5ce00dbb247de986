/*
 * Publishes StartTracking as a named operation of the component type.
 */
#include "game/core/app_tracking_controller.h"

namespace tapline {

void AppTrackingController::Describe(engine::TypeBuilder<AppTrackingController>& type) {
  type.Operation("StartTracking", &AppTrackingController::StartTracking);
}

}  // namespace tapline
