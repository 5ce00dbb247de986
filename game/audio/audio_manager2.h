#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton_component.h"

namespace tapline {

struct AudioPaths {
  static constexpr std::string_view BACKGROUND_FOLDER = "Audio/";
  static constexpr std::string_view SFX_FOLDER = "Audio/";
  static constexpr std::string_view VOICE_FOLDER = "Audio/";
  static constexpr std::string_view MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
  static constexpr std::string_view SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
  static constexpr std::string_view VOICES_VOLUME_KEY = "VOICES_VOLUME_KEY";
  static constexpr std::string_view BGM_ISLOOP_KEY = "BGM_ISLOOP_KEY";
  static constexpr std::string_view ALL_SOUND_KEY = "ALL_SOUND_KEY";
};

// Picks the folder of a clip loaded by name.
enum class AudioCategory : int32_t { Background = 0, Voice = 1, SFX = 2 };

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  virtual void StopBGM() = 0;
  virtual void PauseBGM() = 0;
  virtual void Mute(bool mute) = 0;
  virtual void MusicOn(bool on) = 0;
  virtual void EffectOn(bool on) = 0;
  virtual void PlaySFX(std::string_view name, std::string_view folder = "", float volume = -1) = 0;
  virtual void PlayBGMusic(std::string_view name) = 0;
  virtual void SetBGMLoop(bool loop) = 0;
  virtual void SetAudioSourceSFXMax(int limit) = 0;
  virtual void SetAudioSourceVoiceMax(int limit) = 0;
  virtual void PlayVoiceClip(std::string_view name) = 0;
  virtual void ChangeMasterVolume(float volume) = 0;
  virtual void ChangeBGMusicVolume(float volume) = 0;
  virtual void ChangeSFXVolume(float volume) = 0;
  virtual void ChangeVoiceVolume(float volume) = 0;
  virtual bool IsMute() = 0;
  virtual engine::AudioSource* GetAudioSourceVoice() = 0;
  virtual engine::AudioSource* GetAudioSourceSFX() = 0;
};

// The game's audio service: background music on one source, with a short fade between clips, a
// remembered menu clip that comes back after some scenes and an optional loop range; sound effects and
// voices on two small pools of sources. Three volumes (music, effects, voices) live in the preferences
// and are read at every use; each is applied times the game volume. Clips by name come from the
// built-in resources under "Audio/".
class AudioManager2 : public SingletonComponent<AudioManager2>, public IAudioManager {
 public:
  // While it answers true (the menus' own music player is playing, which sets it), the background music
  // does not switch.
  inline static std::function<bool()> isBGMusicHeld;

  static constexpr float DEFAULT_MUSIC_VALUE = 0.3f;
  static constexpr float DEFAULT_VOLUME_VALUE = 0.5f;

  // The music source: the one on the service's object (made when there is none).
  engine::Ref<engine::AudioSource> bgmSource;
  // The pools, in creation order; scene data may fill them.
  std::vector<engine::Ref<engine::AudioSource>> audioSourcesSFX;
  std::vector<engine::Ref<engine::AudioSource>> audioSourcesVoices;
  int audioSourceSFXMax = 6;
  int audioSourceVoiceMax = 6;
  float gameVolume = 1;
  // The last clip PlayBGMusic was given.
  engine::Ref<engine::AudioClip> rememberedBGMClip;
  engine::RoutineHandle loopRoutine;

  static void Describe(engine::TypeBuilder<AudioManager2>& type);
  void Awake() override;
  void OnDestroy() override;

  // Stored values; writing stores only.
  float musicVolume() const;
  void SetMusicVolume(float volume);
  float sfxVolume() const;
  void SetSfxVolume(float volume);
  float voiceVolume() const;
  void SetVoiceVolume(float volume);
  // True exactly when the stored value is 1.
  bool bgmISLOOP() const;
  void SetBgmISLOOP(bool loop);
  float AllSoundValue() const;
  void SetAllSoundValue(float value);

  void ChangeBGMusicVolume(float volume) override;
  void ChangeSFXVolume(float volume) override;
  void ChangeVoiceVolume(float volume) override;
  void ChangeMasterVolume(float volume) override;
  // Applies the stored volumes again (writing them back).
  void UpdateVolume();
  void SetGameVolume(float factor);
  void MusicOn(bool on) override;
  void EffectOn(bool on) override;
  // Muting stores 0 for all three; unmuting applies what is stored, so it does not bring them back.
  void Mute(bool mute) override;
  bool IsMute() override;

  // Switches the music (ignored while the menu player plays) and remembers a clip that is not null.
  void PlayBGMusic(engine::AudioClip* clip, bool fade = true);
  void PlayBGMusicTemp(engine::AudioClip* clip, bool fade = true);
  void PlayBGMusic(std::string_view name) override;
  void PlayBGM();
  void PauseBGM() override;
  // Stops the music and clears its clip; the remembered clip stays.
  void StopBGM() override;
  bool IsPlayingBGM() const;
  engine::AudioClip* GetBgmClip() const;
  void SetBGMLoop(bool loop) override;
  // Plays loopStart..loopEnd (seconds of the clip): once, then the music stops and its clip is cleared,
  // or over and over.
  void SetBGMLoop(bool isLoop, float loopStart, float loopEnd);
  engine::Routine SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd);

  // At `volume` when above 0, else at the stored effect volume; times the game volume either way.
  void PlaySFX(std::string_view name, std::string_view folder = "", float volume = -1) override;
  void PlaySFX(engine::AudioClip* clip, std::string_view text = "");
  // The clip scheduled on the mixer to be heard at `heardAt`, real seconds on the frame clock; its source.
  engine::AudioSource* PlaySFXHeardAt(engine::AudioClip* clip, double heardAt);
  void PlayVoiceClip(std::string_view name) override;
  // A free source of the pool; when all play and the pool is full, its first source, stopped.
  engine::AudioSource* GetAudioSourceSFX() override;
  engine::AudioSource* GetAudioSourceVoice() override;
  void SetAudioSourceSFXMax(int limit) override { audioSourceSFXMax = limit; }
  void SetAudioSourceVoiceMax(int limit) override { audioSourceVoiceMax = limit; }

  static std::string GetCategoryFolder(AudioCategory category);
  // The clip at folder + name (the category's folder when `folder` is empty), looked up at every call.
  static engine::AudioClip* LoadClip(AudioCategory category, std::string_view name, std::string_view folder);

 private:
  static constexpr float kFadeTime = 0.3f;

  float AppliedMusicVolume() const { return musicVolume() * gameVolume; }
  void SwitchBGMusic(engine::AudioClip* clip, bool fade);
  engine::Routine FadeToBGMusic(engine::Ref<engine::AudioClip> clip);
  void ResumeRememberedBGMusic();
  void OnSceneLoaded(const std::string& name);
  // Starts or resumes the music source; a source already playing goes on.
  void PlayMusicSource();
  // Moves the music to `seconds`, dropping an end scheduled by an earlier pass of the loop.
  void SeekMusic(float seconds);
  // Ends the music where the clip reaches `clipSeconds`, on the mixer's clock.
  void ScheduleMusicEnd(float clipSeconds);
  engine::AudioSource* TakeSource(std::vector<engine::Ref<engine::AudioSource>>& pool, int max, float volume);
  // At once, or from the mixer sample at `dspTime`.
  void PlayOn(engine::AudioSource* source, engine::AudioClip* clip, float volume,
              std::optional<double> dspTime = std::nullopt);

  engine::RoutineHandle fadeRoutine_;
  int sceneLoadedHandler_ = 0;
};

}  // namespace tapline
