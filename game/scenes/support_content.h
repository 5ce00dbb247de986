#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class RatePopup;

// The rate-the-app question under `parent`, placed below the screen until it is asked.
RatePopup* ComposeRatePopup(engine::Transform* parent);
// The community group's link between the anchors; there only while server features are on.
void ComposeCommunityButton(engine::Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax);

// The support panel's template (CustomerSupportController::kTemplatePath) with its two forms and links.
void RegisterSupportContent();

}  // namespace tapline
