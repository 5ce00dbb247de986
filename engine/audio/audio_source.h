#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/playback_timeline.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

// Plays a clip through the World's AudioSystem, plus any number of one-shot sounds.
//
// Time is the position of the clip's sample being heard, taken from the mixer's clock once per frame,
// not from the frame clock: it runs at the pitch, never decreases while playing, and holds still while
// paused. A start or seek holds the new position until its first sample is heard (a device latency
// later), so Time() reads what was asked at once. Changes reach the mixer at the end of the frame
// (AudioSystem::Flush), together with those of every other source.
//
// A streamed clip plays from an AudioStream made at each start or seek; while stopped or paused, the
// source keeps one decoding ahead from where Play will start, so the start finds it filled. A decode error
// mid-stream stops the source once its last good sample is heard, logs the error and keeps it for
// TakePlaybackError.
//
// Play starts a stopped source at its time (0 unless set), resumes a paused one, and restarts a
// playing one from the beginning. A clip that ends without looping stops the source and its time goes
// back to 0; so does Stop. Setting another clip stops the source. One-shots play at the volume and
// pitch of the moment and do not count as playing; Stop ends them too.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // The settings; a copy does not play.
  AudioSource(const AudioSource& other);

  Ref<AudioClip> Clip() const { return clip_; }
  void SetClip(AudioClip* clip);

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // Play and PlayOneShot with the first sample on the mixer sample at `dspTime` (AudioSettings::DspTime),
  // so that a sound is heard at a set instant (AudioSystem::DspTimeHeardAt). Silent until then, the time
  // holding where it starts; a time the mixer has already passed when the frame's changes reach it starts
  // the sound at once, whole. On a playing source the sound playing goes on up to that sample and the new
  // start takes over on it, so a clip joins the one before without a gap (a Stop in between cuts it).
  void PlayScheduled(double dspTime);
  // PlayScheduled of `clip` from its start, handing over in the same way from what plays now.
  void PlayScheduled(AudioClip* clip, double dspTime);
  void PlayOneShotScheduled(AudioClip* clip, double dspTime, float volumeScale = 1);
  // Stops the clip when the mixer reaches `dspTime` (AudioSettings::DspTime), on that very sample.
  void SetScheduledEndTime(double dspTime);
  // Why the clip stopped before its end (a decode error mid-stream), once; empty otherwise.
  std::string TakePlaybackError() { return std::exchange(error_, std::string()); }

  bool IsPlaying() const { return state_ == State::Playing; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // Also the playback speed: the clip is resampled. Kept within [0, kMaxPitch].
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Seconds into the clip; setting it while playing seeks, otherwise it is where Play starts.
  float Time() const;
  void SetTime(float seconds);
  // The clip time heard at `realTime`, real seconds on the frame clock (an input event's time): Time() moved
  // by the samples heard between then and this frame. Time() itself while not playing.
  float TimeHeardAt(double realTime) const;
  // When clip time `seconds` is heard at the speed in force, real seconds on the frame clock; none while
  // not playing and until the mixer has taken the start (the end of the frame that played it).
  std::optional<double> HeardTimeOf(float seconds) const;
  // The same in clip frames.
  int TimeSamples() const;
  void SetTimeSamples(int frames);

  // High enough for an instrument clip played far above its root key (2^(79/12): MIDI 127 from key 48).
  static constexpr float kMaxPitch = 128;

  // Plays the clip when enabled with playOnAwake set; stops when disabled.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<AudioSource>& type);

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  static constexpr int64_t kNoEnd = std::numeric_limits<int64_t>::max();

  struct OneShot {
    VoiceState voice;
    VoiceId id = 0;  // 0 until committed
  };
  // A voice that sounds on up to the mixer sample a scheduled start takes over on.
  struct Tail {
    VoiceId id;
    int64_t end;
  };

  // Clip frames, fractional: the position heard at mixer sample `heard` while playing, the stored one
  // otherwise.
  double PositionAt(double heard) const;
  double Position() const;
  int Frequency() const;
  double Frames() const;
  double StepOf(int frequency) const;
  float Gain() const;
  static int64_t SampleOfDspTime(double dspTime);
  // `at`: a mixer sample to start on (0: the commit's).
  void StartOnSample(int64_t at);
  void StartAt(double position, int64_t at = 0);
  void AddOneShot(AudioClip* clip, float volumeScale, int64_t at);
  // A stream of the clip from `position` on decoding ahead while the source waits, or none.
  void Prepare(double position);
  // Clears what is playing.
  void ForgetPlaying();
  void Changed();
  // The system's side: hand the pending changes to the mixer (false when a sound found no free voice),
  // notice the end, forget playback.
  bool Commit(AudioMixer::Batch& batch, double heard);
  bool Retire(double heard);
  void ResetPlayback();

  // Settings (the registered fields).
  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  // Playback.
  State state_ = State::Stopped;
  std::shared_ptr<const AudioBuffer> playing_;   // the clip's samples while playing or paused
  std::shared_ptr<const EncodedAudio> encoded_;  // or its file, when streamed
  std::shared_ptr<AudioStream> stream_;          // the playing stream of the file
  std::shared_ptr<AudioStream> prepared_;        // decoding ahead for the next start
  std::string error_;
  double stored_ = 0;  // position while stopped or paused
  PlaybackTimeline timeline_;
  VoiceId voice_ = 0;
  int64_t scheduledEnd_ = kNoEnd;
  std::vector<OneShot> oneShots_;
  std::vector<Tail> tails_;
  std::vector<VoiceId> released_;  // voices to take out at the next commit
  bool restarted_ = false;         // a start or seek waits for the next commit
  bool handover_ = false;          // of a source that was playing: its voice may sound on until it
  bool dirty_ = false;
  bool tracked_ = false;
};

}  // namespace engine
