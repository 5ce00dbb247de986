#pragma once

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/banner_area.h"

namespace tapline {

// The banner area as a strip along the foot of `parent` (a full-width rect whose parent spans the screen),
// keeping the bottom of `raised` on the strip's top.
BannerArea* MakeBannerArea(engine::Transform* parent, engine::RectTransform* raised);

// A screen's own area on `canvas`: its "SafeArea" child, kept inside the device safe area and standing on
// the bottom banner's strip, so that whatever the screen places under it is neither under a notch nor
// under the banner. Returns the area's transform.
engine::Transform* MakeScreenArea(engine::Canvas* canvas);

// A "Content" area filling `parent` down to the top of the bottom banner's strip, following the banner as
// it changes, for a panel or popup over a screen (the screen's banner area stays the scene's own).
engine::Transform* MakeStripClearArea(engine::Transform* parent);

}  // namespace tapline
