#pragma once

#include <optional>
#include <string>

#include "engine/core/value_type.h"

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

  static void Describe(engine::RecordBuilder<Colour>& r) {
    r.Field("mode", &Colour::mode).Field("M", &Colour::M);
    r.Field("tintColor", &Colour::tintColor).Field("TC", &Colour::TC);
    r.Field("tintMultiplier", &Colour::tintMultiplier).Field("TM", &Colour::TM);
    r.Field("RedMultiplier", &Colour::RedMultiplier).Field("RM", &Colour::RM);
    r.Field("greenMultiplier", &Colour::greenMultiplier).Field("GM", &Colour::GM);
    r.Field("blueMultiplier", &Colour::blueMultiplier).Field("BM", &Colour::BM);
    r.Field("alphaMultiplier", &Colour::alphaMultiplier).Field("AM", &Colour::AM);
    r.Field("redOffset", &Colour::redOffset).Field("RO", &Colour::RO);
    r.Field("greenOffset", &Colour::greenOffset).Field("GO", &Colour::GO);
    r.Field("blueOffset", &Colour::blueOffset).Field("BO", &Colour::BO);
    r.Field("AlphaOffset", &Colour::AlphaOffset).Field("AO", &Colour::AO);
    r.Field("brightness", &Colour::brightness).Field("BRT", &Colour::BRT);
  }
};

}  // namespace tapline
