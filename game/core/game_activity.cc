/*
 * Gives a newly constructed activity a GUID text as its identity.
 */
#include "game/core/game_activity.h"

#include "engine/core/guid.h"

namespace tapline {

GameActivity::GameActivity() : id_(engine::Guid::NewText()) {}

}  // namespace tapline
