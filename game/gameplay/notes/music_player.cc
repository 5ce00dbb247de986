/*
 * Loads a song's instrumental and optional vocal track into two audio sources and keeps them in
 * step. Clips come from the stage, from a single given clip or from song files decoded in
 * coroutines; all three ways end in the completed event, and failures go through RaiseLoadError.
 * Awake must have run before a load, as it creates missing sources. The instrumental source alone
 * gives length and time, while the transport calls act on the vocal source too when the song has
 * one. Clips decoded from files are owned here and released by Dispose.
 */
#include "game/gameplay/notes/music_player.h"

#include <filesystem>
#include <utility>

#include "engine/audio/audio_clip_decode.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/net/url.h"
#include "engine/resources/resources.h"
#include "game/core/debug_logger.h"
#include "game/core/path_guard.h"
#include "game/core/settings_store.h"
#include "game/stage/map_data.h"

namespace tapline {

namespace {

constexpr std::string_view kMusicFolder = "MusicData";
constexpr std::string_view kMusicExtension = ".mp3";

engine::AudioSource* MakeSource(engine::Transform* parent, const char* name) {
  engine::GameObject* holder = engine::GameObject::Create(name);
  holder->GetTransform()->SetParent(parent, false);
  auto* source = holder->AddComponent<engine::AudioSource>();
  // Playback starts through Play or PlayScheduled, not when the object wakes.
  source->SetPlayOnAwake(false);
  return source;
}

bool HasClip(const engine::Ref<engine::AudioSource>& source) {
  return source.Get() && source->Clip().Get();
}

// Where a song file is: the downloaded copy in the data folder, else the built-in copy, which may be
// kept in any audio format the decoders read. Both are found through the path guard.
engine::Result<std::filesystem::path> FindMusicFile(const std::string& name) {
  const std::filesystem::path downloadedRoot = engine::DataFolder::Path() / kMusicFolder;
  engine::Result<std::filesystem::path> downloaded =
      PathGuard::Resolve(downloadedRoot, name, kMusicExtension);
  // A name the guard refuses ends the search here, without trying the built-in folder.
  if (!downloaded.Ok()) return downloaded;
  std::error_code error;
  // The overload with an error code does not throw, so a missing or unreadable file simply counts
  // as not found.
  if (std::filesystem::is_regular_file(downloaded.Value(), error)) return downloaded;

  const std::filesystem::path builtInRoot = engine::Resources::Root() / kMusicFolder;
  for (std::string_view extension : {kMusicExtension, std::string_view(".ogg"), std::string_view(".wav")}) {
    engine::Result<std::filesystem::path> builtIn = PathGuard::Resolve(builtInRoot, name, extension);
    if (builtIn.Ok() && std::filesystem::is_regular_file(builtIn.Value(), error)) return builtIn;
  }
  return engine::Error{"no song file"};
}

}  // namespace

void MusicPlayer::Describe(engine::TypeBuilder<MusicPlayer>& type) {
  type.Field("instrumentalSource", &MusicPlayer::instrumentalSource)
      .Field("vocalSource", &MusicPlayer::vocalSource);
}

void MusicPlayer::Awake() {
  // Sources already assigned are kept; only a missing one is created.
  if (!instrumentalSource.Get()) instrumentalSource = MakeSource(GetTransform(), "instrumentalSource");
  if (!vocalSource.Get()) vocalSource = MakeSource(GetTransform(), "vocalSource");
  SetVolume(true, 1);
  SetVolume(false, 1);
  DebugLogger::Log("Init audio source");
}

void MusicPlayer::Update() {
  for (const engine::Ref<engine::AudioSource>& track : {instrumentalSource, vocalSource}) {
    const std::string error = track.Get() ? track->TakePlaybackError() : std::string();
    if (error.empty()) continue;
    // An error on one track stops both, so the other does not play on alone.
    for (engine::AudioSource* source : {instrumentalSource.Get(), vocalSource.Get()})
      if (source) source->Stop();
    RaiseLoadError(error);
  }
}

void MusicPlayer::CheckLoadCompleted() {
  DebugLogger::Log(std::string("Load song complete ") + (HasClip(instrumentalSource) ? " audio 1 " : " ") +
                   (HasClip(vocalSource) ? " audio 2" : ""));
  // With vocals loaded from files this runs once per track: the first to finish finds the other
  // clip missing and returns, and the second raises the event.
  if (!IsAudioReady()) return;
  onLoadMusicCompleted.Invoke("MusicPlayer::onLoadMusicCompleted");
  loadCompleted = true;
}

void MusicPlayer::Play() {
  if (!song || !instrumentalSource.Get()) return;
  // Play restarts a playing source: a scheduled start that no stop (a change of output) undid stands.
  if (std::exchange(startScheduled_, false) && instrumentalSource->IsPlaying()) return;
  instrumentalSource->Play();
  if (HasVocal() && vocalSource.Get()) vocalSource->Play();
}

void MusicPlayer::PlayScheduled(double heardAt) {
  if (!song || !instrumentalSource.Get()) return;
  // Both tracks get the same mixer time, so they start together.
  const double dspTime = engine::AudioSystem::Current().DspTimeHeardAt(heardAt);
  instrumentalSource->PlayScheduled(dspTime);
  if (HasVocal() && vocalSource.Get()) vocalSource->PlayScheduled(dspTime);
  startScheduled_ = true;
}

void MusicPlayer::Pause() {
  // Cleared even when there is nothing to pause, so that a later Play does not take the start as
  // already scheduled.
  startScheduled_ = false;
  if (!song || !instrumentalSource.Get()) return;
  instrumentalSource->Pause();
  if (HasVocal() && vocalSource.Get()) vocalSource->Pause();
}

void MusicPlayer::ChangeTime(float time) {
  if (instrumentalSource.Get()) instrumentalSource->SetTime(time);
  if (HasVocal() && vocalSource.Get()) vocalSource->SetTime(time);
}

void MusicPlayer::ChangePlaybackSpeed(float speed) {
  if (instrumentalSource.Get()) instrumentalSource->SetPitch(speed);
  if (vocalSource.Get()) vocalSource->SetPitch(speed);
}

float MusicPlayer::GetLength() {
  const engine::AudioClip* clip = instrumentalSource.Get() ? instrumentalSource->Clip().Get() : nullptr;
  return clip ? clip->Length() : 0.0f;
}

float MusicPlayer::GetTime() {
  return instrumentalSource.Get() ? instrumentalSource->Time() : 0.0f;
}

std::optional<double> MusicPlayer::GetHeardTimeOf(float time) {
  const engine::AudioSource* source = instrumentalSource.Get();
  return source ? source->HeardTimeOf(time) : std::nullopt;
}

float MusicPlayer::GetTimeHeardAt(double realTime) {
  const engine::AudioSource* source = instrumentalSource.Get();
  // A source that is not playing has no moving clock to project, so the given instant is ignored
  // and the standing time returned.
  return source && source->IsPlaying() ? source->TimeHeardAt(realTime) : GetTime();
}

void MusicPlayer::SetVolume(bool vocal, float volume) {
  engine::AudioSource* source = (vocal ? vocalSource : instrumentalSource).Get();
  // The player's setting scales the request: a setting of 0.5 and a volume of 1 give 0.5. It is
  // read at this moment, so a later change of the setting needs another call.
  if (source) source->SetVolume(SettingsStore::CurrentVolume * volume);
}

bool MusicPlayer::IsAudioReady() {
  if (!song) return false;
  if (!song->hasVocal) return HasClip(instrumentalSource);
  // For a song with vocals this turns false again after completion, which keeps the completed
  // event from being raised twice. It therefore does not tell whether the song can be played now.
  return HasClip(instrumentalSource) && HasClip(vocalSource) && !loadCompleted;
}

void MusicPlayer::LoadSongAudio(Song& loadSong, MapData* map) {
  song = loadSong;
  // The flags of the previous load are cleared first, so this load can report its own completion
  // or failure.
  loadedFromFile = false;
  loadCompleted = false;
  loadFailed_ = false;
  if (!instrumentalSource.Get() || !vocalSource.Get()) {
    RaiseLoadError("the player has no sources before it wakes");
    return;
  }
  if (map && map->musicInst.Get()) {
    // Stage clips are not owned here: loadedFromFile stays false, and Dispose leaves them alone.
    instrumentalSource->SetClip(map->musicInst.Get());
    if (song->hasVocal)
      vocalSource->SetClip(map->musicVoice.Get());
    else
      vocalSource->Stop();
    // Waiting one fixed step means completion is reported after this call has returned, as it is
    // with files.
    StartCoroutine(WaitAndCheckLoadCompleted());
    return;
  }
  StartCoroutine(LoadAudioFromFile(instrumentalSource, song->GetInstrumentalFileName()));
  // The two files load side by side and may finish in either order.
  if (song->hasVocal) StartCoroutine(LoadAudioFromFile(vocalSource, song->GetVoicesFileName()));
}

void MusicPlayer::LoadSongAudio(Song& loadSong, engine::AudioClip* clip) {
  // Cleared before the copy, so both the caller's song and the player's copy say there is no vocal
  // track.
  loadSong.hasVocal = false;
  song = loadSong;
  if (!instrumentalSource.Get()) return;
  instrumentalSource->SetClip(clip);
  // Raised inside the call, so listeners must be added beforehand, as LoadMusic does.
  onLoadMusicCompleted.Invoke("MusicPlayer::onLoadMusicCompleted");
  loadCompleted = true;
  loadedFromFile = false;
}

void MusicPlayer::Dispose() {
  if (!instrumentalSource.Get() || !loadedFromFile) return;
  for (engine::AudioSource* source : {instrumentalSource.Get(), vocalSource.Get()}) {
    if (!source || !source->Clip().Get()) continue;
    // The source is stopped and detached before the clip is freed, or it would still point at
    // freed audio.
    source->Stop();
    source->SetClip(nullptr);
    if (std::unique_ptr<engine::AudioClip>& owned = OwnedClipOf(source)) {
      owned->UnloadAudioData();
      owned.reset();
    }
  }
}

// The parameters are taken by value because the coroutine outlives the call: references to the
// caller's values could dangle after the first wait.
engine::Routine MusicPlayer::LoadAudioFromFile(engine::Ref<engine::AudioSource> source, std::string name) {
  engine::Result<std::filesystem::path> path = FindMusicFile(name);
  if (!path.Ok()) {
    RaiseLoadError(path.ErrorMessage());
    co_return;
  }
  DebugLogger::Log("load from directory :: path :: file://" + path.Value().parent_path().string() + "/" +
                   engine::Url::EscapeQueryValue(path.Value().filename().string()));
  std::shared_ptr<engine::AudioClipDecode> decode = engine::AudioClip::LoadFileAsync(path.Value());
  co_yield engine::Wait::For(decode);
  engine::Result<std::unique_ptr<engine::AudioClip>> clip = decode->TakeClip();
  // A file that decodes to no samples counts as a failure, since it would give a song of length
  // zero.
  if (!clip.Ok() || clip.Value()->Samples() == 0) {
    RaiseLoadError(clip.Ok() ? "empty audio" : clip.ErrorMessage());
    co_return;
  }
  // The source may have been destroyed while the file was decoding.
  if (!source.Get()) co_return;
  std::unique_ptr<engine::AudioClip>& owned = OwnedClipOf(source.Get());
  // The player holds the clip and the source gets a plain pointer, so the clip must live as long
  // as the source uses it.
  owned = std::move(clip.Value());
  source->SetClip(owned.get());
  CheckLoadCompleted();
  loadedFromFile = true;
}

engine::Routine MusicPlayer::WaitAndCheckLoadCompleted() {
  co_yield engine::Wait::FixedStep();
  CheckLoadCompleted();
}

void MusicPlayer::RaiseLoadError(const std::string& reason) {
  engine::Log::Warning("Song audio cannot be loaded: " + reason);
  // When both tracks fail, each reason is logged but the event is raised once, so one failed load
  // does not open two popups.
  if (loadFailed_) return;
  loadFailed_ = true;
  onLoadMusicError.Invoke("MusicPlayer::onLoadMusicError");
}

std::unique_ptr<engine::AudioClip>& MusicPlayer::OwnedClipOf(const engine::AudioSource* source) {
  // Returned by reference, so callers can replace or reset the owned clip in place.
  return source == vocalSource.Get() ? vocalClip_ : instrumentalClip_;
}

}  // namespace tapline
