#pragma once

#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/menus/home/character_select.h"

namespace tapline {

class SelectCharacterViewUI;

struct SkinLists {
  std::vector<CharacterSelect*> lists;
};

// The customisation view's six skin lists (note skins with the lane-colour picker, health bars,
// countdowns, touch effects, judgement texts, per-turn combos) under `view`, hidden, each opened by its
// tab in a row of `tabs` between the heights `rowY` (x: min, y: max), and known to `ui`.
SkinLists ComposeSkinLists(SelectCharacterViewUI& ui, engine::Transform* view, engine::Transform* templates,
                           engine::Transform* tabs, engine::Vector2 rowY);
// Registers the types the skin lists name.
void RegisterSkinListsContent();

}  // namespace tapline
