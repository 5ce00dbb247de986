/*
 * Registers the gun's scene field and, on start, makes this gun `ins`.
 */
#include "game/gameplay/gun_controller.h"

namespace tapline {

void GunController::Describe(engine::TypeBuilder<GunController>& type) {
  type.Field("gunID", &GunController::gunID);
}

void GunController::Start() {
  ins = this;
}

}  // namespace tapline
