#pragma once

#include "engine/math/vector.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tapline {

class PlayerInfo;
class PlayerNamePopup;

// The name popup over the whole of `screen`, hidden.
PlayerNamePopup* ComposeNamePopup(engine::Transform* screen);

// The profile header over the rect: the name button (avatar and name, tapped for the avatar picker and the
// name popup) and the coins with their get-more button. Its name popup and avatar picker cover `screen`.
PlayerInfo* ComposeProfileHeader(engine::Transform* parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, engine::Transform* screen);
void RegisterProfileHeaderContent();

}  // namespace tapline
