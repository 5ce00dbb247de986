/*
 * Turns a colour effect of an atlas file into one multiplier and offset per channel.
 * ColourEffectTransform picks the conversion by mode, and each conversion reads either the short
 * or the long members, as the key set says. BlendColor then joins two such transforms, so nested
 * objects can be reduced to one.
 */
#include "game/stage/atlas/animate_color_transform.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace tapline {
namespace {

bool IsShort(AtlasKeySet keys) {
  return keys == AtlasKeySet::Short;
}

// The hexadecimal number in the two characters from `position`, white space around the digits accepted.
std::optional<int> HexPair(std::string_view text, size_t position) {
  // The position must not lie past the text's end, or substr throws; the caller checks the length
  // first. Trimming means a digit beside a space still counts: "f " gives 15.
  std::string_view piece = text.substr(position, 2);
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
  if (piece.empty()) return std::nullopt;
  int value = 0;
  for (char c : piece) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  return value;
}

}  // namespace

// Multipliers pass through unchanged, while offsets go from a 255 scale to a scale of 1: 51
// becomes 0.2.
AnimateColorTransform Advanced(const Colour& c, AtlasKeySet keys) {
  const bool s = IsShort(keys);
  return {
      {s ? c.RM : c.RedMultiplier, s ? c.GM : c.greenMultiplier, s ? c.BM : c.blueMultiplier,
       s ? c.AM : c.alphaMultiplier},
      {static_cast<float>(s ? c.RO : c.redOffset) / 255, static_cast<float>(s ? c.GO : c.greenOffset) / 255,
       static_cast<float>(s ? c.BO : c.blueOffset) / 255,
       static_cast<float>(s ? c.AO : c.AlphaOffset) / 255}};
}

engine::Result<AnimateColorTransform> TintToAdvanced(const Colour& c, AtlasKeySet keys) {
  const std::optional<std::string>& text = IsShort(keys) ? c.TC : c.tintColor;
  // Each pair is parsed only if the one before succeeded, so a value in blue proves that all three
  // are there and that the text exists. The character at 0 is skipped, and those after the seventh
  // are not read.
  const std::optional<int> red = text && text->size() >= 7 ? HexPair(*text, 1) : std::nullopt;
  const std::optional<int> green = red ? HexPair(*text, 3) : std::nullopt;
  const std::optional<int> blue = green ? HexPair(*text, 5) : std::nullopt;
  if (!blue)
    return engine::Error{"tint colour \"" + text.value_or("") + "\" is not a number sign and six hex digits"};
  // Mixes the channel with the tint by m. With "#FF0000" and m 0.5, the multipliers are 0.5 and
  // the red offset is 0.5, so white becomes (1, 0.5, 0.5); alpha is untouched.
  const float m = IsShort(keys) ? c.TM : c.tintMultiplier;
  return AnimateColorTransform{{1 - m, 1 - m, 1 - m, 1},
                               {m * static_cast<float>(*red) / 255, m * static_cast<float>(*green) / 255,
                                m * static_cast<float>(*blue) / 255, 0}};
}

AnimateColorTransform BrightnessToAdvanced(const Colour& c, AtlasKeySet keys) {
  const float b = IsShort(keys) ? c.BRT : c.brightness;
  // Below zero the colour is scaled towards black: -0.25 turns 0.8 into 0.6. Otherwise it moves
  // towards white: 0.25 turns 0 into 0.25 and leaves 1 at 1.
  if (b < 0) return {{1 + b, 1 + b, 1 + b, 1}, {0, 0, 0, 0}};
  return {{1 - b, 1 - b, 1 - b, 1}, {b, b, b, 0}};
}

AnimateColorTransform AlphaToAdvanced(const Colour& c, AtlasKeySet keys) {
  return {{1, 1, 1, IsShort(keys) ? c.AM : c.alphaMultiplier}, {0, 0, 0, 0}};
}

AnimateColorTransform BlendColor(const AnimateColorTransform& own, const AnimateColorTransform& outer) {
  AnimateColorTransform blended;
  for (size_t i = 0; i < 4; ++i) {
    blended.multiplier[i] = outer.multiplier[i] * own.multiplier[i];
    // The outer multiplier also scales the inner offset, so swapping the arguments changes the
    // result. With own 0.5 and 0.2, outer 0.5 and 0.1, the blend is 0.25 and 0.2: an input of 1
    // gives 0.7, then 0.45, the same as in one step.
    blended.offset[i] = outer.multiplier[i] * own.offset[i] + outer.offset[i];
  }
  return blended;
}

engine::Result<AnimateColorTransform> ColourEffectTransform(const Colour& c, AtlasKeySet keys) {
  const bool s = IsShort(keys);
  const std::string mode = (s ? c.M : c.mode).value_or("");
  if (mode == (s ? "CA" : "Alpha")) return AlphaToAdvanced(c, keys);
  if (mode == (s ? "AD" : "Advanced")) return Advanced(c, keys);
  if (mode == (s ? "T" : "Tint")) return TintToAdvanced(c, keys);
  if (mode == (s ? "CBRT" : "Brightness")) return BrightnessToAdvanced(c, keys);
  // This is not Identity(): all zero maps every channel, alpha included, to 0.
  return AnimateColorTransform{};
}

}  // namespace tapline
