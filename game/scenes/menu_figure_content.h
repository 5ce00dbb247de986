#pragma once

#include "engine/ui/rect_transform.h"
#include "game/stage/atlas/main_animation.h"

namespace tapline {

// The free-play list's figure: the texture-atlas timeline export under Sprites/Figures/Lumi/ set up on an
// object out of the menu camera's view, filmed by a camera of its own into a picture that fills `rect`.
// Null, logged, when the export does not load; the rect then stays empty.
MainAnimation* ComposeMenuFigure(engine::RectTransform& rect);

}  // namespace tapline
