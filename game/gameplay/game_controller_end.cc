// GameController: the end of a won song, its end sequence and the hand-over of the outcome to the records
// and the result scene; the lose path joins it in GoToResultScreen.
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "engine/video/video_player.h"
#include "game/achievements/achievement_event_handler.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/play_to_judge.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/audio_output_checker.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// A dialog template copied under the stage and appended to one of its sequences; false when the template
// cannot be had (logged), so the sequence plays without it.
bool AppendDialog(MapData& stage, const char* path, std::vector<engine::Ref<engine::GameObject>>& sequence) {
  const engine::GameObject* dialog = engine::Templates::Load(path);
  if (!dialog) {
    engine::Log::Error(std::string("Dialog template missing: ") + path);
    return false;
  }
  // The copy hangs under the stage's transform, while the loaded template itself stays untouched.
  sequence.emplace_back(engine::Instantiate(dialog, stage.GetTransform()));
  return true;
}

}  // namespace

// Closes a song that ran to its end: the music is paused and the score handed in, then the stage's
// end sequence plays. Both the direct route and the sequence lead to FinishEndAnimations, which
// moves on to the result.
void GameController::EndSong() {
  DebugLogger::Log("Song end. Start bonus time");
  gameState = GameState::PRE_GAME_OVER;
  if (MusicController* music = musicController.Get()) music->PauseMusic();
  if (LevelController* level = LevelController::ins.Get()) {
    level->EndSong();
    level->AddScore(score, isCustomSong);
  }
  FocusCharacter(nullptr);
  MapData* stage = mapData.Get();
  // With no stage there is nothing to play, so the result is reached directly instead of waiting
  // for a sequence that would never end.
  if (!stage) {
    FinishEndAnimations();
    return;
  }
  const LevelController* level = LevelController::ins.Get();
  if (PlayerDataStore::isFirstLaunchTutorial) {
    // The tutorial goes home only when its dialog joined the sequence. If the template is missing,
    // the flag stays as it was and the ordinary result scene can follow.
    if (AppendDialog(*stage, kTutorialWinDialog, stage->listEndAnimation)) returnHomeAfterEnd = true;
    // Cleared whether or not the dialog was found, so the next song's end is not taken for the
    // tutorial's.
    PlayerDataStore::isFirstLaunchTutorial = false;
  } else if (GameConfig::ADJUST_LATENCY_ENABLE >= 1 && !PlayerDataStore::IsLatencyDialogShown() &&
             AudioOutputChecker::IsBluetoothOutputConnected() && songID != "tutorial" && level &&
             level->CanShowRecommendAdjustLatencyAudioDialog()) {
    // The dialog is marked as shown only once it is in the sequence; a missing template leaves the
    // advice for a later song.
    if (AppendDialog(*stage, kLatencyAdviceDialog, stage->listEndAnimation))
      PlayerDataStore::SetLatencyDialogShown(1);
  }
  // Tested after the dialogs are appended, since a stage without end animations of its own may
  // have gained one above.
  if (stage->listEndAnimation.empty()) {
    FinishEndAnimations();
    return;
  }
  isStartAnimationDone = false;
  // RunStageSequenceCor reads its objects from this field, so it has to be filled before the
  // coroutine starts.
  playingStartAnimations = stage->listEndAnimation;
  startAnimationRoutine = StartCoroutine(RunEndAnimationsCor());
}

// Common end of the win path, called by EndSong when there is nothing to play and otherwise
// through the callback that RunStageSequenceCor stores.
void GameController::FinishEndAnimations() {
  AudioManager2* audio = AudioManager2::Instance();
  audio->StopBGM();
  isStartAnimationDone = true;
  if (const MapData* stage = mapData.Get(); stage && stage->musicInst)
    audio->PlayBGMusicTemp(stage->musicInst.Get());
  BoostItemState::ResetAll();
  if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
  GoToWinResultScreen();
}

void GameController::GoToWinResultScreen() {
  // A song that ends with no note judged (no input on a chart whose notes never came, music shorter than
  // the lead-in) was not played: it is no win and pays nothing.
  const bool judged = perfectCount + goodCount + coolCount + badCount + missCount > 0;
  // One judgement of any kind is enough: a song with a single miss and nothing else still counts
  // as a win here.
  if (!judged) DebugLogger::Log("The song ended with no note judged: no win");
  GoToResultScreen(judged ? GameResultType::WIN : GameResultType::LOSE);
}

void GameController::GoToResultScreen(GameResultType result) {
  // Leaves before RecordOutcome, so a play that returns home this way stores no rating and grants
  // no rewards.
  if (returnHomeAfterEnd) {
    LoadScene(SCENE_HOME);
    return;
  }
  // The outcome is written before the result scene is loaded, so DataTransaction already holds
  // this play when that scene starts.
  RecordOutcome(result);
  LoadScene(SCENE_GAME_RESULT());
}

// Fills the match record, then DataTransaction, then the rating store, and grants rewards last.
// The order matters: the win is kept for judging with its stats already filled, and the rating is
// computed from values placed in the record just before.
void GameController::RecordOutcome(GameResultType result) {
  // The play to judge, its rating, its coins and its items reach the store together.
  const engine::PlayerPrefs::OneCommit commit;
  FillFinishedGameStats();
  const std::shared_ptr<MatchRecorder> match = CurrentMatchRecorder();
  // Set before the block below, which reads isWin to decide whether the play is kept.
  if (match) match->isWin = result == GameResultType::WIN;
  const LevelController* level = LevelController::ins.Get();
  // A win is kept before it pays, until its result has judged it (the judging forgets it); a loss the
  // result scene does not judge is dropped, as its activity is.
  if (match && match->isWin && KeepsWonPlayToJudge() && level &&
      AchievementEventHandler::EarnsAchievements(*level))
    PlayToJudge::Store(*match);
  DataTransaction* record = DataTransaction::Instance();
  record->perfectCount = perfectCount;
  record->goodCount = goodCount;
  record->coolCount = coolCount;
  record->badCount = badCount;
  record->missCount = missCount;
  record->gameAccuracy = GetAccuracy();
  record->topPercent = GetTopPercent();
  record->matchRecorder = match;
  record->ratingFC = GetRatingFC();
  const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
  const DifficultMode difficulty = level ? level->gameDifficultMode : DifficultMode::normal;
  // Read before TrySetRating can replace it, because ratingLevelFreeplayBefore needs the old
  // rating. If Good was stored and Great is accepted, the record holds Great as the new level and
  // Good as the one before.
  const int stored = PlayerDataStore::GetRating(songID, difficulty, mode);
  const bool storedReadable =
      stored >= static_cast<int>(RatingLevel::None) && stored <= static_cast<int>(RatingLevel::PerfectGold);
  if (!storedReadable)
    engine::Log::Error("The stored rating of " + songID + " is out of range (" + std::to_string(stored) +
                       "); it stays as it is");
  // ratingFC and the counts are already in the record at this point; moving this call above them
  // would rate the play on what the record held earlier.
  record->ratingLevel =
      ComputeRatingLevel(record->ClearPercent(), record->ratingFC, result == GameResultType::WIN,
                         level && level->isBotPlay, level && level->IsPracticeMode());
  // A rating that cannot be read is never overwritten: whatever it was, it is kept.
  const bool isNew = storedReadable && PlayerDataStore::TrySetRating(
                                           songID, difficulty, static_cast<int>(record->ratingLevel), mode);
  // These fields change only for a newly stored rating on a song that is not custom. After any
  // other play they keep their earlier contents.
  if (isNew && !isCustomSong) {
    record->ratingLevelFreePlay = record->ratingLevel;
    record->difficultModeFreePlay = difficulty;
    record->songIdNewRatingFreePlay = songID;
    record->ratingLevelFreeplayBefore = static_cast<RatingLevel>(stored);
  }
  record->gameResult = result;
  GrantSongRewards(result);
  SubmitPlayerPP(result);
}

// Copies the controller's counters into the current match and does nothing when there is none. It
// only assigns, so the report methods and RecordOutcome may each call it for the same play; the
// last call wins, the date included.
void GameController::FillFinishedGameStats() {
  MatchRecorder* match = CurrentMatchRecorder().get();
  if (!match) return;
  const LevelController* level = LevelController::ins.Get();
  match->SetGameMode(level ? level->gameMode : GameMode::FreePlay);
  match->isClearWeek = level && level->IsClearWeek();
  match->isTryWeek = level && level->IsTryWeek();
  match->missCount = missCount;
  match->accuracy = GetAccuracy();
  match->score = score;
  match->coolCount = coolCount;
  match->goodCount = goodCount;
  match->perfectCount = perfectCount;
  match->topPercent = GetTopPercent();
  match->date = GameClock::Now();
}

// Bot and practice plays are sorted out first, so they get None even when lost. For a win, 100
// percent gives Perfect, or PerfectGold with "SFC"; 99 and 90 give Excellent, 89 gives Great, 50
// gives Good and 49 gives Bad, the same level as a loss.
RatingLevel GameController::ComputeRatingLevel(int clearPercent, const std::string& ratingFC, bool isWin,
                                               bool isBotPlay, bool isPractice) {
  if (isBotPlay || isPractice) return RatingLevel::None;
  if (!isWin) return RatingLevel::Bad;
  if (clearPercent > 99) return ratingFC == "SFC" ? RatingLevel::PerfectGold : RatingLevel::Perfect;
  if (clearPercent >= 90) return RatingLevel::Excellent;
  if (clearPercent >= 70) return RatingLevel::Great;
  if (clearPercent >= 50) return RatingLevel::Good;
  return RatingLevel::Bad;
}

void GameController::ReportFinishedGame() {
  FillFinishedGameStats();
  PushFinishedSongActivity();
}

void GameController::PushFinishedSongActivity() {
  const std::shared_ptr<MatchRecorder> match = CurrentMatchRecorder();
  // The match may be null. Only the log text guards against it; the activity is pushed with the
  // null pointer all the same.
  engine::Log::Info("PushFinishedGameActivity: " + (match ? match->ToString() : std::string()));
  GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(match));
}

void GameController::ReportLostGame() {
  FillFinishedGameStats();
  const std::shared_ptr<MatchRecorder> match = CurrentMatchRecorder();
  // Set before the push, so that the activity's listeners find the match already marked as lost.
  if (match) match->isWin = false;
  GameActivityCenter::Instance()->PushActivity(std::make_shared<GameFinishedActivity>(match));
}

// --- Stage sequences ------------------------------------------------------------------------------------

engine::Routine GameController::RunEndAnimationsCor() {
  return RunStageSequenceCor(&GameController::FinishEndAnimations);
}

engine::Routine GameController::RunLoseAnimationsCor() {
  return RunStageSequenceCor(&GameController::FinishLoseAnimations);
}

// Plays the objects of playingStartAnimations one after another, for the start, win and lose
// sequences alike. The method passed as `finish` tells what follows and also identifies the start
// sequence, so a different finish method for the start would bring in the banner, the focus reset
// and the wait.
engine::Routine GameController::RunStageSequenceCor(void (GameController::*finish)()) {
  // The start sequence plays before the song, without the banner, the focus reset and the first wait.
  const bool isStart = finish == &GameController::ReadyToStart;
  if (!isStart)
    if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
  if (GameUI* ui = gameUI.Get()) ui->StartAnimation();
  // The callback asks the handle again when it runs, so a controller that is gone by then is not
  // called.
  const engine::Ref<GameController> self(this);
  onStartAnimationDone = [self, finish] {
    if (GameController* controller = self.Get()) (controller->*finish)();
  };
  if (!isStart) FocusCharacter(nullptr);
  if (const MapData* stage = mapData.Get())
    if (engine::AudioClip* music = (isStart ? stage->backgroundMusicStart : stage->backgroundMusicEnd).Get())
      AudioManager2::Instance()->PlayBGMusicTemp(music);
  if (!isStart) co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // The loop is suspended while each animation plays, and the field may be assigned a new sequence
  // meanwhile. The local copy keeps the iteration valid.
  const std::vector<engine::Ref<engine::GameObject>> sequence = playingStartAnimations;
  for (const engine::Ref<engine::GameObject>& animation : sequence)
    co_yield PlayInGameAnimationCor(animation);
  FinishStageSequence();
}

// Plays one object by the first component found, in the order Animator, Dialog,
// YoutubeVideoPlayer, VideoPlayer. An object with both an Animator and a Dialog is therefore
// played as an animation, and its dialog is not run from here.
engine::Routine GameController::PlayInGameAnimationCor(engine::Ref<engine::GameObject> animation) {
  engine::GameObject* object = animation.Get();
  if (!object) co_return;
  InGameAnimationControl* control = object->GetComponent<InGameAnimationControl>();
  // The control carries the isPlayed mark, so an object without one is given one.
  if (!control) control = object->AddComponent<InGameAnimationControl>();
  if (control->isPlayed) co_return;
  // Marked before the first wait, so an object listed twice, or met again in a later sequence, is
  // skipped.
  control->isPlayed = true;
  if (engine::Animator* animator = object->GetComponent<engine::Animator>()) {
    object->SetActive(true);
    const std::vector<engine::AnimationClipInfo> clips = animator->Clips();
    const float speed = animator->GetCurrentAnimatorStateInfo(0).speed;
    // A state that stands still has no end of its own: its clip's length is waited once.
    const float length = clips.empty() ? 0 : clips.front().length;
    // A clip of 3 seconds at speed 1.5 waits 2 seconds, and at speed 0 it waits the full 3.
    // Without clips the length is 0.
    co_yield engine::Wait::Seconds(speed > 0 ? length / speed : length);
    // The object may have been destroyed during the wait, so it is fetched from its handle again
    // instead of using `object`.
    if (engine::GameObject* live = animation.Get()) live->SetActive(false);
    co_return;
  }
  if (Dialog* dialog = object->GetComponent<Dialog>()) {
    co_yield PlayDialogAnimationCor(dialog);
    co_return;
  }
  if (YoutubeVideoPlayer* stream = object->GetComponent<YoutubeVideoPlayer>()) {
    co_yield PlayVideoSiteAnimationCor(stream);
    co_return;
  }
  if (engine::VideoPlayer* video = object->GetComponent<engine::VideoPlayer>()) {
    co_yield PlayEngineVideoAnimationCor(video);
    co_return;
  }
  engine::Log::Error("Co animation null hoac khong hop le");
}

}  // namespace tapline
