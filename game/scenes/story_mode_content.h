#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tapline {

class ModListUI;
class ModeSelectController;
class WeekProgressionItem;

// The story sub-screen of the mode select ("StoryMode"), hidden until opened: the week select with its week
// item, title, high score, lock and start elements, banner and download button, and beside it the mod list
// of week cells with their line paths. Its start and unlock buttons call `modeSelect`.
engine::GameObject* ComposeStoryMode(engine::Transform* parent, ModeSelectController* modeSelect);
// The mod list panel at the bottom of `screen`: its search field, horizontal list of week cells and request
// button.
ModListUI* ComposeModList(engine::Transform* screen);
// A week cell of the mod list and the week map, hidden: icon, name, marks and border in a container that
// scales, and under the cell's centre, in one zero-size rect so that their local positions are one space,
// one line path per anchor point with its anchors.
WeekProgressionItem* ComposeWeekCell(engine::Transform* parent);
// The week item templates ("weekselect/Default" and the built-in weeks' own) and the types they name.
void RegisterStoryModeContent();

}  // namespace tapline
