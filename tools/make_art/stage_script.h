#pragma once

// The built-in stages' scripts: timed calls of the stage scripting tool and the stage's full-screen effect,
// authored as stage data.

#include <nlohmann/json.hpp>
#include <string_view>

namespace tapline {

// The script object of the week's stage, or null when the week's stage has none. Each time is a time
// trigger that fires, once the song passes it, a logic trigger whose event list calls components of the
// script object, each with its one stored argument.
nlohmann::ordered_json StageScript(std::string_view week);

}  // namespace tapline
