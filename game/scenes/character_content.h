#pragma once

namespace tapline {

// The characters' built-in content: their component and asset types, the miss material
// "Effect/MissMaterial" and the GIF character template "Prefabs/dv-gif-prefab". Call once at start-up.
void RegisterCharacterContent();

}  // namespace tapline
