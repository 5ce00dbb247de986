#pragma once

#include <string>

#include "engine/core/transform.h"

namespace tapline {

class ChallengeController;

// The challenge road map screen, hidden, under `canvas`, as an object named `name`: its title, the map in a
// vertical scroll view, the templates of its cells, rows and forks, the step detail panel and a back
// button to the mode select. Its map is the shipped road map.
ChallengeController* ComposeChallengeScreen(engine::Transform* canvas, const std::string& name);
void RegisterChallengeScreenContent();

}  // namespace tapline
