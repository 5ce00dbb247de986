#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tapline {

class NormalPlayerUI;

// The ranking avatar drop-down at the right end of a header: a face showing the chosen icon, or "Avatar"
// while none is chosen.
NormalPlayerUI* ComposeAvatarPicker(engine::Transform* header);

}  // namespace tapline
