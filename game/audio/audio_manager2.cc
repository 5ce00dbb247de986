/*
 * Plays background music on one source, and sound effects and voices on two growing pools of
 * sources. Volumes and the loop flag live in the player preferences and are read back whenever
 * they are needed; gameVolume is a passing factor applied on top and never saved with them. Music
 * changes go through SwitchBGMusic, which may refuse, cut or fade. Timed work, such as fades,
 * range loops and the delayed resume, runs in coroutines that look the music source up again after
 * a wait, since it can disappear meanwhile. Awake must have run before music can play.
 */
#include "game/audio/audio_manager2.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"

namespace tapline {

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

// The scenes after which the remembered menu music comes back.
bool ResumesRememberedMusic(const std::string& scene) {
  // The scene name is built on each call, so a changed MODE_SELECT_3 takes effect at the next
  // scene load.
  return scene == "ModeSelect" + std::to_string(GameConfig::MODE_SELECT_3) || scene == "Leaderboard";
}

}  // namespace

void AudioManager2::Describe(engine::TypeBuilder<AudioManager2>& type) {
  type.Field("audioSourcesSFX", &AudioManager2::audioSourcesSFX)
      .Field("audioSourcesVoices", &AudioManager2::audioSourcesVoices)
      .Field("audioSourceSFXMax", &AudioManager2::audioSourceSFXMax)
      .Field("audioSourceVoiceMax", &AudioManager2::audioSourceVoiceMax);
}

void AudioManager2::Awake() {
  // When this instance is not accepted, nothing is set up: it gets no music source and no scene
  // handler, and OnDestroy has nothing to remove.
  if (!AwakeAsInstance()) return;
  AudioSource* music = GetComponent<AudioSource>();
  if (!music) {
    music = GetGameObject()->AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
  }
  // The source must be stored before UpdateVolume, which reaches it through bgmSource.
  bgmSource = music;
  UpdateVolume();
  // The scene manager's handler holds a weak reference, so a scene loaded after this object has
  // gone does nothing.
  engine::Ref<AudioManager2> self(this);
  sceneLoadedHandler_ =
      engine::SceneManager::AddSceneLoaded([self](const std::string& name, engine::LoadSceneMode) {
        if (AudioManager2* service = self.Get()) service->OnSceneLoaded(name);
      });
}

void AudioManager2::OnDestroy() {
  // 0 stands for no handler. Resetting to it below makes a second call harmless.
  if (sceneLoadedHandler_ != 0) engine::SceneManager::RemoveHandler(sceneLoadedHandler_);
  sceneLoadedHandler_ = 0;
}

float AudioManager2::musicVolume() const {
  return PlayerPrefs::GetFloat(AudioPaths::MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VALUE);
}
void AudioManager2::SetMusicVolume(float volume) {
  PlayerPrefs::SetFloat(AudioPaths::MUSIC_VOLUME_KEY, volume);
}
float AudioManager2::sfxVolume() const {
  return PlayerPrefs::GetFloat(AudioPaths::SFX_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::SetSfxVolume(float volume) {
  PlayerPrefs::SetFloat(AudioPaths::SFX_VOLUME_KEY, volume);
}
float AudioManager2::voiceVolume() const {
  return PlayerPrefs::GetFloat(AudioPaths::VOICES_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::SetVoiceVolume(float volume) {
  PlayerPrefs::SetFloat(AudioPaths::VOICES_VOLUME_KEY, volume);
}
bool AudioManager2::bgmISLOOP() const {
  // The flag is stored as a float, and exactly 1 means looping. With nothing stored the music
  // loops.
  return PlayerPrefs::GetFloat(AudioPaths::BGM_ISLOOP_KEY, 1.0f) == 1.0f;
}
void AudioManager2::SetBgmISLOOP(bool loop) {
  PlayerPrefs::SetFloat(AudioPaths::BGM_ISLOOP_KEY, loop ? 1.0f : 0.0f);
}
float AudioManager2::AllSoundValue() const {
  return PlayerPrefs::GetFloat(AudioPaths::ALL_SOUND_KEY, 1.0f);
}
void AudioManager2::SetAllSoundValue(float value) {
  PlayerPrefs::SetFloat(AudioPaths::ALL_SOUND_KEY, value);
}

void AudioManager2::ChangeBGMusicVolume(float volume) {
  SetMusicVolume(volume);
  if (AudioSource* music = bgmSource.Get()) music->SetVolume(AppliedMusicVolume());
}

void AudioManager2::ChangeSFXVolume(float volume) {
  SetSfxVolume(volume);
  // The plain volume is saved and the game factor goes to the sources alone. A volume of 0.8 with
  // a gameVolume of 0.5 is saved as 0.8 and played at 0.4.
  for (const auto& source : audioSourcesSFX)
    if (source) source->SetVolume(sfxVolume() * gameVolume);
}

void AudioManager2::ChangeVoiceVolume(float volume) {
  SetVoiceVolume(volume);
  for (const auto& source : audioSourcesVoices)
    if (source) source->SetVolume(volume * gameVolume);
}

void AudioManager2::ChangeMasterVolume(float volume) {
  ChangeBGMusicVolume(volume);
  ChangeSFXVolume(volume);
  ChangeVoiceVolume(volume);
}

void AudioManager2::UpdateVolume() {
  // Each call saves the value it has just read, so on a first run this also writes the defaults
  // into the preferences.
  ChangeBGMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());
  ChangeVoiceVolume(voiceVolume());
}

// Changes what is heard without altering the saved volumes, so setting the factor back to its old
// value restores the old levels.
void AudioManager2::SetGameVolume(float factor) {
  gameVolume = factor;
  UpdateVolume();
}

void AudioManager2::MusicOn(bool on) {
  // Turning music on saves the default volume, not the level the player had before; turning it off
  // saves 0.
  ChangeBGMusicVolume(on ? DEFAULT_MUSIC_VALUE : 0.0f);
}

void AudioManager2::EffectOn(bool on) {
  ChangeSFXVolume(on ? DEFAULT_VOLUME_VALUE : 0.0f);
}

void AudioManager2::Mute(bool mute) {
  if (!mute) {
    UpdateVolume();
    return;
  }
  ChangeBGMusicVolume(0);
  ChangeSFXVolume(0);
  ChangeVoiceVolume(0);
}

bool AudioManager2::IsMute() {
  // Judges by the saved volumes, so a gameVolume of 0 does not count as muted.
  return musicVolume() == 0 && voiceVolume() == 0 && sfxVolume() == 0;
}

void AudioManager2::PlayBGMusic(AudioClip* clip, bool fade) {
  SwitchBGMusic(clip, fade);
  // The clip is remembered even if SwitchBGMusic refused it because the music is held, so
  // ResumeRememberedBGMusic can bring it up later. A null clip leaves the remembered one in place.
  if (clip) rememberedBGMClip = clip;
}

// Leaves the remembered clip alone, so the menu music can return after a temporary piece.
void AudioManager2::PlayBGMusicTemp(AudioClip* clip, bool fade) {
  SwitchBGMusic(clip, fade);
}

void AudioManager2::PlayBGMusic(std::string_view name) {
  if (AudioClip* clip = LoadClip(AudioCategory::Background, name, ""))
    PlayBGMusic(clip, true);
  else
    engine::Log::Info("Not found BGMusic: " + std::string(name));
}

void AudioManager2::PlayBGM() {
  AudioSource* music = bgmSource.Get();
  if (music && music->Clip()) PlayMusicSource();
}

void AudioManager2::PauseBGM() {
  if (AudioSource* music = bgmSource.Get()) music->Pause();
}

void AudioManager2::StopBGM() {
  AudioSource* music = bgmSource.Get();
  if (!music) return;
  music->Stop();
  // Dropping the clip is what sets this apart from PauseBGM: after a stop, PlayBGM finds no clip
  // and does nothing.
  music->SetClip(nullptr);
}

bool AudioManager2::IsPlayingBGM() const {
  const AudioSource* music = bgmSource.Get();
  return music && music->IsPlaying();
}

AudioClip* AudioManager2::GetBgmClip() const {
  const AudioSource* music = bgmSource.Get();
  return music ? music->Clip().Get() : nullptr;
}

void AudioManager2::SetBGMLoop(bool loop) {
  SetBgmISLOOP(loop);
  if (AudioSource* music = bgmSource.Get()) music->SetLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop, float loopStart, float loopEnd) {
  if (loopStart >= loopEnd) {
    engine::Log::Error("Loop end time must be bigger than loop start time");
    return;
  }
  // A NaN slips through the comparison above, because comparing with NaN is false; isfinite
  // catches it here. A start of exactly 0 is allowed.
  if (loopStart < 0 || loopEnd < 0 || !std::isfinite(loopStart) || !std::isfinite(loopEnd)) {
    engine::Log::Error("Loop time must be bigger than 0");
    return;
  }
  const AudioSource* music = bgmSource.Get();
  if (music && music->Clip() && music->IsPlaying()) {
    const float length = music->Clip()->Length();
    if (length < loopStart || length < loopEnd)
      engine::Log::Error("Loop time must be bigger than audio clip length");
  }
  // The earlier range is stopped first, or two routines would both seek the same source.
  StopCoroutine(loopRoutine);
  loopRoutine = StartCoroutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
}

engine::Routine AudioManager2::SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd) {
  // A range applies to music that is already playing; otherwise the request ends here without
  // effect.
  if (!IsPlayingBGM()) co_return;
  if (loopStart != 0 || loopEnd != 0) {
    SetBgmISLOOP(isLoop);
    SeekMusic(loopStart);
    // Waits out one pass: a range from 10 to 25 seeks to 10 and waits 15 seconds. The wait follows
    // the clock, not the source's position, so the two match at normal pitch.
    co_yield engine::Wait::Seconds(loopEnd - loopStart);
    AudioSource* music = bgmSource.Get();
    if (!music) co_return;
    ScheduleMusicEnd(loopEnd);
    // The flag is read again after the wait, so a SetBGMLoop(false) made during the pass ends the
    // looping when the pass is over.
    if (bgmISLOOP()) {
      // Each pass is a new routine. Its handle replaces the old one, so a later SetBGMLoop stops
      // the pass that is actually running.
      loopRoutine = StartCoroutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
    } else {
      music->Stop();
      music->SetClip(nullptr);
    }
  } else {
    SeekMusic(0);
  }
  if (AudioSource* music = bgmSource.Get()) {
    music->SetLoop(bgmISLOOP());
    PlayMusicSource();
  }
}

void AudioManager2::PlaySFX(std::string_view name, std::string_view folder, float volume) {
  AudioClip* clip = LoadClip(AudioCategory::SFX, name, folder);
  if (!clip) {
    engine::Log::Info("Not found");
    return;
  }
  // A volume of 0 or less means the saved effects volume, so passing 0 does not silence the sound.
  // A positive volume replaces the saved one but is still scaled by gameVolume.
  PlayOn(GetAudioSourceSFX(), clip, (volume > 0 ? volume : sfxVolume()) * gameVolume);
}

void AudioManager2::PlaySFX(AudioClip* clip, std::string_view text) {
  (void)text;
  if (!clip) {
    engine::Log::Info("Not found");
    return;
  }
  PlayOn(GetAudioSourceSFX(), clip, sfxVolume() * gameVolume);
}

AudioSource* AudioManager2::PlaySFXHeardAt(AudioClip* clip, double heardAt) {
  if (!clip) return nullptr;
  AudioSource* source = GetAudioSourceSFX();
  // The moment at which the sound should be heard is converted to the audio clock's time, and
  // playback is scheduled for it instead of starting now.
  PlayOn(source, clip, sfxVolume() * gameVolume, engine::AudioSystem::Current().DspTimeHeardAt(heardAt));
  // The source still belongs to the pool and may be given to another sound later, so the caller
  // should not hold on to it beyond this one.
  return source;
}

void AudioManager2::PlayVoiceClip(std::string_view name) {
  AudioClip* clip = LoadClip(AudioCategory::Voice, name, "");
  if (!clip) {
    engine::Log::Info("Not found");
    return;
  }
  PlayOn(GetAudioSourceVoice(), clip, voiceVolume() * gameVolume);
}

AudioSource* AudioManager2::GetAudioSourceSFX() {
  return TakeSource(audioSourcesSFX, audioSourceSFXMax, sfxVolume());
}

AudioSource* AudioManager2::GetAudioSourceVoice() {
  return TakeSource(audioSourcesVoices, audioSourceVoiceMax, voiceVolume());
}

std::string AudioManager2::GetCategoryFolder(AudioCategory category) {
  switch (category) {
    case AudioCategory::Background:
      return std::string(AudioPaths::BACKGROUND_FOLDER);
    case AudioCategory::Voice:
      return std::string(AudioPaths::VOICE_FOLDER);
    case AudioCategory::SFX:
      return std::string(AudioPaths::SFX_FOLDER);
  }
  return {};
}

AudioClip* AudioManager2::LoadClip(AudioCategory category, std::string_view name, std::string_view folder) {
  // A given folder replaces the category's folder entirely. Nothing is put between the parts, so
  // the folder has to end with its own slash: "a/" and "b" give "a/b".
  const std::string path =
      (folder.empty() ? GetCategoryFolder(category) : std::string(folder)) + std::string(name);
  return engine::Resources::Load<AudioClip>(path).Get();
}

void AudioManager2::SwitchBGMusic(AudioClip* clip, bool fade) {
  // While the hold reports true no music change gets through, whether cut or faded.
  if (isBGMusicHeld && isBGMusicHeld()) return;
  AudioSource* music = bgmSource.Get();
  if (!music) return;
  // Asking for the clip that is already playing leaves it running, so moving between screens with
  // the same music does not restart it.
  if (music->Clip().Get() == clip && music->IsPlaying()) return;
  if (fade) {
    // One fade at a time, so two never fight over the volume and the clip.
    StopCoroutine(fadeRoutine_);
    fadeRoutine_ = StartCoroutine(FadeToBGMusic(engine::Ref<AudioClip>(clip)));
    return;
  }
  music->SetClip(clip);
  PlayMusicSource();
  music->SetVolume(AppliedMusicVolume());
  music->SetLoop(bgmISLOOP());
}

engine::Routine AudioManager2::FadeToBGMusic(engine::Ref<AudioClip> clip) {
  // The level is the time left itself, not a share of the fade: it runs from 0.3 of the volume to 0,
  // back up to 0.3, then jumps to the full volume. Real time, so it runs while the game is paused.
  float t = kFadeTime;
  // With no clip set there is nothing to fade out, and the new clip starts rising at once.
  if (AudioSource* music = bgmSource.Get(); music && music->Clip()) {
    while (t > 0) {
      // With a saved volume of 0.5 and a gameVolume of 1, the first step sets 0.3 * 0.5 = 0.15.
      // The saved volume is read each frame, so a slider moved during the fade is followed.
      if (AudioSource* fading = bgmSource.Get()) fading->SetVolume(gameVolume * t * musicVolume());
      t -= engine::Time::UnscaledDeltaTime();
      co_yield engine::Wait::NextFrame();
    }
  }
  AudioSource* music = bgmSource.Get();
  if (!music) co_return;
  music->SetClip(clip.Get());
  // The clip is null when silence was asked for, or when the clip went away during the fade out;
  // both end with the music stopped.
  if (!clip) {
    music->Stop();
    co_return;
  }
  t = 0;
  PlayMusicSource();
  while (t < kFadeTime) {
    if (AudioSource* rising = bgmSource.Get()) rising->SetVolume(gameVolume * t * musicVolume());
    t += engine::Time::UnscaledDeltaTime();
    co_yield engine::Wait::NextFrame();
  }
  if (AudioSource* done = bgmSource.Get()) {
    done->SetVolume(AppliedMusicVolume());
    done->SetLoop(bgmISLOOP());
  }
}

void AudioManager2::ResumeRememberedBGMusic() {
  AudioSource* music = bgmSource.Get();
  AudioClip* remembered = rememberedBGMClip.Get();
  // Music that is already playing wins, so a scene that started its own keeps it.
  if (!music || music->IsPlaying() || !remembered) return;
  music->SetClip(remembered);
  PlayMusicSource();
  music->SetVolume(AppliedMusicVolume());
  music->SetLoop(bgmISLOOP());
}

void AudioManager2::OnSceneLoaded(const std::string& name) {
  if (!ResumesRememberedMusic(name)) return;
  engine::Ref<AudioManager2> self(this);
  // The one-second delay gives the new scene time to start its own music, which the resume then
  // leaves alone.
  StartCoroutine(DelayedCall::WaitThenInvoke(1.0f, [self] {
    if (AudioManager2* service = self.Get()) service->ResumeRememberedBGMusic();
  }));
}

void AudioManager2::PlayMusicSource() {
  AudioSource* music = bgmSource.Get();
  // Calling Play on a running source could start it again from the beginning, so a playing source
  // is left as it is. SeekMusic is the one that restarts on purpose.
  if (music && !music->IsPlaying()) music->Play();
}

void AudioManager2::SeekMusic(float seconds) {
  AudioSource* music = bgmSource.Get();
  if (!music) return;
  music->Stop();
  music->SetTime(seconds);
  music->Play();
}

void AudioManager2::ScheduleMusicEnd(float clipSeconds) {
  AudioSource* music = bgmSource.Get();
  // A pitch of 0 would divide by zero below, and a negative one plays backwards and would not
  // reach the end point.
  if (!music || music->Pitch() <= 0) return;
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  // Samples heard divided by samples per second gives the audio clock in seconds.
  const double heardNow = audio.HeardSample() / audio.SampleRate();
  // The clip time left is divided by the pitch to get clock time: from 20 to 30 at pitch 2 takes
  // (30 - 20) / 2 = 5 seconds.
  music->SetScheduledEndTime(heardNow + (clipSeconds - music->Time()) / music->Pitch());
}

AudioSource* AudioManager2::TakeSource(std::vector<engine::Ref<AudioSource>>& pool, int max, float volume) {
  // Destroyed sources are removed first, so the loop and the reuse below can follow each reference
  // without a null check, and dead entries do not count towards max.
  std::erase_if(pool, [](const engine::Ref<AudioSource>& source) { return !source; });
  for (const auto& source : pool)
    if (!source->IsPlaying()) return source.Get();
  // When the pool is full and busy, its first source is cut off and reused: with max 3 and three
  // sounds playing, a fourth stops the first. An empty pool still gets one source, even if max is
  // 0.
  if (static_cast<int>(pool.size()) >= max && !pool.empty()) {
    AudioSource* first = pool.front().Get();
    first->Stop();
    return first;
  }
  AudioSource* added = GetGameObject()->AddComponent<AudioSource>();
  added->SetPlayOnAwake(false);
  added->SetVolume(volume * gameVolume);
  pool.push_back(added);
  return added;
}

// The volume must already include gameVolume, as nothing is multiplied in here. Volume, loop and
// clip are all set each time, because a pooled source still carries the settings of its last
// sound.
void AudioManager2::PlayOn(AudioSource* source, AudioClip* clip, float volume,
                           std::optional<double> dspTime) {
  // Played as the source's own clip, once, rather than as an overlay: the pools tell a free source by
  // whether it plays, and overlays do not count as playing.
  source->SetVolume(volume);
  source->SetLoop(false);
  source->SetClip(clip);
  if (dspTime)
    source->PlayScheduled(*dspTime);
  else
    source->Play();
}

}  // namespace tapline
