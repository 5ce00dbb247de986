/*
 * Runs one song from chart to finish. Init copies the song, settles its play range, loads the
 * chart and picks the music player; LoadMusic then subscribes to that player, whose completed
 * event sets the final times and starts the game. From then on Update reads the player's time once
 * a frame and derives beats, voice notes and tempo from it. The note feed is a cursor over the
 * chart's own note list, shared by the feed and the seek methods through currentNoteIndex and the
 * isGenerate marks.
 */
#include "game/gameplay/notes/music_controller.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/number_format.h"
#include "game/audio/piano_sound_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/heard_time.h"
#include "game/gameplay/notes/music_video_player.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

namespace {

// The song counts as not playing before this song time; the scene clock times the beats then.
constexpr float kMusicStartedTime = 0.1f;
// CheckEndSong reports the end this long (plus two frames) before it, and stops the feed a second
// earlier still.
constexpr float kEndMargin = 0.1f;
constexpr float kFeedStopMargin = 1.0f;

// The first segment containing `time`, the end included or not.
const BPMInfo* SegmentAt(const std::vector<BPMInfo>& segments, float time, bool endIncluded) {
  // On a border shared by two segments, say 0 to 10 and 10 to 20 at time 10, the first is found
  // with the end included and the second with it excluded.
  for (const BPMInfo& segment : segments)
    if (segment.startTime <= time && (endIncluded ? time <= segment.endTime : time < segment.endTime))
      return &segment;
  return nullptr;
}

// mustHitSection marks the player's side. An unknown side matches no note, so a search with it
// finds nothing.
bool MatchesSide(const BoxBaseData& note, int side) {
  switch (side) {
    case MusicController::kAnySide:
      return true;
    case MusicController::kOpponentSide:
      return !note.mustHitSection;
    case MusicController::kPlayerSide:
      return note.mustHitSection;
    default:
      return false;
  }
}

bool MatchesKind(const BoxBaseData& note, int kind) {
  switch (kind) {
    case MusicController::kAnyNote:
      return true;
    case MusicController::kLongNotes:
      return note.IsLongNote();
    case MusicController::kShortNotes:
      return !note.IsLongNote();
    default:
      return false;
  }
}

std::string Text(float value) {
  return engine::NumberFormat::ToString(value);
}

}  // namespace

void MusicController::Describe(engine::TypeBuilder<MusicController>& type) {
  type.Inherit<BPMTick>().Field("musicPlayer", &MusicController::musicPlayer);
}

// Points into the level data rather than at a copy, so marks set through it stay on the chart.
// Null until level data exists.
std::vector<BoxBaseData>* MusicController::Notes() const {
  LevelData* chart = levelData.Get();
  return chart ? &chart->boxes : nullptr;
}

// --- Start-up ---------------------------------------------------------------------------------------------

void MusicController::Init(Song& song, GameController* controller) {
  song.LogInfo();
  gameController = controller;
  // Copied before ApplyPlayRange, which writes just the two times and relies on the other fields
  // being in place.
  currentSong = song;
  ApplyPlayRange(song);
  resetData();
  LoadLevelData(song);
  bpm = levelData.Get() ? levelData->bpm : 0;
  timePerBeat = 60.0f / static_cast<float>(bpm);

  MapData* map = controller ? controller->mapData.Get() : nullptr;
  if (engine::VideoPlayer* video = map ? map->videoPlayer.Get() : nullptr) {
    // A video-site video serves the song clock itself; an engine video plays through its own player.
    YoutubeVideoPlayer* site = video->GetGameObject()->GetComponent<YoutubeVideoPlayer>();
    // The site player already sits on the video's object, while the engine video's player is added
    // to this one. Without a stage video, musicPlayer keeps whatever it was set to before.
    musicPlayer = site ? static_cast<MusicPlayer*>(site) : GetGameObject()->AddComponent<MusicVideoPlayer>();
  }
}

void MusicController::ApplyPlayRange(const Song& song) {
  const LevelController* level = LevelController::ins.Get();
  const int startCustom = level ? level->startTimeCustom : 0;
  const int endCustom = level ? level->endTimeCustom : 0;
  // A custom start of 0 or less means there is none, and the song's own start stands.
  const float start = startCustom > 0 ? static_cast<float>(startCustom) : song.startTime;
  currentSong.startTime = start;
  // A custom end counts only if it lies after the chosen start. With a start of 30, an end of 45
  // is taken, while an end of 20 falls back to the song's own end.
  currentSong.endTime =
      endCustom >= 1 && start < static_cast<float>(endCustom) ? static_cast<float>(endCustom) : song.endTime;
}

void MusicController::resetData() {
  currentNoteIndex = 0;
  canStartGame = false;
  canGenerateNextNote = true;
  DebugLogger::Log("Reset music controller");
}

void MusicController::LoadLevelData(Song& song) {
  MapData* map = gameController.Get() ? gameController->mapData.Get() : nullptr;
  // Reuses the component if it is already there, so loading another chart does not pile up level
  // data.
  levelData = GetGameObject()->GetOrAddComponent<LevelData>();
  const LevelController* level = LevelController::ins.Get();
  const std::string difficulty =
      level ? level->gameDifficultyText() : LevelController::GetDifficultyText(DifficultMode::normal);
  engine::Status loaded = levelData->Init(song.id, song.ChartFileName(difficulty), map);
  // Notes with id -1 do not count as playable: a chart made up of them alone is treated as a
  // failed load, just like an empty one.
  const auto playable = [](const BoxBaseData& note) { return note.note_id != -1; };
  if (loaded && std::none_of(levelData->boxes.begin(), levelData->boxes.end(), playable))
    loaded = engine::Error{"chart: the chart holds no playable note"};
  chartLoaded_ = loaded.Ok();
  if (!chartLoaded_) {
    engine::Log::Warning("Chart of the song cannot be loaded: " + loaded.ErrorMessage());
    // Without notes the song would play as a silent win.
    SceneController::DownloadSongFailPopup(song);
    // Leaves before the voice set-up, and song.hasVocal keeps the value it came with.
    return;
  }

  if (map && map->HasVoicePlayer()) {
    // Added outright, because asking for an existing LevelData on this object would hand back the
    // chart's own.
    voiceData = GetGameObject()->AddComponent<LevelData>();
    if (voiceData->Init(map->voiceData.Get()).Ok()) voiceData->PrepareVoiceData(*levelData, map);
    // Both voices sing the voice chart, so both align to its melody.
    for (Character* singer : {map->myPlayer.Get(), map->opPlayer.Get()})
      if (singer) singer->InitSoundFont(voiceData->averageDvMidi, false);
    PianoSoundController* piano = PianoSoundController::Instance();
    piano->Init();
    const int tempo = levelData->bpm > 0 ? levelData->bpm : LevelData::kFallbackBpm;
    // A third of a beat: at 120 beats a minute this is 20 / 120, about 0.167 s. The fallback tempo
    // keeps the divisor above zero.
    piano->minLength = 20.0f / static_cast<float>(tempo);
  }
  // Written to the caller's song, not to currentSong, which was copied earlier. The same song has
  // to go to LoadMusic afterwards, since the player reads this flag to decide whether it needs a
  // vocal track.
  song.hasVocal = map && map->musicVoice.Get() && !map->HasBothVoicePlayer();
}

void MusicController::LoadMusic(Song& song) {
  DebugLogger::Log("StartLoadMusic :: " + Text(static_cast<float>(engine::Time::RealtimeSinceStartup())));
  MusicPlayer* player = musicPlayer.Get();
  if (!player) {
    OnSongAudioLoadError();
    return;
  }
  // A replay loads again: one subscription per player, never two.
  player->onLoadMusicCompleted.Remove(completedListener_);
  player->onLoadMusicError.Remove(errorListener_);
  // The listeners capture a Ref instead of the bare pointer and test it when called, so an event
  // raised after this controller is gone does nothing.
  const engine::Ref<MusicController> self(this);
  completedListener_ = player->onLoadMusicCompleted.Add([self] {
    if (MusicController* controller = self.Get()) controller->OnSongAudioLoaded();
  });
  errorListener_ = player->onLoadMusicError.Add([self] {
    if (MusicController* controller = self.Get()) controller->OnSongAudioLoadError();
  });

  const LevelController* level = LevelController::ins.Get();
  // A custom clip set on the level controller takes precedence over the stage's clips and the song
  // files.
  if (engine::AudioClip* own = level ? level->customAudioClip.Get() : nullptr)
    player->LoadSongAudio(song, own);
  else
    player->LoadSongAudio(song, gameController.Get() ? gameController->mapData.Get() : nullptr);
}

void MusicController::OnSongAudioLoaded() {
  MusicPlayer* player = musicPlayer.Get();
  if (!player) return;
  canStartGame = true;
  canGenerateNextNote = true;
  totalTimePlay = player->GetLength();
  // The range can be checked against the audio only now that its length is known. In a clip of 90
  // s, a start of 120 becomes 0 and an end of 200 becomes 90.
  if (currentSong.startTime >= totalTimePlay) currentSong.startTime = 0;
  if (currentSong.endTime > totalTimePlay) currentSong.endTime = totalTimePlay;
  GameController* controller = gameController.Get();
  DebugLogger::Log("SongAudioLoadFinished");
  DebugLogger::Log("totalTime :: " + Text(totalTimePlay) + " -- startTime :: " + Text(player->GetTime()));
  if (controller && currentSong.startTime > 0) controller->SkipTime(currentSong.startTime);
  if (controller) controller->startGame(1);
  // Zero does not replay the beats skipped by a late start: the next tick works out its index from
  // the time heard.
  beatIndex = 0;
  sceneBeatIndex = 0;
}

void MusicController::OnSongAudioLoadError() {
  DebugLogger::Log("SongAudioLoadError");
  // The countdown waits for the audio, so without it the player would wait for ever: the download-failed
  // popup leads home instead.
  const MusicPlayer* player = musicPlayer.Get();
  // Prefers the song the player was given, and falls back to currentSong when no load has reached
  // a player.
  SceneController::DownloadSongFailPopup(player && player->song ? *player->song : currentSong);
}

void MusicController::Dispose() {
  MusicPlayer* player = musicPlayer.Get();
  if (!player) return;
  // Unsubscribes before the player lets go of its audio, so no load event reaches this controller
  // from then on.
  player->onLoadMusicCompleted.Remove(completedListener_);
  player->onLoadMusicError.Remove(errorListener_);
  player->Dispose();
}

// --- The per-frame step
// -------------------------------------------------------------------------------------

void MusicController::Update() {
  MusicPlayer* player = musicPlayer.Get();
  if (!player) return;
  const float t = player->GetTime();
  currentTime = t;

  // Outside the playing part of the audio the song time stands still or is about to, so the beats
  // run on the scene clock, with the same delay shift.
  if (t < kMusicStartedTime || t >= player->GetLength() - GameConfig::DELAY_TIME_PLAY_MUSIC) {
    const float beat = 60.0f / static_cast<float>(bpm);
    const float sceneTime = engine::Time::TimeSinceLevelLoad();
    const float heard = sceneTime - HeardTime::AudioDelayShift();
    if (heard > beat * static_cast<float>(sceneBeatIndex)) {
      // The index is that of the next beat. At 120 beats a minute a beat is 0.5 s: with 1.2 s
      // heard it becomes 2 + 1 = 3, and the listeners are told that beat 2 was heard 0.2 s ago. A
      // long frame that spans several beats gives one tick, for the latest.
      sceneBeatIndex = beatIndex = static_cast<int>(heard / beat) + 1;
      TickListeners(bpm, heard - beat * static_cast<float>(beatIndex - 1));
    }
  } else if (canStartGame) {
    const float beat = 60.0f / static_cast<float>(bpm);
    // A scene index above 0 means the scene clock drove the last beats. Its count has no relation
    // to song time, so both indices restart, once, when the song takes over.
    if (sceneBeatIndex >= 1) {
      sceneBeatIndex = 0;
      beatIndex = 0;
    }
    // A beat ticks in the first frame in which it has been heard, with the time since it was.
    const float heard = t - HeardTime::AudioDelayShift();
    // Strictly greater, so beat 0 waits until the heard time has passed 0. A delay shift above
    // zero can keep it negative for the first frames.
    if (heard > beat * static_cast<float>(beatIndex)) {
      beatIndex = static_cast<int>(heard / beat) + 1;
      TickListeners(bpm, heard - beat * static_cast<float>(beatIndex - 1));
    }
    MapData* map = gameController.Get() ? gameController->mapData.Get() : nullptr;
    if (map && map->HasVoicePlayer() && voiceData.Get()) SingDueVoiceNotes(*player, beat);
  }

  // Comes after the ticks, so this frame's beats still use the old tempo, and before the step
  // count, which reads the new one.
  CheckBPMChange(currentTime);
  if (levelData.Get()) UpdateStepAndBeat();
}

void MusicController::SingDueVoiceNotes(MusicPlayer& player, float beatLength) {
  // A voice note sung in the frame it falls due would be heard an output latency and part of a frame
  // late: each is scheduled on the mixer, in the last frame that can still reach its heard instant.
  const engine::AudioSystem& audio = engine::AudioSystem::Current();
  const double horizon = audio.ScheduleHorizon(engine::Time::State().unscaledDeltaTime);
  const std::optional<double> started = player.GetHeardTimeOf(currentTime);
  // Until the player can give a heard time there is nothing to schedule against: notes are then
  // taken up to the current song time and sung without a set instant.
  const float until = started ? player.GetTimeHeardAt(horizon) : currentTime;
  for (BoxBaseData* note : voiceData->GetNextNote(until))
    SingVoiceNote(*note, beatLength, started ? player.GetHeardTimeOf(note->start_time) : std::nullopt);
}

void MusicController::SingVoiceNote(BoxBaseData& note, float beatLength, std::optional<double> heardAt) {
  // The controller and its map are used unchecked here, because Update has tested both before it
  // comes this way.
  note.isGenerate = true;
  MapData* map = gameController->mapData.Get();
  const float longest = beatLength * map->voiceBpmMaxTime;
  // A note sung by one side alone mutes the recorded vocal track, so that the two are not heard
  // together; a note shared by both sides leaves the volume as it is. A singer who is absent, has
  // no voice enabled or is not meant by the note changes nothing.
  const auto sing = [&](Character* singer, bool voiced, bool alsoOther) {
    if (!singer || !singer->IsVoiceEnabled() || !voiced) return;
    if (!alsoOther) musicPlayer->SetVolume(true, 0);
    // The length is limited on the note itself, so the shorter value stays in the voice chart.
    note.length = std::clamp(note.length, 0.0f, longest);
    singer->Sing(note, heardAt);
  };
  sing(map->myPlayer.Get(), note.isDvVoice, note.isOpVoice);
  sing(map->opPlayer.Get(), note.isOpVoice, note.isDvVoice);
}

float MusicController::GetCurrentTimePlay() {
  return musicPlayer.Get() ? musicPlayer->GetTime() : 0.0f;
}

float MusicController::GetTimePlayAt(double realTime) {
  return musicPlayer.Get() ? musicPlayer->GetTimeHeardAt(realTime) : 0.0f;
}

// --- Tempo
// --------------------------------------------------------------------------------------------------

int MusicController::GetStepAtTime(float time) {
  const float tempo = static_cast<float>(bpm);
  const BPMInfo* segment = levelData.Get() ? SegmentAt(levelData->listBPMChanged, time, false) : nullptr;
  // A step is a quarter of a beat, hence 60 / 4 = 15. At 120 beats a minute, 2 s make 2 * 120 / 15
  // = 16 steps.
  if (!segment) return static_cast<int>(time * tempo / 15.0f);
  // Counts on from the segment's first step: one that starts at 10 s on step 64 gives 64 + 4 = 68
  // at 10.5 s and 120 beats a minute. The rate is the tempo in force, not the segment's own, so a
  // tempo change has to be applied first.
  return segment->curStepAtStartTime + static_cast<int>((time - segment->startTime) * tempo / 15.0f);
}

void MusicController::CheckBPMChange(float time) {
  if (!levelData.Get()) return;
  // Between segments nothing is found and the last tempo stays in force.
  if (const BPMInfo* segment = SegmentAt(levelData->listBPMChanged, time, true)) ChangeBPM(segment->toBpm);
}

void MusicController::ChangeBPM(int newBpm) {
  // Tempos below 1 are refused because bpm is a divisor. The equality test matters just as much:
  // Update comes here every frame inside a segment, and resetting beatIndex each time would make a
  // beat tick in every frame.
  if (newBpm < 1 || newBpm == bpm) return;
  DebugLogger::Log(">>>> Change BPM from " + std::to_string(bpm) + " to " + std::to_string(newBpm) +
                   " at time " + Text(musicPlayer.Get() ? musicPlayer->GetTime() : 0.0f));
  // Beat numbers depend on the beat length, so the old index is meaningless at the new tempo. The
  // next tick recounts from the start of the song: with 10.1 s heard at 150 beats a minute, 0.4 s
  // each, the index becomes 26.
  beatIndex = 0;
  bpm = newBpm;
}

// --- Transport and end of song
// ------------------------------------------------------------------------------

void MusicController::PlayMusic() {
  if (musicPlayer.Get()) musicPlayer->Play();
}

void MusicController::PauseMusic() {
  if (musicPlayer.Get()) musicPlayer->Pause();
}

// Moves the audio alone. The note cursor stays put, so a seek also needs SkipNoteToTime or
// DebugSeekNoteToTime.
void MusicController::SetTimePlayMusic(float time) {
  if (musicPlayer.Get()) musicPlayer->ChangeTime(time);
}

bool MusicController::CheckEndSong() {
  MusicPlayer* player = musicPlayer.Get();
  if (!player) return false;
  const float end = currentSong.endTime > 0 ? currentSong.endTime : player->GetLength();
  // With an end of 90 s and frames of 0.02 s the limit is 89.86 s, and the feed stops after 88.86
  // s.
  const float limit = end - 2 * engine::Time::DeltaTime() - kEndMargin;
  const float time = player->GetTime();
  // Has to precede the early return, since the feed stops while the song is still running.
  // GetNextNote does not test this flag, so a caller must ask CanGenerateNextNote first.
  if (canGenerateNextNote && time > limit - kFeedStopMargin) canGenerateNextNote = false;
  if (time < limit) return false;
  PauseMusic();
  return true;
}

int MusicController::GetGameStarByNotePass(int /*unused*/) {
  // Multiplied first, so whole-percent boundaries come out exact.
  const float progress = (GetCurrentTimePlay() + 1) * 100 / totalTimePlay;
  if (progress > 99) return 3;
  if (progress > 60) return 2;
  if (progress > 30) return 1;
  return 0;
}

// --- Flags
// --------------------------------------------------------------------------------------------------

void MusicController::SetCanGenerateNextNote(bool value) {
  canGenerateNextNote = value;
}
bool MusicController::CanGenerateNextNote() {
  return canGenerateNextNote;
}
void MusicController::SetCanStartGame(bool value) {
  canStartGame = value;
}
bool MusicController::CanStartGame() {
  return canStartGame;
}
bool MusicController::IsOnlineSong() {
  return false;
}
float MusicController::GetTotalTimePlay() {
  return totalTimePlay;
}

// --- Note feed
// ----------------------------------------------------------------------------------------------

BoxBaseData* MusicController::GetNextNote(float time) {
  std::vector<BoxBaseData>* notes = Notes();
  if (!notes || currentNoteIndex < 0 || currentNoteIndex >= static_cast<int>(notes->size())) return nullptr;
  BoxBaseData& note = (*notes)[currentNoteIndex];
  // A marked note at the cursor holds the feed up instead of being passed over, so code that marks
  // notes must also move the cursor, as both seek methods do.
  if (note.isGenerate || time < note.start_time) return nullptr;
  note.isGenerate = true;
  ++currentNoteIndex;
  // The pointer leads into the chart's list and is good only while that list is not resized. Notes
  // that share a start time come out one call at a time.
  return &note;
}

void MusicController::SkipNoteToTime(float time) {
  std::vector<BoxBaseData>* notes = Notes();
  if (!notes) return;
  // Goes forward only. A note exactly at the given time is skipped too, and the loop stops at the
  // first later note, which relies on the chart being in time order.
  for (; currentNoteIndex < static_cast<int>(notes->size()) && (*notes)[currentNoteIndex].start_time <= time;
       ++currentNoteIndex)
    (*notes)[currentNoteIndex].isGenerate = true;
}

void MusicController::DebugSeekNoteToTime(float time) {
  currentNoteIndex = 0;
  std::vector<BoxBaseData>* notes = Notes();
  if (!notes) return;
  // Unlike SkipNoteToTime this also works backwards, since it rewrites every mark. The cursor is a
  // count of the notes reached, which equals an index only with notes in time order.
  for (BoxBaseData& note : *notes) {
    note.isGenerate = time >= note.start_time;
    if (note.isGenerate) ++currentNoteIndex;
  }
}

BoxBaseData* MusicController::GetNoteByTime(float time, int side) {
  std::vector<BoxBaseData>* notes = Notes();
  if (!notes) return nullptr;
  // Strictly later, so passing a found note's own start time moves on, past other notes at that
  // same time as well. The generated marks play no part.
  auto found = std::ranges::find_if(
      *notes, [&](const BoxBaseData& note) { return note.start_time > time && MatchesSide(note, side); });
  return found == notes->end() ? nullptr : &*found;
}

BoxBaseData* MusicController::GetNextNoteSwap(float time, int side) {
  const BoxBaseData* first = GetNoteByTime(time, side);
  if (!first) return nullptr;
  // The side to look for comes from the note found, so kAnySide works as well: if the next note is
  // the player's at 5 s, the result is the opponent's first note after 5 s.
  return GetNoteByTime(first->start_time, first->mustHitSection ? kOpponentSide : kPlayerSide);
}

int MusicController::GetMaxNoteByTag(const std::string& tag, int kind, float window) {
  std::vector<const BoxBaseData*> selected;
  if (const std::vector<BoxBaseData>* notes = Notes())
    for (const BoxBaseData& note : *notes)
      if (note.note_tag == tag && MatchesKind(note, kind)) selected.push_back(&note);
  int count = 1;
  for (size_t i = 0; i < selected.size(); ++i) {
    size_t k = i + 1;
    // The gap is measured from the end of note i to the start of note k. For starts of 0, 0.5 and
    // 3 s, no lengths and a window of 1 s, the first note groups with the second, the count is 2
    // and the result 3. With no matching note the result is 2.
    while (k < selected.size() &&
           selected[k]->start_time - selected[i]->start_time - selected[i]->length < window)
      ++k;
    count = std::max(count, static_cast<int>(k - i));
  }
  return count + 1;
}

}  // namespace tapline
