#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tapline {

class ModeSelectController;

// The mode select's "character" sub-screen: the customisation view with the player, partner and rival
// lists, the stage list ("MAP-"), the music list ("SONG-") and the six skin lists, one shown at a time under
// two rows of tabs, each with its cells, guide line and use and unlock buttons; the stage list also has an
// info panel, a preview button and the preview area. Hidden until the mode select opens it.
engine::GameObject* ComposeCharacterView(engine::Transform* canvas, ModeSelectController* modeSelect);
// Registers the types the view names.
void RegisterCharacterViewContent();

}  // namespace tapline
