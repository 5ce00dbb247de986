#pragma once

#include <vector>

#include "engine/core/game_object.h"

namespace tapline {

// Developer builds: the debug console's window, made once and kept over every later screen. Its button
// and BackQuote open it in debug mode only.
void EnsureDebugConsole();
// The console and a scene's debug list (which adds the console's commands when the scene starts); its test
// objects show only in debug mode.
void ComposeDebugTools(std::vector<engine::Ref<engine::GameObject>> testObjects = {});
void RegisterDebugConsoleContent();

}  // namespace tapline
