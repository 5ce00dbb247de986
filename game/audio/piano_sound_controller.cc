/*
 * Plays note sounds on pooled audio sources by pitching clips: lane instruments or a singer's
 * sound font through PlaySound, piano keys through playSound. A note takes a source with
 * TakeSource, sets clip and pitch, starts at once or for a given heard time, and leaves a
 * coroutine to time its end. That coroutine finishes in Fade, which gives the source back to the
 * pool. Sources are reused while older coroutines may still be waiting, so notes_ maps a source to
 * the number of the note now on it, and late steps check that number through Holds before they
 * change the source.
 */
#include "game/audio/piano_sound_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_font_voice.h"
#include "game/chart/box_base_data.h"

namespace tapline {

namespace {

constexpr float kShortestNote = 0.01f;

// The interval from the region's root, folded by whole octaves into 1..12 above or -12..-1 below, so the
// pitch stays within half and double.
int FoldedInterval(int interval) {
  // Whole octaves fold to 12, not to 0: 24 gives 23 % 12 + 1 = 12, while 19 gives 7 and 13 gives
  // 1.
  if (interval > 12) return (interval - 1) % 12 + 1;
  if (interval < -12) return -((-interval - 1) % 12 + 1);
  return interval;
}

uint64_t KeyOf(const engine::AudioSource* source) {
  return source->Key().Packed();
}

}  // namespace

void PianoSoundController::Describe(engine::TypeBuilder<PianoSoundController>& type) {
  type.Field("minLength", &PianoSoundController::minLength)
      .Field("sampleRate", &PianoSoundController::sampleRate)
      .Field("customInstruments", &PianoSoundController::customInstruments)
      .Field("InstOffsets", &PianoSoundController::InstOffsets)
      .Field("Instrument1", &PianoSoundController::Instrument1)
      .Field("listPianoNotes", &PianoSoundController::listPianoNotes)
      .Operation("StopSound", &PianoSoundController::StopSound);
}

void PianoSoundController::Awake() {
  if (AwakeAsInstance()) Init();
}

// Must run before any note is played or stopped, since those paths use the pool without a null
// check.
void PianoSoundController::Init() {
  soundPool_ = std::make_unique<GameObjectPool>();
  StartCoroutine(soundPool_->Prewarm(NewSoundObject(), nullptr, kPreparedSources));
}

engine::GameObject* PianoSoundController::NewSoundObject() {
  engine::GameObject* object = engine::GameObject::Create("PianoSound");
  object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  return object;
}

engine::AudioSource* PianoSoundController::TakeSource(uint64_t& note) {
  // The pool cannot grow (its template has no parent), so a busy pool gets a new object of its own.
  engine::GameObject* object = soundPool_->Get(true);
  if (!object) {
    object = NewSoundObject();
    soundPool_->AddInUse(object);
  }
  engine::AudioSource* taken = object->GetComponent<engine::AudioSource>();
  // Numbers only grow, so overwriting the entry makes Holds false for the note that had this
  // source before, and its waiting coroutine can no longer fade or seek it.
  note = ++lastNote_;
  notes_[KeyOf(taken)] = note;
  engine::Tweens::Kill(engine::Ref<engine::Object>(taken));  // an earlier note's fade
  taken->Stop();
  // A finished or interrupted fade leaves the volume lowered, so it is reset for the next note.
  taken->SetVolume(1);
  return taken;
}

bool PianoSoundController::Holds(const engine::AudioSource& source, uint64_t note) const {
  const auto held = notes_.find(KeyOf(&source));
  return held != notes_.end() && held->second == note;
}

// Lowers the volume to 0 over minLength seconds, then stops the source and releases it. Does
// nothing when the source has passed to another note or was already stopped by StopSound.
void PianoSoundController::Fade(engine::AudioSource* source, uint64_t note) {
  if (!Holds(*source, note)) return;
  const engine::Ref<engine::AudioSource> faded(source);
  const engine::Ref<PianoSoundController> self(this);
  engine::Tweens::To([faded] { return faded ? faded->Volume() : 0.0f; },
                     [faded](float volume) {
                       if (engine::AudioSource* live = faded.Get()) live->SetVolume(volume);
                     },
                     0.0f, minLength)
      .SetTarget(engine::Ref<engine::Object>(source))
      .OnComplete([faded, self, note] {
        // Checked again because the source or the controller may be gone, or the source taken by a
        // newer note, by the time the fade ends.
        engine::AudioSource* live = faded.Get();
        PianoSoundController* owner = self.Get();
        if (!live || !owner || !owner->Holds(*live, note)) return;
        live->Stop();
        owner->notes_.erase(KeyOf(live));
        owner->soundPool_->Release(live->GetGameObject());
      });
}

engine::Routine PianoSoundController::ReleaseAfter(engine::Ref<engine::AudioSource> source, uint64_t note,
                                                   double seconds) {
  co_yield engine::Wait::Seconds(seconds);
  if (engine::AudioSource* live = source.Get()) Fade(live, note);
}

void PianoSoundController::StopSound() {
  // A copy, because the loop releases objects to the pool while it walks the list.
  const std::vector<engine::Ref<engine::GameObject>> inUse = soundPool_->InUseList();
  for (const engine::Ref<engine::GameObject>& object : inUse) {
    engine::AudioSource* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) continue;
    engine::Tweens::Kill(engine::Ref<engine::Object>(source));
    source->Pause();
    // With the entry gone, coroutines still waiting on this note fail Holds and do not release the
    // object a second time.
    notes_.erase(KeyOf(source));
    soundPool_->Release(object);
  }
}

void PianoSoundController::SetInstOffsets(const std::vector<int>& offsets) {
  InstOffsets = offsets.size() == 4 ? offsets : defaultInstOffsets;
}

void PianoSoundController::PlayFor(engine::AudioClip* clip, float pitch, float volume, float seconds,
                                   std::optional<double> heardAt) {
  uint64_t id = 0;
  engine::AudioSource* source = TakeSource(id);
  source->SetClip(clip);
  source->SetPitch(pitch);
  source->SetVolume(volume);
  const double lead = StartHeardAt(*source, heardAt);
  // The wait is counted from now, so the delay before the sound is heard is added to the note's
  // own length.
  StartCoroutine(ReleaseAfter(source, id, lead + seconds));
}

double PianoSoundController::StartHeardAt(engine::AudioSource& source, std::optional<double> heardAt) {
  if (!heardAt) {
    source.Play();
    return 0;
  }
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  source.PlayScheduled(audio.DspTimeHeardAt(*heardAt));
  // Volume changes and seeks of this frame are heard from EarliestHeardTime on, so the note's steps, made
  // the same way, are due that much before what they change is to be heard.
  return std::max(0.0, *heardAt - audio.EarliestHeardTime()) * engine::Time::TimeScale();
}

void PianoSoundController::PlaySound(const BoxBaseData& note, const ISoundFontVoice* singer, int index,
                                     std::optional<double> heardAt) {
  if (singer && singer->IsVoiceEnabled()) {
    PlaySoundFont(note, *singer, heardAt);
    return;
  }
  const auto lane = static_cast<size_t>(index);
  // A lane needs both an instrument and its root key, so the index must lie inside both lists; a
  // negative index is ruled out before the converted value counts.
  const bool known = index >= 0 && lane < customInstruments.size() && lane < InstOffsets.size();
  if (!known && !customInstruments.empty())
    engine::Log::Warning("Piano: lane " + std::to_string(index) + " has no instrument; Instrument1 plays it");
  engine::AudioClip* clip = customInstruments.empty() ? nullptr
                            : known                   ? customInstruments[lane].Get()
                                                      : Instrument1.Get();
  if (!clip) return;
  const int root = known ? InstOffsets[lane] : pianoBaseKey;
  // Twelve semitones double the playback rate: midi 72 on root 60 gives exp2(1) = 2, and midi 48
  // gives 0.5.
  PlayFor(clip, std::exp2(static_cast<float>(note.midi - root) / 12), 1, note.length, heardAt);
}

void PianoSoundController::playSound(int key, float length, int /*flag*/, float volume) {
  // The volume is kept, so it also applies to later PlayPianoKey calls until it is set again.
  pianoVolume = volume;
  PlayPianoKey(key, length, false);
}

void PianoSoundController::PlayPianoKey(int key, float length, bool quieter) {
  // Keys in range have a recording each, with START_INDEX_NOTE at slot 0, and play at pitch 1;
  // keys outside it are pitched from Instrument1.
  engine::AudioClip* clip = nullptr;
  float pitch = 1;
  if (key < START_INDEX_NOTE || key > END_INDEX_NOTE) {
    engine::Log::Warning("PLAY UNWANT NOTE ID " + std::to_string(key));
    clip = Instrument1.Get();
    pitch = std::exp2(static_cast<float>(key - pianoBaseKey - 45) / 12);
  } else if (const auto slot = static_cast<size_t>(key - START_INDEX_NOTE); slot < listPianoNotes.size()) {
    clip = listPianoNotes[slot].Get();
  }
  PlayFor(clip, pitch, quieter ? pianoVolume - 0.4f : pianoVolume, length);
}

void PianoSoundController::PlaySoundFont(const BoxBaseData& note, const ISoundFontVoice& singer,
                                         std::optional<double> heardAt) {
  const SoundFontData* voice = singer.VoiceRegions();
  // Leaves before a source is taken, so a voice without regions plays nothing and holds nothing
  // from the pool.
  if (!voice || voice->Items.empty()) return;
  const int key = note.midi + voice->offsetKey;
  const SFZItem& region = voice->FindRegion(key);
  const float length = note.length <= kShortestNote ? minLength : note.length;
  uint64_t id = 0;
  engine::AudioSource* source = TakeSource(id);
  source->SetClip(singer.VoiceClip());
  source->SetPitch(std::exp2(static_cast<float>(FoldedInterval(key - region.RootKey())) / 12));
  // Region positions are sample frames and SetTime takes seconds: frame 22050 at a sampleRate of
  // 44100 is 0.5 s.
  source->SetTime(static_cast<float>(region.offset) / static_cast<float>(sampleRate));
  const double lead = StartHeardAt(*source, heardAt);
  StartCoroutine(SustainSoundFontNote(source, id, length, region, lead));
}

// Keeps a note sounding for its length, repeating the region's loop when the region is too short,
// then fades it. The region is taken by value because the coroutine outlives the call that found
// it.
engine::Routine PianoSoundController::SustainSoundFontNote(engine::Ref<engine::AudioSource> source,
                                                           uint64_t note, float length, SFZItem region,
                                                           double lead) {
  engine::AudioSource* live = source.Get();
  if (!live) co_return;
  const float pitch = live->Pitch();
  // Playing time of a frame count at this pitch; a pitch of 2 halves it, so 44100 frames at 44100
  // per second last 0.5 s.
  const auto at = [this, pitch](int frames) { return static_cast<float>(frames) / sampleRate / pitch; };
  // Each step waits for its game time counted from the note's start, so the frame a wait ends late by
  // never adds up over the loop's jumps.
  double due = engine::Time::State().time + lead;
  const auto until = [&due](float seconds) {
    due += seconds;
    // The deadline is copied because due moves on with the next step; the small tolerance absorbs
    // rounding in the summed times.
    return engine::Wait::Until([deadline = due] { return engine::Time::State().time >= deadline - 1e-6; });
  };
  float remaining = length;
  // The waits add up to the note's length. With offset 0, loop 1 s to 2 s, region end 3 s,
  // minLength 0.1 and length 6, the first pass takes 2 s and leaves 4; three passes of 1 s leave
  // 1, since 1.1 no longer exceeds 3 - 1; the last wait takes that 1 s. A loop length of 0 must
  // not enter the loop, as remaining would never shrink.
  if (remaining > at(region.end - region.offset)) {
    const float stop = at(region.end);
    const float loopStart = at(region.loop_start);
    // Without a loop end the loop runs to the region's end.
    const float loopEnd = region.loop_end > 0 ? at(region.loop_end) : stop;
    const float loopLength = loopEnd - loopStart;
    const float firstPass = loopEnd - at(region.offset);
    co_yield until(firstPass);
    remaining -= firstPass;
    // Each pass plays the loop once more, then jumps back to its start while the note lasts.
    while (loopLength > 0 && remaining + minLength > stop - loopStart) {
      co_yield until(loopLength);
      remaining -= loopLength;
      // Looked up anew after the wait, during which the source may have been destroyed or given to
      // another note.
      live = source.Get();
      if (!live || !Holds(*live, note)) co_return;
      // A position in the clip, so unlike the waits it is not divided by the pitch.
      live->SetTime(static_cast<float>(region.loop_start) / static_cast<float>(sampleRate));
      // A playing source seeks; one whose clip ran out starts again there.
      if (!live->IsPlaying()) live->Play();
    }
  }
  // For a note that fits its region this is the only wait. Fade checks Holds itself, and its
  // minLength comes on top of the note's length.
  co_yield until(remaining);
  if ((live = source.Get())) Fade(live, note);
}

}  // namespace tapline
