#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tapline {

class ModeSelectController;

// The mode select's "character" sub-screen: the customisation view with its stage list ("MAP-") and music
// list ("SONG-"), one shown at a time under two tabs, each with its search field, cells, guide line and
// use and unlock buttons; the stage list also has an info panel, a preview button and the preview area.
// Hidden until the mode select opens it.
engine::GameObject* ComposeCharacterView(engine::Transform* canvas, ModeSelectController* modeSelect);
// Registers the types the view names.
void RegisterCharacterViewContent();

}  // namespace tapline
