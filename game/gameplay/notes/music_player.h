#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/catalogue/song.h"

namespace tapline {

class MapData;

// Plays the song in play: the instrumental track and, for songs with vocals, the vocal track, on two
// sources that every operation starts, pauses, moves and speeds up together, so both reach the mixer on
// the same sample. The instrumental source's heard position is the song time of the whole game.
//
// The audio comes from the stage's clips, from a clip the caller gives (the player's own music), or from
// files: "MusicData/<name>.mp3" in the data folder when a downloaded copy is there, else the copy among
// the built-in assets. File clips decode on a worker and belong to the player until Dispose.
//
// onLoadMusicCompleted is raised once the audio is ready; onLoadMusicError, once per load, when a track
// cannot be had (an unsafe name, no file, a failed or empty decode), instead of completing, or when a
// track stops early because its file cannot be decoded on: both tracks then stop, so the song never plays
// on to its end.
class MusicPlayer : public engine::Component {
 public:
  using MusicLoadCallback = engine::CallbackList<>::Callback;

  engine::Ref<engine::AudioSource> instrumentalSource;
  engine::Ref<engine::AudioSource> vocalSource;
  engine::CallbackList<> onLoadMusicCompleted;
  engine::CallbackList<> onLoadMusicError;
  // The song whose audio is loaded; its hasVocal decides whether the vocal source is used.
  std::optional<Song> song;
  bool loadCompleted = false;
  bool loadedFromFile = false;

  static void Describe(engine::TypeBuilder<MusicPlayer>& type);
  // Makes the two sources, each on a child object of its own.
  void Awake() override;
  // Notices a track that stopped early.
  void Update() override;

  virtual void CheckLoadCompleted();
  // Starts both tracks; a start scheduled by PlayScheduled that still stands is kept.
  virtual void Play();
  // Both tracks from their time, the first sample heard at `heardAt` (real seconds on the frame clock).
  void PlayScheduled(double heardAt);
  virtual void ChangeTime(float time);
  virtual void ChangePlaybackSpeed(float speed);
  virtual float GetLength();
  // From the stage's clips, else from files.
  virtual void LoadSongAudio(Song& loadSong, MapData* map);
  // The player's own music as the instrumental track; completes at once and clears the song's vocals.
  virtual void LoadSongAudio(Song& loadSong, engine::AudioClip* clip);
  // Sets the vocal (true) or instrumental source to the stored volume setting times `volume`.
  virtual void SetVolume(bool vocal, float volume);
  virtual float GetTime();
  // The song time heard at `realTime` (real seconds on the frame clock, an input event's time); GetTime()
  // where the song does not play from the instrumental source.
  virtual float GetTimeHeardAt(double realTime);
  // When song time `time` is heard, real seconds on the frame clock, once the playing music's start has
  // reached the mixer; none otherwise or where the song does not play from the instrumental source.
  virtual std::optional<double> GetHeardTimeOf(float time);
  virtual void Pause();
  virtual bool IsAudioReady();

  engine::AudioSource* GetAudioSource() const { return instrumentalSource.Get(); }
  // Releases the clips loaded from files; stage and caller clips are left to their owners.
  void Dispose();

  // Loads "MusicData/<name>.mp3" into `source`, then checks the load. `name` comes from downloaded
  // data, so it passes the path guard first.
  engine::Routine LoadAudioFromFile(engine::Ref<engine::AudioSource> source, std::string name);
  // One fixed step, then the load check.
  engine::Routine WaitAndCheckLoadCompleted();

 private:
  void RaiseLoadError(const std::string& reason);
  std::unique_ptr<engine::AudioClip>& OwnedClipOf(const engine::AudioSource* source);
  bool HasVocal() const { return song && song->hasVocal; }

  // The error event has been raised for the current load: a song whose two tracks both fail reports once.
  bool loadFailed_ = false;
  // PlayScheduled has started the tracks and no Play or Pause came since.
  bool startScheduled_ = false;
  // Clips decoded from files; their sources play them.
  std::unique_ptr<engine::AudioClip> instrumentalClip_;
  std::unique_ptr<engine::AudioClip> vocalClip_;
};

}  // namespace tapline
