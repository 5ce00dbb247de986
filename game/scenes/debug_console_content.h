#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"

namespace tapline {

// Developer builds: the debug console's window, made once and kept over every later screen. Its button
// and BackQuote open it in debug mode only.
void EnsureDebugConsole();
// The console and a scene's debug list (which adds the console's commands when the scene starts); its test
// objects show only in debug mode.
void ComposeDebugTools(std::vector<engine::Ref<engine::GameObject>> testObjects = {});
void RegisterDebugConsoleContent();

// A button of the developer tools: its label is a developer's word, shown as it stands (not looked up in
// the translations).
engine::Button* MakeDeveloperButton(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    const std::string& label);

}  // namespace tapline
