#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class PlayerInfo;

// Home's offer of the coin header's coins for a rewarded ad, under Start: the player's coins and a "Get
// More Coins" button, which the header's daily limit hides. The button opens a panel that shows a rewarded
// interstitial by itself after a three-second countdown, or a rewarded ad at once by "Watch now"; "No
// thanks" closes it. Either ad pays the coins of the day through the same claim as the header's offer.

// The row, in Home's menu: composed with the menu, so that Home's popups cover it.
PlayerInfo* ComposeFreeCoinsRow(engine::Transform* top, engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// Its panel and ads, over the rest of Home.
void ComposeFreeCoinsPanel(engine::Transform* top, PlayerInfo& row);

}  // namespace tapline
