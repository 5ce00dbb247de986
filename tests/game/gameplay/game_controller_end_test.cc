// The end of a won song, its end sequence, and the outcome handed to the records and the result scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_output.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

TEST(ComputeRatingLevel, ByClearPercentRatingTextAndKindOfPlay) {
  struct Row {
    int percent;
    const char* fc;
    bool win, bot, practice;
    RatingLevel level;
  };
  // The rows sit in pairs on each side of the limits at 90, 70 and 50. The text matters only at a
  // full 100: "SFC" at 99 is still Excellent. A loss gives Bad even at 100, but a bot or practice
  // play gives None, and the last row shows that this is decided before the loss.
  const Row rows[] = {
      {100, "SFC", true, false, false, RatingLevel::PerfectGold},
      {100, "GFC", true, false, false, RatingLevel::Perfect},
      {99, "SFC", true, false, false, RatingLevel::Excellent},
      {90, "FC", true, false, false, RatingLevel::Excellent},
      {89, "FC", true, false, false, RatingLevel::Great},
      {70, "Clear", true, false, false, RatingLevel::Great},
      {69, "Clear", true, false, false, RatingLevel::Good},
      {50, "Clear", true, false, false, RatingLevel::Good},
      {49, "Clear", true, false, false, RatingLevel::Bad},
      {100, "SFC", false, false, false, RatingLevel::Bad},
      {100, "SFC", true, true, false, RatingLevel::None},
      {100, "SFC", false, false, true, RatingLevel::None},
  };
  for (const Row& row : rows)
    EXPECT_EQ(GameController::ComputeRatingLevel(row.percent, row.fc, row.win, row.bot, row.practice),
              row.level)
        << row.percent << " " << row.fc << " " << row.win << row.bot << row.practice;
}

// A play with a level controller on one song, "Lumi"'s "night-run", in free play on normal.
class OutcomeTest : public HeldPlay {
 protected:
  OutcomeTest() {
    // Ratings, scores and coins are kept in the preferences, so what an earlier test stored would
    // change which records count as new.
    engine::PlayerPrefs::DeleteAll();
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    song_ = std::make_shared<Song>();
    song_->id = "night-run";
    level_->listSong = {song_};
    level_->gameMode = GameMode::FreePlay;
    level_->gameDifficultMode = DifficultMode::normal;
    controller_->songID = "night-run";
    // Both scenes are registered with an empty body: a test needs to see only that the scene was
    // opened, not what it holds.
    engine::SceneManager::Register(SceneController::SCENE_GAME_RESULT(), [] {});
    engine::SceneManager::Register(SceneController::SCENE_HOME, [] {});
  }
  ~OutcomeTest() override {
    PlayerDataStore::isFirstLaunchTutorial = false;
    // Drops the audio output that the latency test installs, so that its Bluetooth setting does
    // not outlast the test.
    engine::AudioOutput::Use(nullptr);
  }
  // 9 PERFECT and 1 miss: clear percent 90.
  void PlayNinetyPercent() {
    // 9 of 10 judged notes is exactly the lowest percentage that rates Excellent, so a slip in the
    // counting would show up as Great.
    controller_->perfectCount = 9;
    controller_->missCount = 1;
    controller_->score = 500;
  }
  int StoredRating() {
    return PlayerDataStore::GetRating("night-run", DifficultMode::normal, GameMode::FreePlay);
  }
  // Steps until the loaded scene is `name`, at most a second.
  bool ReachesScene(const std::string& name) {
    // The name is looked at before each step, so a scene that is already open costs no frame. The
    // look after the loop covers the last step.
    for (int i = 0; i < 60; ++i) {
      if (engine::SceneManager::ActiveSceneName() == name) return true;
      Step();
    }
    return engine::SceneManager::ActiveSceneName() == name;
  }

  LevelController* level_ = nullptr;
  SongPtr song_;
};

TEST_F(OutcomeTest, AWonSongWithoutEndAnimationsBooksTheScoreRecordsAndOpensTheResult) {
  PlayNinetyPercent();
  // The stage has no end animation here, so the records are written within this call and can be
  // read without stepping a frame.
  controller_->EndSong();
  EXPECT_EQ(controller_->gameState, State::PRE_GAME_OVER);
  EXPECT_EQ(level_->currentScore, 500);
  const DataTransaction& record = *DataTransaction::Instance();
  EXPECT_EQ(record.gameResult, GameResultType::WIN);
  EXPECT_EQ(record.ratingLevel, RatingLevel::Excellent);
  EXPECT_EQ(record.perfectCount, 9);
  EXPECT_EQ(record.missCount, 1);
  EXPECT_EQ(record.songScore, 0) << "a won play leaves the song score as it was";
  ASSERT_NE(record.matchRecorder, nullptr);
  EXPECT_TRUE(record.matchRecorder->isWin);
  EXPECT_EQ(record.matchRecorder->GetGameMode(), GameMode::FreePlay);
  EXPECT_EQ(record.matchRecorder->topPercent, controller_->GetTopPercent());
  // The exact date cannot be known, so the year only shows that the field was filled in.
  EXPECT_GT(record.matchRecorder->date.Year(), 2000);
  EXPECT_EQ(StoredRating(), static_cast<int>(RatingLevel::Excellent));
  EXPECT_EQ(record.ratingLevelFreePlay, RatingLevel::Excellent);
  // The preferences were emptied, so there is no earlier rating. The record keeps the old value
  // beside the new one for the result to compare.
  EXPECT_EQ(record.ratingLevelFreeplayBefore, RatingLevel::None);
  EXPECT_EQ(record.songIdNewRatingFreePlay, "night-run");
  EXPECT_EQ(record.coinBonus, GameConfig::NUM_COIN_BONUS_EACH_SONG)
      << "the normal default, the song has none";
  // Comes last because stepping into the result scene destroys the controller that the checks
  // above still read.
  EXPECT_TRUE(ReachesScene(SceneController::SCENE_GAME_RESULT()));
}

TEST_F(OutcomeTest, RatingsAreStoredOnlyWhenHigherAndTheFreePlayFieldsOnlyOutsideCustomPlays) {
  // Stored ratings are the integer values of RatingLevel: 4 is Excellent and 3 is Great. In the
  // second row a stored 3 gives way to 4, and Great is reported as the rating before.
  struct Row {
    int stored;
    bool custom;
    int storedAfter;
    RatingLevel freePlay;
    RatingLevel before;
  };
  const Row rows[] = {
      {0, false, 4, RatingLevel::Excellent, RatingLevel::None},
      {3, false, 4, RatingLevel::Excellent, RatingLevel::Great},
      {4, false, 4, RatingLevel::None, RatingLevel::None},  // equal: not stored, fields untouched
      {5, false, 5, RatingLevel::None, RatingLevel::None},  // ratings never drop
      {0, true, 4, RatingLevel::None, RatingLevel::None},   // stored for a custom play, fields untouched
      {9, false, 9, RatingLevel::None, RatingLevel::None},  // out of range: logged and kept as stored
      {-3, false, -3, RatingLevel::None, RatingLevel::None},
  };
  PlayNinetyPercent();
  for (const Row& row : rows) {
    engine::PlayerPrefs::DeleteAll();
    // Zero stands for a song never rated, so the key is left absent.
    if (row.stored != 0)
      PlayerDataStore::TrySetRating("night-run", DifficultMode::normal, row.stored, GameMode::FreePlay);
    // The negative value is written straight under the key the rating is read from, so the row
    // does not depend on the setter accepting it. The key has to match the song, difficulty and
    // mode used by StoredRating.
    if (row.stored < 0) engine::PlayerPrefs::SetInt("Rating_night-run_normal_FreePlay", row.stored);
    controller_->isCustomSong = row.custom;
    // The song-option popup's flag says nothing about this play.
    level_->isCustomSong = !row.custom;
    DataTransaction& record = *DataTransaction::Instance();
    // The record is a singleton, so both fields are cleared for each row. Otherwise Excellent from
    // an earlier row would hide whether this one left them untouched.
    record.ratingLevelFreePlay = record.ratingLevelFreeplayBefore = RatingLevel::None;
    controller_->RecordOutcome(GameResultType::WIN);
    EXPECT_EQ(record.ratingLevel, RatingLevel::Excellent);
    EXPECT_EQ(StoredRating(), row.storedAfter) << row.stored << row.custom;
    EXPECT_EQ(record.ratingLevelFreePlay, row.freePlay) << row.stored << row.custom;
    EXPECT_EQ(record.ratingLevelFreeplayBefore, row.before) << row.stored << row.custom;
  }
}

// The high score follows this play's own custom flag, whatever the song-option popup last set, at the
// won end and at the lost one.
TEST_F(OutcomeTest, TheHighScoreIsStoredUnlessThisPlayIsCustom) {
  struct Row {
    bool won, playCustom, popupCustom;
    int stored;
  };
  // In the first two rows of the won end the two flags disagree, as they do in both rows of the
  // lost end, so reading the wrong flag would turn 500 into 0 or the reverse.
  const Row rows[] = {
      {true, false, true, 500},  {true, true, false, 0},  {true, false, false, 500},
      {false, false, true, 500}, {false, true, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.won << row.playCustom << row.popupCustom);
    engine::PlayerPrefs::DeleteAll();
    // The level adds up scores over several songs, so the totals start from zero and the 500 can
    // come only from this row.
    level_->currentScore = level_->weekScore = 0;
    PlayNinetyPercent();
    // Ending a song takes the controller out of play, so the state is put back before each row
    // ends it again.
    controller_->gameState = State::PLAYING;
    controller_->isCustomSong = row.playCustom;
    level_->isCustomSong = row.popupCustom;
    if (row.won)
      controller_->EndSong();
    else
      controller_->gameOver();
    EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::FreePlay, "night-run"), row.stored);
  }
}

TEST_F(OutcomeTest, ALostPlayRecordsLoseAndBadAndPaysNothing) {
  // The same counts rate Excellent when won, so the Bad below comes from the loss and not from the
  // notes.
  PlayNinetyPercent();
  const int coins = PlayerDataStore::GetCoins();
  controller_->gameOver();
  const DataTransaction& record = *DataTransaction::Instance();
  EXPECT_EQ(record.gameResult, GameResultType::LOSE);
  EXPECT_EQ(record.ratingLevel, RatingLevel::Bad);
  // A lost play books its own score here, whereas a won one leaves this field alone.
  EXPECT_EQ(record.songScore, 500);
  EXPECT_FALSE(record.matchRecorder->isWin);
  EXPECT_EQ(record.coinBonus, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins);
  EXPECT_TRUE(ReachesScene(SceneController::SCENE_GAME_RESULT()));
}

class EndSequenceTest : public OutcomeTest {
 protected:
  // A stage animation object: an animator whose first clip lasts `seconds`.
  engine::GameObject* Animation(const std::string& name, float seconds, bool onStage = true) {
    // The fixture owns the controllers through unique_ptr, so the address handed to each animator
    // stays valid when the vector grows and moves its elements.
    auto& states = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    engine::SpriteClip clip;
    clip.name = name;
    clip.length = seconds;
    states.states.push_back({name, clip, 1, {}, ""});
    engine::GameObject* object = engine::GameObject::Create(name);
    if (onStage) object->GetTransform()->SetParent(map_->GetTransform());
    object->AddComponent<engine::Animator>()->ChangeController(&states);
    // Left inactive, because the end sequence is what switches each animation on when its turn
    // comes.
    object->SetActive(false);
    return object;
  }
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

TEST_F(EndSequenceTest, TheEndAnimationsPlayInOrderBeforeTheHandOver) {
  engine::GameObject* first = Animation("Bow", 0.5f);
  engine::GameObject* second = Animation("Wave", 0.5f);
  map_->listEndAnimation = {first, second};
  controller_->perfectCount = 1;  // a song that was played: a song with nothing judged is no win
  controller_->EndSong();
  EXPECT_FALSE(controller_->isStartAnimationDone);
  // Both animations are queued at once, although only one of them is active at a time.
  EXPECT_EQ(controller_->playingStartAnimations.size(), 2u);
  // At 60 frames a second each clip lasts about 30 frames. Frame 10 falls within the first and
  // frame 45, after the next step, within the second.
  Step(10);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  Step(35);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(DataTransaction::Instance()->matchRecorder, nullptr) << "nothing recorded yet";
  // The hand-over changes the scene, which destroys the controller: it is watched through a handle.
  const engine::Ref<GameController> game(controller_);
  // The second clip ends near frame 60, and 35 more frames reach to 80. The loop stops at the
  // first frame that reports the end, before the scene change can empty the handle, which is also
  // tested each time.
  for (int frame = 0; frame < 35 && game && !game->isStartAnimationDone; ++frame) Step();
  ASSERT_TRUE(game) << "the scene changed before the end sequence was done";
  EXPECT_TRUE(game->isStartAnimationDone);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  EXPECT_TRUE(ReachesScene(SceneController::SCENE_GAME_RESULT()));
}

TEST_F(EndSequenceTest, TheFirstLaunchTutorialEndsWithItsDialogAtHomeRecordingNothing) {
  // The dialog is made without a stage parent, as a template of its own. The fixture is captured
  // because it has to own the animator controller.
  engine::Templates::Register("maps/TutorialWinDialogCanvas",
                              [this] { return Animation("WinDialog", 0.2f, false); });
  map_->listEndAnimation = {Animation("Bow", 0.2f)};
  PlayerDataStore::isFirstLaunchTutorial = true;
  controller_->EndSong();
  // The flag is cleared within the call, before the dialog has played, so the way home must rest
  // on a flag of the controller's own.
  EXPECT_FALSE(PlayerDataStore::isFirstLaunchTutorial);
  ASSERT_EQ(map_->listEndAnimation.size(), 2u) << "after the stage's own";
  EXPECT_EQ(map_->listEndAnimation[1]->Name(), "WinDialog");
  EXPECT_TRUE(controller_->returnHomeAfterEnd);
  EXPECT_TRUE(ReachesScene(SceneController::SCENE_HOME));
  // Still empty after the scene change, so the tutorial passed through its whole end without the
  // outcome being recorded.
  EXPECT_EQ(DataTransaction::Instance()->matchRecorder, nullptr);
}

TEST_F(EndSequenceTest, TheLatencyDialogComesOnceWithBluetoothOutsideTheTutorialSong) {
  engine::Templates::Register("maps/TutorialAdjustLatencyAudioCanvas",
                              [this] { return Animation("Latency", 0.1f, false); });
  struct Row {
    const char* name;
    int enabled;
    bool shown;
    bool bluetooth;
    const char* song;
    GameMode mode;
    bool dialog;
  };
  // The first row meets every condition and each later row breaks exactly one of them, so a
  // missing dialog can be put down to that condition.
  const Row rows[] = {
      {"all hold", 1, false, true, "night-run", GameMode::FreePlay, true},
      {"switched off", 0, false, true, "night-run", GameMode::FreePlay, false},
      {"already shown", 1, true, true, "night-run", GameMode::FreePlay, false},
      {"speaker", 1, false, false, "night-run", GameMode::FreePlay, false},
      {"tutorial song", 1, false, true, "tutorial", GameMode::FreePlay, false},
      {"food mode", 1, false, true, "night-run", GameMode::Food, false},
  };
  for (const Row& row : rows) {
    ConfigOverride<int> enabled(GameConfig::ADJUST_LATENCY_ENABLE, row.enabled);
    PlayerDataStore::SetLatencyDialogShown(row.shown ? 1 : 0);
    auto output = std::make_unique<engine::DesktopAudioOutput>();
    // The kind has to be set first, because the output is moved into the engine just below and the
    // local pointer is empty after that.
    output->SetKind(row.bluetooth ? engine::AudioOutputKind::BluetoothA2dp
                                  : engine::AudioOutputKind::Speaker);
    engine::AudioOutput::Use(std::move(output));
    controller_->songID = row.song;
    level_->gameMode = row.mode;
    // The dialog is appended to the stage's own list, so an entry left by the row before would be
    // counted again.
    map_->listEndAnimation.clear();
    controller_->gameState = State::PLAYING;
    controller_->EndSong();
    EXPECT_EQ(map_->listEndAnimation.size(), row.dialog ? 1u : 0u) << row.name;
    // The dialog counts as shown as soon as it is queued: no frame has been stepped here. A row
    // that had it shown before keeps the mark.
    EXPECT_EQ(PlayerDataStore::IsLatencyDialogShown(), row.shown || row.dialog) << row.name;
    EXPECT_FALSE(controller_->returnHomeAfterEnd);
    // Stops the sequence this row started, so that it does not run on beside the one the next row
    // starts on the same controller.
    if (controller_->startAnimationRoutine) controller_->StopCoroutine(controller_->startAnimationRoutine);
  }
}

}  // namespace
}  // namespace tapline::testing
