#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace tapline {

// The web mini-game that comes with the build, "Firefly Catch": one HTML page (WebGames/firefly_catch.html)
// whose taps catch fireflies and report to the host through "quarvel://tap", and the host's start script
// (WebGames/start_game.txt). Returns the built-in web mini-game list that names it, or null when a file
// could not be written.
nlohmann::json WriteWebGames(const std::filesystem::path& assets);

}  // namespace tapline
