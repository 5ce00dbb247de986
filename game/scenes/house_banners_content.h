#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class HomeController;
class SceneController;

// Home's server-fed house banners: the home strip above the version line, the support strip under the
// top buttons, and the fullscreen and force-update overlays, all hidden until the controller fills them.
// This game's banners lead into free play through `home`.
void ComposeHomeHouseBanners(engine::Transform* safeArea, engine::Transform* canvas, HomeController* home);

// The mode select's local banners in one tile between the anchors; a click opens a sub-screen of `screen`.
void ComposeLocalBanners(engine::Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         SceneController* screen);

void RegisterHouseBannerContent();

}  // namespace tapline
