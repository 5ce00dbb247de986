#pragma once

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/banner_area.h"

namespace tapline {

// The banner area as a strip along the foot of `parent` (a full-width rect whose parent spans the screen),
// keeping the bottom of `raised` on the strip's top.
BannerArea* MakeBannerArea(engine::Transform* parent, engine::RectTransform* raised);

// For a full-screen panel that is itself kept above the banner: its area hangs under it, filling the
// strip with the panel's `color` and taking the touches there, so nothing of the screen below shows or
// answers in the strip's margin.
BannerArea* RaiseAboveBanner(engine::RectTransform* panel, engine::Color color);

}  // namespace tapline
