#include "game/gameplay/notes/on_tap_sprite.h"

#include "engine/services/services.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {

void OnTapSprite::OnMouseDown() {
  onTap.Invoke();
  if (SettingController::isVibration()) engine::Services::Haptics().MediumImpact();
}

void OnTapSprite::Describe(engine::TypeBuilder<OnTapSprite>& type) {
  type.Field("onTap", &OnTapSprite::onTap);
}

}  // namespace tapline
