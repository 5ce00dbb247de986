#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/catalogue/song.h"
#include "game/chart/box_base_data.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_player.h"
#include "game/stage/bpm_tick.h"

namespace tapline {

class GameController;

// The time base of one song in play. It loads the chart, has its music player load and play the song
// audio, and gives the song time: the instrumental source's heard position, never a clock of its own.
//
// Beats count from the song time: the listeners tick in the first frame in which a beat boundary has been
// heard, shifted by the configured audio delays beyond their built-in values (HeardTime). While the song does
// not play (time below 0.1 s, or within the last DELAY_TIME_PLAY_MUSIC of the audio) they tick on the time
// since the scene loaded instead. BPM segments apply with both ends included (CheckBPMChange), while step
// counting takes a segment's end as the next segment's (GetStepAtTime).
//
// The note feed hands out the chart's working notes in chart order once their start time is reached,
// one per GetNextNote call, marking each as generated; seeks reposition its cursor. CheckEndSong stops
// the feed 1.1 s plus two frames before the end and reports the end 0.1 s plus two frames before it.
class MusicController : public BPMTick {
 public:
  // Kinds of GetMaxNoteByTag.
  static constexpr int kAnyNote = -1;
  static constexpr int kShortNotes = 0;
  static constexpr int kLongNotes = 1;
  // Sides of GetNoteByTime.
  static constexpr int kAnySide = 0;
  static constexpr int kOpponentSide = 1;
  static constexpr int kPlayerSide = 2;

  engine::Ref<GameController> gameController;
  engine::Ref<LevelData> levelData;
  engine::Ref<LevelData> voiceData;
  int currentNoteIndex = 0;
  bool canStartGame = false;
  bool canGenerateNextNote = false;
  float totalTimePlay = 0;
  // A copy of the played song carrying the play range: startTime 0 from the beginning, endTime 0 to
  // the end of the audio.
  Song currentSong;
  engine::Ref<MusicPlayer> musicPlayer;
  int sceneBeatIndex = 0;
  // The song time read at the start of this frame's step.
  float currentTime = 0;

  static void Describe(engine::TypeBuilder<MusicController>& type);

  int GetStepAtTime(float time) override;
  // The per-frame step, in every game state: beats, voice notes, BPM changes and counters.
  void Update() override;
  float GetCurrentTimePlay() override;
  // The song time heard at `realTime`, real seconds on the frame clock: where an input event falls on the
  // song clock.
  float GetTimePlayAt(double realTime);
  virtual void SetCanGenerateNextNote(bool value);
  virtual bool IsOnlineSong();
  // Stars by progress through the audio: 0 to 3.
  virtual int GetGameStarByNotePass(int unused);
  // The note at the cursor once `time` reached it, marked generated; null otherwise.
  virtual BoxBaseData* GetNextNote(float time);
  // Marks the notes up to `time` generated and the later ones not, and puts the cursor after the first.
  virtual void DebugSeekNoteToTime(float time);
  virtual void SetTimePlayMusic(float time);
  // Marks the notes from the cursor up to `time` generated and moves past them.
  virtual void SkipNoteToTime(float time);
  virtual bool CanGenerateNextNote();
  virtual void PauseMusic();
  virtual void PlayMusic();
  virtual void SetCanStartGame(bool value);
  virtual bool CheckEndSong();
  virtual void resetData();
  virtual void LoadMusic(Song& song);
  virtual void Init(Song& song, GameController* controller);
  virtual void LoadLevelData(Song& song);
  virtual bool CanStartGame();
  virtual void OnSongAudioLoaded();
  virtual void ApplyPlayRange(const Song& song);
  virtual float GetTotalTimePlay();

  // The first note after `time` (strictly) of a side (kAnySide, kOpponentSide, kPlayerSide).
  BoxBaseData* GetNoteByTime(float time, int side);
  // The first note of the other side after the first note of `side` after `time`.
  BoxBaseData* GetNextNoteSwap(float time, int side);
  // Pool size for notes of `tag` and `kind`: the most that overlap within `window` seconds, plus one.
  int GetMaxNoteByTag(const std::string& tag, int kind, float window);
  void ChangeBPM(int newBpm);
  void CheckBPMChange(float time);
  // The song audio cannot be had: the game cannot start, so the download-failed popup leads home.
  void OnSongAudioLoadError();
  // False once the chart failed to load: the player has been shown the download-failed popup, as for
  // the audio, and the song must not start.
  bool IsChartLoaded() const { return chartLoaded_; }
  void Dispose();

 private:
  // The voice notes heard before the scheduling horizon, each scheduled to be heard with the music at its
  // time (at once until the mixer has taken the music's start).
  void SingDueVoiceNotes(MusicPlayer& player, float beatLength);
  void SingVoiceNote(BoxBaseData& note, float beatLength, std::optional<double> heardAt);
  std::vector<BoxBaseData>* Notes() const;

  bool chartLoaded_ = false;
  int completedListener_ = 0;
  int errorListener_ = 0;
};

}  // namespace tapline
