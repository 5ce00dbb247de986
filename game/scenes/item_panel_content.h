#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tapline {

// The item panel on the free-play screen: the boost buttons in a row over the song list (with the Speed
// slider under them and the item store popup), and a "Stage" and a "Music" button at the right of the
// title row, which open the customisation view's stage and music lists.
void ComposeItemPanel(engine::Transform* screen);
// Registers the types the panel names.
void RegisterItemPanelContent();

}  // namespace tapline
