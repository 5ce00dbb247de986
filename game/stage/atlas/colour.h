#pragma once

#include <optional>
#include <string>

namespace tapline {

// Which member names an animation file uses throughout: the export's long keys or its short ones.
enum class AtlasKeySet { Long, Short };

// The colour effect of a placed symbol, with a field for each long key and each short key; a file fills
// the fields of its own key set only. Texts stay absent when the file has no such member.
struct Colour {
  std::optional<std::string> mode, M;
  std::optional<std::string> tintColor, TC;
  float tintMultiplier = 0, TM = 0;
  float RedMultiplier = 0, RM = 0;
  float greenMultiplier = 0, GM = 0;
  float blueMultiplier = 0, BM = 0;
  float alphaMultiplier = 0, AM = 0;
  int redOffset = 0, RO = 0;
  int greenOffset = 0, GO = 0;
  int blueOffset = 0, BO = 0;
  int AlphaOffset = 0, AO = 0;
  float brightness = 0, BRT = 0;
};

}  // namespace tapline
