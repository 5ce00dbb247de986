#pragma once

#include "engine/core/component.h"

namespace tapline {

// The component that runs one song. Game scenes place one; other components reach it through
// GameStatic::ins.
class GameController : public engine::Component {};

}  // namespace tapline
