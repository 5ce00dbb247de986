#pragma once

#include "engine/core/transform.h"

namespace tapline {

class LoginBonusController;

// The daily login bonus on a screen: its controller over the shipped schedules (kCollectionPath) and the
// hidden popup it opens, covering `canvas`. Returns the controller, which runs when the screen starts.
LoginBonusController* ComposeLoginBonus(engine::Transform* canvas);
// Registers the login bonus's component and data-asset types.
void RegisterLoginBonusContent();

inline constexpr const char* kLoginBonusCollectionPath = "loginbonus/collection";

}  // namespace tapline
