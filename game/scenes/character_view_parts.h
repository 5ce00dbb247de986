#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/character_select.h"
#include "game/menus/home/character_select_cell.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// The pieces the customisation view's lists are made of.
inline const engine::Color kSelectedBorder{1, 0.82f, 0.3f, 0.35f};
// The lists take the view below its header and its two rows of tabs.
inline constexpr float kListScreenTop = 0.77f;

// Where a cell's icon, lock (with its lock icon) and in-use mark sit, by anchors.
struct CellPartsLayout {
  engine::Vector2 iconMin, iconMax, lockMin, lockMax, lockIconMin, lockIconMax, inUseMin, inUseMax;
  int inUseFontSize;
};

// The icon, the lock and the in-use mark of a cell, and its tap reaching the cell's own OnClick.
void AddCellParts(CharacterSelectCell& cell, engine::Transform* top, const CellPartsLayout& at);

// A hidden row object of a list's cell template, `height` list units tall.
engine::GameObject* MakeListCellObject(const std::string& name, engine::Transform* templates, float height);
// The cell's selected border, label (returned), icon, lock and in-use mark; a tap reaches its OnClick.
engine::UiText* DressListCell(CharacterSelectCell& cell);

// The parts every list has: list view, guide line, description and the use, unlock-by-ad and
// unlock-by-coin buttons; the search field for the lists that search.
void ComposeListParts(CharacterSelect& list, engine::Transform* screen, CharacterSelectCell* cell,
                      bool searchable);

// A tab of the strip: it shows its list and its highlight while active, and opens its list on a tap
// (`opener` of `target`).
TabHeader* MakeTab(const std::string& name, const std::string& label, engine::Transform* strip,
                   engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::GameObject* list,
                   engine::Object* target, const std::string& opener);

}  // namespace tapline
