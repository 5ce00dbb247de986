#pragma once

#include "engine/core/component.h"

namespace tapline {

// The PP ranking panel: activating its object opens it. Its ranking list comes with the ranking service.
class PlayerPPRankingController : public engine::Component {};

}  // namespace tapline
