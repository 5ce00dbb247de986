#pragma once

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_font_data.h"

namespace tapline {

// A singer the piano player can voice a note for: its sound-font regions and the clip they cut from.
class ISoundFontVoice {
 public:
  virtual ~ISoundFontVoice() = default;
  virtual bool IsVoiceEnabled() const = 0;
  virtual const SoundFontData* VoiceRegions() const = 0;
  virtual engine::AudioClip* VoiceClip() const = 0;
};

}  // namespace tapline
