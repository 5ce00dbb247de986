/*
 * Ties a component's place on the activity bus to its life: Start registers it, Dispose
 * unregisters it from a bus still found.
 */
#include "game/progression/challenges/challenge_bus_handler.h"

#include "engine/core/world.h"
#include "game/core/game_activity_center.h"

namespace tapline {

void ChallengeBusHandler::Start() {
  GameActivityCenter::Instance()->Register(*this);
}

void ChallengeBusHandler::Dispose() {
  if (auto* bus = engine::FindObjectOfType<GameActivityCenter>(true)) bus->Unregister(*this);
}

}  // namespace tapline
