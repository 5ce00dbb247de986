#pragma once

namespace tapline {

// The shader kind of the stage's full-screen pass: "_Flash" (0 to 1) adds white over the image and "_Dim"
// (0 to 1) darkens it, so a stage event that moves either shows at once.
inline constexpr const char* kStagePulseShader = "Tapline/Post/StagePulse";
inline constexpr const char* kStagePulseFlash = "_Flash";
inline constexpr const char* kStagePulseDim = "_Dim";
// The built-in material of that kind, at rest (both properties 0).
inline constexpr const char* kStagePulseMaterialPath = "Effect/StagePulse";

// The stage effects' built-in content: their component types, the pass's shader kind and its material.
// Call once at start-up.
void RegisterStageEffectsContent();

}  // namespace tapline
