#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace tapline {

// The item panel on the free-play screen: the boost buttons in a row over the song list (with the Speed
// slider under them and the item store popup), a row of buttons over the list that open the customisation
// view's lists of looks (player characters, notes, health bars, count-downs, touch effects, combo texts and
// per-turn combo texts), and a "Stage" and a "Music" button at the right of the title row, which open its
// stage and music lists.
void ComposeItemPanel(engine::Transform* screen);
// Registers the types the panel names.
void RegisterItemPanelContent();

}  // namespace tapline
