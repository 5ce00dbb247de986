#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The pieces the achievement rows and notifications share, in the kit of tools/make_art ("Ui/achievement
// …"). None of them takes a touch.

// The gold-rimmed frame over the whole of `parent`, 9-sliced; returns its image.
engine::UiImage* MakeAchievementFrame(engine::Transform* parent);
// An icon inside its gold ring, the ring between the anchors; returns the icon's image, whose object holds
// the ring.
engine::UiImage* MakeAchievementIcon(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// A wrapped, left-aligned text that code fills, shrinking to fit its box.
engine::UiText* MakeAchievementText(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax, int fontSize,
                                    engine::Color color);
// A picture of the achievement kit filling its rect, keeping its proportions.
engine::UiImage* MakeAchievementPicture(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        const std::string& sprite);

}  // namespace tapline
