#pragma once

// The house banners' pictures, which the reference server serves as files: an icon and a background
// strip per seeded banner.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The reference server's own pictures (the house banners' and its web game's); each path is the served
// file's name without ".png".
std::vector<Sprite> HouseBannerPictures();

}  // namespace tapline
