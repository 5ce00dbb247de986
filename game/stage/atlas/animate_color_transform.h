#pragma once

#include <array>

#include "engine/core/result.h"
#include "game/stage/atlas/colour.h"

namespace tapline {

// The colour transform of one object in one frame: each channel (r, g, b, a) maps v to
// v × multiplier + offset. A transform made and not filled is all zero.
struct AnimateColorTransform {
  std::array<float, 4> multiplier{};
  std::array<float, 4> offset{};

  static AnimateColorTransform Identity() { return {{1, 1, 1, 1}, {0, 0, 0, 0}}; }
  bool operator==(const AnimateColorTransform&) const = default;
};

// The conversions of the four colour effects, reading the members of the file's key set. No value is
// clamped.
AnimateColorTransform Advanced(const Colour& colour, AtlasKeySet keys);
// Fails when the tint text is absent, shorter than seven characters or not hexadecimal at 1 to 6.
engine::Result<AnimateColorTransform> TintToAdvanced(const Colour& colour, AtlasKeySet keys);
AnimateColorTransform BrightnessToAdvanced(const Colour& colour, AtlasKeySet keys);
AnimateColorTransform AlphaToAdvanced(const Colour& colour, AtlasKeySet keys);
// `own` applied first, then `outer`.
AnimateColorTransform BlendColor(const AnimateColorTransform& own, const AnimateColorTransform& outer);
// The conversion the mode names, in the file's key set; another mode (a long word in a short-key file
// too) gives the all-zero transform. Only a malformed tint fails.
engine::Result<AnimateColorTransform> ColourEffectTransform(const Colour& colour, AtlasKeySet keys);

}  // namespace tapline
