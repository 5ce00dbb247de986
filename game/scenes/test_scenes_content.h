#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tapline {

class ModeSelectController;

// The developer's test scenes, opened from the mode select in debug mode: the stage, character and song
// checks, the animation frame capture, the health-bar icon capture, the keyboard-driven character and the
// test stage.
inline constexpr std::array<const char*, 7> kTestSceneNames = {
    "TestMapData",     "TestCharacterData", "TestSongData", "TestAnimationCapture",
    "TestIconCapture", "TestCharacter",     "TestStage"};

void RegisterTestScenesContent();
// The mode select's "Tests" button and the panel of the test scenes it opens. Returns the button, which
// the scene's debug list shows in debug mode only.
engine::GameObject* ComposeTestScenesButton(engine::Transform* canvas, ModeSelectController* modeSelect,
                                            bool wide);

}  // namespace tapline
