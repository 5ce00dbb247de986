#pragma once

#include "engine/core/game_object.h"

namespace tapline {

// The achievement layer kept across scenes: the bus handler over the built-in collection and the canvas of
// its notifications, over every scene. Templates "Prefabs/AchievementLayer" and
// "Prefabs/AchievementNotificationItem".
void RegisterAchievementLayerContent();
// The kept layer, made from its template when none is live yet; null (logged) without the template.
engine::GameObject* EnsureAchievementLayer();

}  // namespace tapline
