#pragma once

#include <string>

#include "engine/core/enum_names.h"

namespace engine {

// Where a block of text sits inside its box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How a text is set. Sizes are in pixels of the rendered texture.
struct TextStyle {
  std::string font;  // empty (or the built-in "Arial.ttf"): the built-in fallback chain
  int fontSize = 32;
  bool bold = false, italic = false;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the box; fontSize is ignored
  int minSize = 10, maxSize = 40;
  float outlineDistance = 0;  // black copies around the glyphs, in pixels
  float shadowDistance = 0;   // a black copy offset right and down, in pixels
  // A BCP-47 tag ("en", "ja", "zh-CN"…): Chinese, Japanese and Korean take their own script's CJK face
  // before the other CJK faces, so shared ideographs show in the reader's forms. Empty: the default order.
  std::string language;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::TextAnchor> {
  static constexpr engine::EnumName<engine::TextAnchor> kNames[] = {
      {engine::TextAnchor::UpperLeft, "UpperLeft"},       {engine::TextAnchor::UpperCenter, "UpperCenter"},
      {engine::TextAnchor::UpperRight, "UpperRight"},     {engine::TextAnchor::MiddleLeft, "MiddleLeft"},
      {engine::TextAnchor::MiddleCenter, "MiddleCenter"}, {engine::TextAnchor::MiddleRight, "MiddleRight"},
      {engine::TextAnchor::LowerLeft, "LowerLeft"},       {engine::TextAnchor::LowerCenter, "LowerCenter"},
      {engine::TextAnchor::LowerRight, "LowerRight"}};
};
