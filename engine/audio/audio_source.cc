/*
 * Turns play, pause, seek and setting calls into voices on the mixer, in two stages. The calls
 * change this object's state, timeline and streams, and Changed() marks it dirty; Commit later
 * hands the result to the mixer in one batch, so several calls in a frame arrive as one edit.
 * Retire compares the heard sample with the end of the clip and of the one-shots and drops what is
 * over. Voice ids live in voice_, tails_, oneShots_ or released_ until they are removed or run
 * out, and an id must not be lost while its voice still sounds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

// Playback members are left at their defaults: a copied voice id would have two sources editing
// one voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Operation("Play", &AudioSource::Play)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("Stop", &AudioSource::Stop);
}

// Setting the clip already in place returns early and leaves its playback running.
void AudioSource::SetClip(AudioClip* clip) {
  if (clip_ == Ref<AudioClip>(clip)) return;
  Stop();
  clip_ = clip;
  Prepare(0);
}

void AudioSource::Play() {
  StartOnSample(0);
}

void AudioSource::PlayScheduled(double dspTime) {
  StartOnSample(SampleOfDspTime(dspTime));
}

void AudioSource::PlayScheduled(AudioClip* clip, double dspTime) {
  // SetClip would stop the source and release its voice, leaving nothing to hand over, so a
  // playing source just gets the new clip.
  if (state_ == State::Playing && clip && clip->LoadState() == AudioClipLoadState::Loaded) {
    clip_ = clip;  // no stop: what plays hands over on the start sample
  } else {
    SetClip(clip);
    // Needed when SetClip returned early for the same clip: a paused source would otherwise resume
    // from its stored position.
    SetTime(0);
  }
  PlayScheduled(dspTime);
}

void AudioSource::StartOnSample(int64_t at) {
  AudioClip* clip = clip_.Get();
  if (!clip) return;
  if (clip->LoadState() != AudioClipLoadState::Loaded) {
    Log::Warning("audio: " + ToString() + " cannot play '" + clip->Name() + "': its audio data is unloaded");
    return;
  }
  // A playing source starts over from 0, a stopped or paused one from its stored position.
  const double from = state_ == State::Playing ? 0 : stored_;
  playing_ = clip->Buffer();
  encoded_ = clip->Encoded();
  StartAt(from, at);
}

// Rounds to the nearest sample, so a product a hair below a whole number does not land one early:
// 1.5 s at 48000 Hz is sample 72000.
int64_t AudioSource::SampleOfDspTime(double dspTime) {
  return std::llround(dspTime * AudioSystem::Current().SampleRate());
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  // Read before the state changes, because PositionAt returns stored_ once the source is not
  // playing. This is the heard position, so sound mixed but not yet heard plays again on resume.
  stored_ = Position();
  state_ = State::Paused;
  timeline_.Clear();
  stream_.reset();
  Prepare(stored_);
  Changed();
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) StartAt(stored_);
}

void AudioSource::Stop() {
  stored_ = 0;
  scheduledEnd_ = kNoEnd;
  // Nothing is sounding or waiting, so the mixer needs no edit; the stored time and the scheduled
  // end have still been reset above.
  if (state_ == State::Stopped && voice_ == 0 && tails_.empty() && oneShots_.empty()) return;
  state_ = State::Stopped;
  ForgetPlaying();
  prepared_.reset();
  // Silent from the next commit, even when a start follows in this frame: a stop hands nothing over.
  if (voice_ != 0) released_.push_back(std::exchange(voice_, 0));
  for (const Tail& tail : tails_) released_.push_back(tail.id);
  tails_.clear();
  // A one-shot with id 0 has not reached the mixer, so dropping its entry is enough.
  for (const OneShot& shot : oneShots_)
    if (shot.id != 0) released_.push_back(shot.id);
  oneShots_.clear();
  Changed();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  AddOneShot(clip, volumeScale, 0);
}

void AudioSource::PlayOneShotScheduled(AudioClip* clip, double dspTime, float volumeScale) {
  AddOneShot(clip, volumeScale, SampleOfDspTime(dspTime));
}

void AudioSource::AddOneShot(AudioClip* clip, float volumeScale, int64_t at) {
  if (!clip) return;
  const std::shared_ptr<const AudioBuffer> buffer = clip->Buffer();
  if (!buffer) {
    Log::Warning("audio: " + ToString() + " cannot play '" + clip->Name() + "': its audio data is unloaded");
    return;
  }
  const double step = StepOf(buffer->frequency);
  if (step <= 0) return;  // at pitch 0 it would never end
  OneShot shot;
  shot.voice.buffer = buffer;
  // An `at` of 0 is raised to the current mixer sample by Commit.
  shot.voice.start = at;
  shot.voice.step = step;
  shot.voice.gain = Gain() * std::max(0.0f, volumeScale);
  oneShots_.push_back(std::move(shot));
  Changed();
}

// A later Play keeps this end, but Stop clears it, and so does a SetClip that changes the clip;
// set it after those.
void AudioSource::SetScheduledEndTime(double dspTime) {
  scheduledEnd_ = SampleOfDspTime(dspTime);
  if (state_ == State::Playing) Changed();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (state_ == State::Playing) Changed();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (state_ == State::Playing) Changed();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
  if (state_ != State::Playing) return;
  // The position depends on the step, so the timeline must learn of the change; volume and mute
  // need no such entry.
  timeline_.Change(StepOf(Frequency()), loop_);
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Both streams were started with the earlier flag, and the prepared one may become the playing
  // one unchanged.
  for (AudioStream* stream : {stream_.get(), prepared_.get()})
    if (stream) stream->SetLoop(loop);
  if (state_ != State::Playing) return;
  timeline_.Change(StepOf(Frequency()), loop_);
  Changed();
}

int AudioSource::Frequency() const {
  if (playing_) return playing_->frequency;
  if (encoded_) return encoded_->frequency;
  return clip_ ? clip_->Frequency() : 0;
}

float AudioSource::Time() const {
  const int frequency = Frequency();
  return frequency > 0 ? static_cast<float>(Position() / frequency) : 0.0f;
}

float AudioSource::TimeHeardAt(double realTime) const {
  const int frequency = Frequency();
  const double heard = AudioSystem::Current().HeardSampleAt(realTime);
  return frequency > 0 ? static_cast<float>(PositionAt(heard) / frequency) : 0.0f;
}

std::optional<double> AudioSource::HeardTimeOf(float seconds) const {
  if (state_ != State::Playing || timeline_.Uncommitted()) return std::nullopt;
  const PlaybackTimeline::Segment& segment = timeline_.Last();
  const int frequency = Frequency();
  if (segment.step <= 0 || frequency <= 0) return std::nullopt;
  // Example: a 44100 Hz clip at pitch 1 on a 48000 Hz mixer has step 0.91875. Started at sample
  // 96000 from position 0, its second 1 lies 44100 / 0.91875 = 48000 samples on, at 144000. No
  // laps are added for a looping clip.
  const double sample = static_cast<double>(segment.start) +
                        (static_cast<double>(seconds) * frequency - segment.position) / segment.step;
  return AudioSystem::Current().RealTimeOfHeardSample(sample);
}

void AudioSource::SetTime(float seconds) {
  const int frequency = Frequency();
  // Without a clip both frequency and length are 0, so the position becomes 0.
  const double position = std::clamp(static_cast<double>(seconds) * frequency, 0.0, Frames());
  if (state_ == State::Playing) {
    StartAt(position);
  } else {
    stored_ = position;
    Prepare(position);
  }
}

int AudioSource::TimeSamples() const {
  return static_cast<int>(std::floor(Position()));
}

void AudioSource::SetTimeSamples(int frames) {
  const double position = std::clamp(static_cast<double>(frames), 0.0, Frames());
  if (state_ == State::Playing) {
    StartAt(position);
  } else {
    stored_ = position;
    Prepare(position);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// Removes the voices at once instead of leaving them to Commit, including released ones that were
// still waiting for it.
void AudioSource::OnDestroy() {
  std::vector<VoiceId> voices = released_;
  if (voice_ != 0) voices.push_back(voice_);
  for (const Tail& tail : tails_) voices.push_back(tail.id);
  for (const OneShot& shot : oneShots_)
    if (shot.id != 0) voices.push_back(shot.id);
  if (!voices.empty()) AudioSystem::Current().RemoveVoices(voices);
  voice_ = 0;
  tails_.clear();
  released_.clear();
  oneShots_.clear();
}

double AudioSource::Frames() const {
  if (playing_) return static_cast<double>(playing_->Frames());
  if (encoded_) return static_cast<double>(encoded_->frames);
  return clip_ ? clip_->Samples() : 0;
}

double AudioSource::PositionAt(double heard) const {
  if (state_ != State::Playing) return stored_;
  const double frames = Frames();
  return std::clamp(timeline_.PositionAt(heard, static_cast<int64_t>(frames)), 0.0, frames);
}

double AudioSource::Position() const {
  return PositionAt(AudioSystem::Current().HeardSample());
}

// Pitch 2 on a 24000 Hz clip with a 48000 Hz mixer gives step 1. The pitch is clamped again
// because Describe registers the field itself, not its setter.
double AudioSource::StepOf(int frequency) const {
  const double pitch = std::clamp(pitch_, 0.0f, kMaxPitch);
  return pitch * frequency / AudioSystem::Current().SampleRate();
}

float AudioSource::Gain() const {
  return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::StartAt(double position, int64_t at) {
  // Must be read before state_ becomes Playing. The flag is kept across several starts in one
  // frame, since the voice from before the first may still have to sound on.
  handover_ = handover_ || state_ == State::Playing;
  restarted_ = true;
  state_ = State::Playing;
  error_.clear();
  if (encoded_) {
    const auto frame = static_cast<int64_t>(std::floor(position));
    // The prepared stream fits only if it decodes the same file from the same whole frame. Prepare
    // floors its position the same way, so an unchanged start matches.
    if (prepared_ && prepared_->Audio() == encoded_ && prepared_->StartFrame() == frame)
      stream_ = std::move(prepared_);
    else
      stream_ = AudioStream::Start(encoded_, frame, loop_);
    prepared_.reset();
  }
  timeline_.Restart(position, StepOf(Frequency()), loop_, at);
  Changed();
}

void AudioSource::Prepare(double position) {
  const AudioClip* clip = clip_.Get();
  prepared_.reset();
  if (clip && clip->IsStreamed())
    prepared_ = AudioStream::Start(clip->Encoded(), static_cast<int64_t>(std::floor(position)), loop_);
}

// Leaves voice_ alone, because its id is still needed to take the voice out of the mixer.
void AudioSource::ForgetPlaying() {
  timeline_.Clear();
  playing_.reset();
  encoded_.reset();
  stream_.reset();
}

void AudioSource::Changed() {
  dirty_ = true;
  if (!tracked_) AudioSystem::Current().Track(*this);
}

// Removals come before additions so that the voices they free can be used again in the same batch.
// Returns false when a one-shot was dropped or the playing clip got no voice.
bool AudioSource::Commit(AudioMixer::Batch& batch, double heard) {
  if (!dirty_) return true;
  dirty_ = false;
  for (VoiceId id : released_) batch.Remove(id);
  released_.clear();
  const int64_t now = batch.RenderedSamples();
  std::erase_if(tails_, [now](const Tail& tail) { return tail.end <= now; });
  if (state_ == State::Playing && (playing_ || stream_)) {
    // Must come before Last() is read, since the segment's start is used below as a definite mixer
    // sample.
    timeline_.Commit(now, heard, static_cast<int64_t>(Frames()));
    const PlaybackTimeline::Segment& segment = timeline_.Last();
    VoiceState state{playing_,     segment.start, segment.position, segment.step,
                     segment.loop, Gain(),        scheduledEnd_,    stream_};
    if (restarted_) {
      // A start on a later sample lets what sounds now play up to it; an earlier start ends that at once.
      for (Tail& tail : tails_) tail.end = std::min(tail.end, segment.start);
      // With a later start the old voice becomes a tail and the new start gets a voice of its own.
      // Otherwise voice_ is kept and overwritten in place, as for a plain seek.
      if (handover_ && voice_ != 0 && segment.start > now)
        tails_.push_back({std::exchange(voice_, 0), segment.start});
    }
    // EndAt, unlike Set, does not bring back a tail that has already left, and it passes on the
    // current volume.
    for (const Tail& tail : tails_) batch.EndAt(tail.id, tail.end, Gain());
    if (voice_ != 0)
      batch.Set(voice_, std::move(state));
    else
      voice_ = batch.Add(std::move(state));
  } else {
    if (voice_ != 0) batch.Remove(std::exchange(voice_, 0));
    for (const Tail& tail : tails_) batch.Remove(tail.id);
    tails_.clear();
  }
  restarted_ = false;
  handover_ = false;
  for (OneShot& shot : oneShots_) {
    if (shot.id != 0) continue;
    // A start already passed becomes now. The result is stored because Retire works out the
    // one-shot's end from it.
    shot.voice.start = std::max(now, shot.voice.start);
    shot.id = batch.Add(shot.voice);
  }
  // A one-shot that found no free voice is dropped rather than retried late.
  const size_t dropped = std::erase_if(oneShots_, [](const OneShot& shot) { return shot.id == 0; });
  return dropped == 0 && (voice_ != 0 || state_ != State::Playing);
}

// Judges by the heard sample, which trails the rendered one, so the source counts as playing until
// its last sample is heard. Returns whether there is still something to follow; a paused source
// with its changes committed and no one-shots gives false.
bool AudioSource::Retire(double heard) {
  if (state_ == State::Playing && (playing_ || stream_)) {
    const double frames = Frames();
    const int64_t failedAt = stream_ ? stream_->EndedAt() : -1;
    const bool failed = failedAt >= 0 && heard >= static_cast<double>(failedAt);
    const bool ended =
        failed ||
        (!timeline_.LoopsAt(heard) && timeline_.PositionAt(heard, static_cast<int64_t>(frames)) >= frames) ||
        heard >= static_cast<double>(scheduledEnd_);
    if (failed) {
      // Taken before ForgetPlaying below releases the stream that holds the message.
      error_ = stream_->ErrorMessage();
      Log::Error("audio: " + ToString() + " stopped before the end of '" +
                 (clip_ ? clip_->Name() : std::string("its clip")) + "': " + error_);
    }
    if (ended) {
      state_ = State::Stopped;
      stored_ = 0;
      scheduledEnd_ = kNoEnd;
      ForgetPlaying();
      // Makes the next Commit remove the voice, whose id is still in voice_.
      dirty_ = true;
    }
  }
  std::erase_if(oneShots_, [heard](const OneShot& shot) {
    if (shot.id == 0) return false;
    // Example: 48000 frames at step 2 last 24000 samples, so a one-shot started at 96000 goes once
    // 120000 is heard. AddOneShot refuses a step of 0, so the division holds.
    const double length = static_cast<double>(shot.voice.buffer->Frames()) / shot.voice.step;
    return heard >= static_cast<double>(shot.voice.start) + length;
  });
  return state_ == State::Playing || voice_ != 0 || dirty_ || !oneShots_.empty();
}

// Drops the voice ids without removing them from a mixer, so those voices must already be gone or
// be cleared by the caller. Settings and a prepared stream stay; StartAt checks that stream before
// using it.
void AudioSource::ResetPlayback() {
  state_ = State::Stopped;
  stored_ = 0;
  scheduledEnd_ = kNoEnd;
  ForgetPlaying();
  voice_ = 0;
  tails_.clear();
  oneShots_.clear();
  released_.clear();
  restarted_ = false;
  handover_ = false;
  dirty_ = false;
  tracked_ = false;
}

}  // namespace engine
