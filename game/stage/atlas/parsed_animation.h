#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/math/vector.h"
#include "game/stage/atlas/colour.h"
#include "game/stage/atlas/matrix3.h"

// The animation file of a texture-atlas timeline export. Each record holds a field per long key and per
// short key, so one record type serves both key sets; a file fills the fields of its own set. Texts that
// the player tests for presence are optional. Placement records are shared, so the per-frame tables of a
// long-key file point at the file's very records.

namespace tapline {

// The member of the file's key set.
template <class T>
const T& Keyed(AtlasKeySet keys, const T& longMember, const T& shortMember) {
  return keys == AtlasKeySet::Short ? shortMember : longMember;
}
template <class T>
T& Keyed(AtlasKeySet keys, T& longMember, T& shortMember) {
  return keys == AtlasKeySet::Short ? shortMember : longMember;
}

struct AtlasSprite {
  std::optional<std::string> name, N;
  engine::Vector3 Position, POS;

  static void Describe(engine::RecordBuilder<AtlasSprite>& r) {
    r.Field("name", &AtlasSprite::name).Field("N", &AtlasSprite::N);
    r.Field("Position", &AtlasSprite::Position).Field("POS", &AtlasSprite::POS);
  }
};

struct InstanceProperties {
  std::optional<std::string> SYMBOL_name, SN;
  std::optional<std::string> Instance_Name, IN;
  AtlasSprite bitmap, BM;
  std::optional<std::string> symbolType, ST;
  int firstFrame = 0, FF = 0;
  std::optional<std::string> loop, LP;
  std::shared_ptr<Matrix3> Matrix3D;                // long keys; null when absent
  std::vector<float> M3D;                           // short keys: 16 floats, row by row
  std::shared_ptr<decomposedMat> DecomposedMatrix;  // long keys; null when absent
  Colour color;

  // A fresh matrix from the short-key list; fewer than 16 numbers fail.
  engine::Result<Matrix3> Maxtrix_M3D() const;

  static void Describe(engine::RecordBuilder<InstanceProperties>& r) {
    r.Field("SYMBOL_name", &InstanceProperties::SYMBOL_name).Field("SN", &InstanceProperties::SN);
    r.Field("Instance_Name", &InstanceProperties::Instance_Name).Field("IN", &InstanceProperties::IN);
    r.Field("bitmap", &InstanceProperties::bitmap).Field("BM", &InstanceProperties::BM);
    r.Field("symbolType", &InstanceProperties::symbolType).Field("ST", &InstanceProperties::ST);
    r.Field("firstFrame", &InstanceProperties::firstFrame).Field("FF", &InstanceProperties::FF);
    r.Field("loop", &InstanceProperties::loop).Field("LP", &InstanceProperties::LP);
    r.Field("Matrix3D", &InstanceProperties::Matrix3D).Field("M3D", &InstanceProperties::M3D);
    r.Field("DecomposedMatrix", &InstanceProperties::DecomposedMatrix);
    r.Field("color", &InstanceProperties::color);
  }
};

struct Element {
  InstanceProperties SYMBOL_Instance, SI;
  AtlasSprite ATLAS_SPRITE_instance, ASI;

  static void Describe(engine::RecordBuilder<Element>& r) {
    r.Field("SYMBOL_Instance", &Element::SYMBOL_Instance).Field("SI", &Element::SI);
    r.Field("ATLAS_SPRITE_instance", &Element::ATLAS_SPRITE_instance).Field("ASI", &Element::ASI);
  }
};

// A keyframe.
struct Frame {
  std::optional<std::string> name, N;
  int index = 0, I = 0;
  int duration = 0, DU = 0;
  float zDepth = 0;
  std::vector<Element> elements, E;

  static void Describe(engine::RecordBuilder<Frame>& r) {
    r.Field("name", &Frame::name).Field("N", &Frame::N);
    r.Field("index", &Frame::index).Field("I", &Frame::I);
    r.Field("duration", &Frame::duration).Field("DU", &Frame::DU);
    r.Field("zDepth", &Frame::zDepth);
    r.Field("elements", &Frame::elements).Field("E", &Frame::E);
  }
};

struct Layer {
  std::optional<std::string> Layer_name, LN;
  std::optional<std::string> Layer_type, LT;
  std::optional<std::string> Clipped_by;
  std::vector<Frame> Frames, FR;
  int LayerDuration = 0;

  static void Describe(engine::RecordBuilder<Layer>& r) {
    r.Field("Layer_name", &Layer::Layer_name).Field("LN", &Layer::LN);
    r.Field("Layer_type", &Layer::Layer_type).Field("LT", &Layer::LT);
    r.Field("Clipped_by", &Layer::Clipped_by);
    r.Field("Frames", &Layer::Frames).Field("FR", &Layer::FR);
    r.Field("LayerDuration", &Layer::LayerDuration);
  }
};

struct TimeLine {
  std::vector<Layer> LAYERS, L;
  int TimelineDuration = 0;
  std::shared_ptr<Matrix3> M3D;                     // short keys; null when absent
  std::shared_ptr<decomposedMat> DecomposedMatrix;  // long keys; null when absent

  static void Describe(engine::RecordBuilder<TimeLine>& r) {
    r.Field("LAYERS", &TimeLine::LAYERS).Field("L", &TimeLine::L);
    r.Field("TimelineDuration", &TimeLine::TimelineDuration);
    r.Field("M3D", &TimeLine::M3D).Field("DecomposedMatrix", &TimeLine::DecomposedMatrix);
  }
};

struct Symbol {
  std::optional<std::string> SYMBOL_name, SN;
  TimeLine TIMELINE, TL;

  static void Describe(engine::RecordBuilder<Symbol>& r) {
    r.Field("SYMBOL_name", &Symbol::SYMBOL_name).Field("SN", &Symbol::SN);
    r.Field("TIMELINE", &Symbol::TIMELINE).Field("TL", &Symbol::TL);
  }
};

struct SymbolDict {
  std::vector<Symbol> Symbols, S;

  static void Describe(engine::RecordBuilder<SymbolDict>& r) {
    r.Field("Symbols", &SymbolDict::Symbols).Field("S", &SymbolDict::S);
  }
};

struct StageProperties {
  std::optional<InstanceProperties> SYMBOL_Instance, SI;

  static void Describe(engine::RecordBuilder<StageProperties>& r) {
    r.Field("SYMBOL_Instance", &StageProperties::SYMBOL_Instance).Field("SI", &StageProperties::SI);
  }
};

struct AnimationFile {
  StageProperties StageInstance, STI;
  std::optional<std::string> SYMBOL_name, SN;
  std::optional<TimeLine> TIMELINE;  // its presence selects the long key set
  TimeLine TL;

  static void Describe(engine::RecordBuilder<AnimationFile>& r) {
    r.Field("StageInstance", &AnimationFile::StageInstance).Field("STI", &AnimationFile::STI);
    r.Field("SYMBOL_name", &AnimationFile::SYMBOL_name).Field("SN", &AnimationFile::SN);
    r.Field("TIMELINE", &AnimationFile::TIMELINE).Field("TL", &AnimationFile::TL);
  }
};

struct meta {
  float framerate = 0, FRT = 0;

  static void Describe(engine::RecordBuilder<meta>& r) {
    r.Field("framerate", &meta::framerate).Field("FRT", &meta::FRT);
  }
};

struct ParsedAnimation {
  AnimationFile ANIMATION, AN;
  SymbolDict SYMBOL_DICTIONARY, SD;
  meta metadata, MD;

  static void Describe(engine::RecordBuilder<ParsedAnimation>& r) {
    r.Field("ANIMATION", &ParsedAnimation::ANIMATION).Field("AN", &ParsedAnimation::AN);
    r.Field("SYMBOL_DICTIONARY", &ParsedAnimation::SYMBOL_DICTIONARY).Field("SD", &ParsedAnimation::SD);
    r.Field("metadata", &ParsedAnimation::metadata).Field("MD", &ParsedAnimation::MD);
  }
};

// Gives every layer of the timeline the larger of its stored LayerDuration and each keyframe's index plus
// duration, and the timeline the larger of its stored TimelineDuration and its layers'.
void ComputeDurations(TimeLine& timeline, AtlasKeySet keys);

// The first keyframe whose frames (index to index + duration - 1) hold `frame`; 0 when none does.
size_t KeyframeHolding(const std::vector<Frame>& keyframes, int64_t frame, AtlasKeySet keys);

}  // namespace tapline
