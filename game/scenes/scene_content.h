#pragma once

namespace tapline {

// Registers the screen switching's types, the loading overlay's template and a composition for every named
// scene.
void RegisterSceneContent();

}  // namespace tapline
