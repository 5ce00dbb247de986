#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"

namespace tapline {

// One region of a voice sound font, as its JSON object names the SFZ opcodes. Frame positions count
// sample frames of the voice clip. Fields the playback does not use are kept as read.
struct SFZItem {
  int key = -1;
  int lokey = 0;
  int hikey = 0;
  int pan = 0;
  std::string loop_mode;
  int pitch_keycenter = 0;
  std::string region_label;
  int tune = 0;
  int offset = 0;
  int end = 0;
  int loop_start = 0;
  int loop_end = 0;
  std::string sample;
  int lfo06_wave = 0;
  int lfo06_pitch = 0;
  int lfo06_pitch_oncc129 = 0;
  int lfo06_pitch_oncc1 = 0;
  std::string lfo06_freq;
  int amplitude_oncc11 = 0;
  int amplitude_curvecc11 = 0;

  // `key`, or `pitch_keycenter` when no key is given.
  int RootKey() const { return key != -1 ? key : pitch_keycenter; }

  static void Describe(engine::RecordBuilder<SFZItem>& record);
};

// A character's voice: all samples in one clip and the regions that cut it, sorted by key, with the
// voice's average key and the whole-octave shift toward the melody of the song it sings.
class SoundFontData {
 public:
  std::vector<SFZItem> Items;
  int averageKey = 0;
  // Semitones, whole octaves, added to a note's pitch before the region lookup.
  int offsetKey = 0;
  int soundSampleRate = 48000;

  // The regions of a JSON array: those with neither `key` nor a `pitch_keycenter` are dropped, and when
  // any has a `key` the ones without are dropped too; a region whose sample is empty (`end` <= `offset`)
  // or runs past the clip is left out with a logged error. Not an array, an element that is not a region,
  // or no usable region left: an error.
  static engine::Result<SoundFontData> Read(engine::AudioClip* clip, std::string_view regions);

  // The region whose key is `key`, else whose range holds it, else the first at or above it, else the
  // nearer end of the list; an empty region (keyless, sampleless) when there are none.
  const SFZItem& FindRegion(int key) const;
  // Shifts by the whole octaves between the voice's average and the chart's player melody average
  // (LevelData::averageDvMidi).
  void AlignOctaveToLevel(int levelAverageMidi);

  engine::AudioClip* Clip() const { return clip_.Get(); }

 private:
  engine::Ref<engine::AudioClip> clip_;
  int minKey_ = 128;
  int maxKey_ = 0;
};

}  // namespace tapline
