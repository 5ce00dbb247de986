#pragma once

#include "engine/render/sprite.h"

namespace tapline {

// The shapes the popups and overlays are drawn with, painted in code (white, anti-aliased, to be tinted by
// their images) and registered as resources under "Sprites/Popups/" on first use.
enum class PopupShape {
  Panel,  // rounded rectangle for 9-slicing (border kPanelBorder)
  Disc,
  Diamond,
  Ring,      // an open ring, for spinners
  GameIcon,  // a disc with the four lanes cut out
  NoWifi,    // a disc crossed out
};

inline constexpr float kPanelBorder = 24;

engine::Sprite* PopupSprite(PopupShape shape);

}  // namespace tapline
