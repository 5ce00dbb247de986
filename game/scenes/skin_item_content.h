#pragma once

namespace tapline {

// The skin items beside the defaults, as item templates at their kinds' item folders: each composes the
// built-in piece from its own sprites under Sprites/Hud/items/<id>/ (touch sparks: Sprites/Effects/items/).
void RegisterSkinItemTemplates();

}  // namespace tapline
