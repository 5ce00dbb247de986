#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/audio/sound_font_data.h"
#include "game/core/game_object_pool.h"
#include "game/core/singleton_component.h"

namespace tapline {

class BoxBaseData;
class ISoundFontVoice;

// The note player of the characters' voices: each note plays on a sound object of its own (a bare object
// with one audio source) taken from the pool, fades over `minLength` once its length has passed and goes
// back to the pool, active at volume 0. Every note is tagged, so a note's late steps never touch a sound
// object a newer note has taken.
class PianoSoundController : public SingletonComponent<PianoSoundController> {
 public:
  static constexpr int kPreparedSources = 4;
  // The lowest and highest piano keys (MIDI numbers) with a clip of their own in `listPianoNotes`.
  inline static int START_INDEX_NOTE = 21;
  inline static int END_INDEX_NOTE = 108;

  // Seconds: the length of a voice note of 0.01 s or less; the song clock sets it from the chart's tempo.
  float minLength = 0.2f;
  // Frames per second of the voice regions' frame positions; the singing character sets its own.
  int sampleRate = 48000;
  // Per lane, the instrument clip a note without an enabled voice plays on, and the key it sounds at its
  // own pitch.
  std::vector<engine::Ref<engine::AudioClip>> customInstruments;
  std::vector<int> InstOffsets = {48, 50, 52, 54};
  // The fallback instrument: the piano keys outside the clips, and lanes outside `customInstruments`.
  engine::Ref<engine::AudioClip> Instrument1;
  // One clip per piano key, index = key - START_INDEX_NOTE.
  std::vector<engine::Ref<engine::AudioClip>> listPianoNotes;

  static void Describe(engine::TypeBuilder<PianoSoundController>& type);
  // The base step, then the pool of the kept controller (a duplicate removes itself and stops there).
  void Awake() override;

  // A new pool of sound objects in place of the old one (whose objects are left as they are): its
  // template is a new parentless sound object, and kPreparedSources copies are made one per frame.
  void Init();
  const GameObjectPool& SoundPool() const { return *soundPool_; }

  // One note for `singer` (may be null): on its sound-font voice when that is enabled, else on lane
  // `index`'s instrument clip pitched from the clip's key; silent without a clip for the lane. With
  // `heardAt` (real seconds on the frame clock) the note is scheduled to be heard then, its sustain and
  // fade counted from there; otherwise it starts at once.
  void PlaySound(const BoxBaseData& note, const ISoundFontVoice* singer, int index,
                 std::optional<double> heardAt = std::nullopt);
  // The note from the character's voice regions: the region for its key (moved by the voice's octave
  // shift), pitched by the interval folded into an octave either way, from the region's first frame; a
  // note longer than the region's sample holds in the region's loop.
  void PlaySoundFont(const BoxBaseData& note, const ISoundFontVoice& singer,
                     std::optional<double> heardAt = std::nullopt);
  // Pauses every sounding note and frees its source at once.
  void StopSound();
  // Takes exactly four root keys; any other count restores 60, 62, 64, 66.
  void SetInstOffsets(const std::vector<int>& offsets);
  // Plays piano key `key` for `length` seconds at `volume`; `flag` has no effect.
  void playSound(int key, float length, int flag, float volume);
  // A piano key's clip at pitch 1, or outside the keys with clips `Instrument1` pitched from key 105
  // (warned); 0.4 quieter when asked.
  void PlayPianoKey(int key, float length, bool quieter);
  bool checkInit() const { return true; }
  float SamplesToSeconds(int frames) const {
    return static_cast<float>(frames) / static_cast<float>(sampleRate);
  }

 private:
  // The source of a free sound object, tagged with a new note; a new sound object when all are in use.
  engine::AudioSource* TakeSource(uint64_t& note);
  static engine::GameObject* NewSoundObject();
  bool Holds(const engine::AudioSource& source, uint64_t note) const;
  // Plays `clip` at `pitch` and `volume` on a taken source and fades it after `seconds`.
  void PlayFor(engine::AudioClip* clip, float pitch, float volume, float seconds,
               std::optional<double> heardAt = std::nullopt);
  // Starts the taken source at once or scheduled to be heard at `heardAt`; returns the seconds of game
  // time from now until a change made now is heard with the note's start, from which its steps count.
  static double StartHeardAt(engine::AudioSource& source, std::optional<double> heardAt);
  // Fades the note's source over minLength, then stops and frees it, unless a later note has taken it.
  void Fade(engine::AudioSource* source, uint64_t note);
  engine::Routine ReleaseAfter(engine::Ref<engine::AudioSource> source, uint64_t note, double seconds);
  engine::Routine SustainSoundFontNote(engine::Ref<engine::AudioSource> source, uint64_t note, float length,
                                       SFZItem region, double lead);

  std::unique_ptr<GameObjectPool> soundPool_ = std::make_unique<GameObjectPool>();
  // The note each sound object in use plays, by its source's handle; returned ones are absent.
  std::unordered_map<uint64_t, uint64_t> notes_;
  uint64_t lastNote_ = 0;
  int pianoBaseKey = 60;
  std::vector<int> defaultInstOffsets = {60, 62, 64, 66};
  float pianoVolume = 0;
};

}  // namespace tapline
