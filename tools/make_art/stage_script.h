#pragma once

// The built-in stages' scripts: timed calls of the stage scripting tool, authored as stage data.

#include <nlohmann/json.hpp>
#include <string_view>

namespace tapline {

// The script object of the week's stage, or null when the week's stage has none. Each call is a time
// trigger that fires, once the song passes its time, a logic trigger whose event list calls the scripting
// tool on the script object with its one stored argument.
nlohmann::ordered_json StageScript(std::string_view week);

}  // namespace tapline
