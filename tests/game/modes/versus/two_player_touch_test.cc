// The two-player controller in its own scene with its clocks held, so notes stay where a test puts them:
// which board and side a note takes, how a touch finds the notes of its own half, wrong presses and
// misses per side, holds, and the camera focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/modes/versus/two_player/two_marlix_health_bar.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class TwoPlayerHeld : public MenuTapTest {
 protected:
  void SetUp() override {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    ASSERT_NE(level, nullptr);
    level->SetGameMode(GameMode::TwoMarlix);
    level->isSelectPlayer1 = true;
    level->currentSongId = 1;
    Open(SceneController::SCENE_GAME_TWO_MARLIX);
    game_ = dynamic_cast<TwoMarlixGameController*>(GameController::THIS.Get());
    ASSERT_NE(game_, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 40));
    // The song clock held before its lead-in ends: nothing spawns or moves; the tap areas fly in meanwhile.
    game_->timeWaitBeforStart = 1 << 30;
    ASSERT_TRUE(StepUntil(
        [&] {
          return std::abs(Line(true) - GameConfig::TWO_MARLIX_HAS_BANNER_LINE_POS_Y) < 1e-3f &&
                 std::abs(Line(false) + GameConfig::TWO_MARLIX_HAS_BANNER_LINE_POS_Y) < 1e-3f;
        },
        5));
    game_->ReleaseAllNotes();
    Step();
  }
  void TearDown() override { engine::Input::Reset(); }

  float Line(bool board) { return game_->GetPerfectAreaPosition(board).y; }
  float LaneX(int lane) { return game_->defaulBoxPos[static_cast<size_t>(lane)]->Position().x; }

  // A note of the stage's player character (or its opponent) in `lane`, `offset` past its board's line
  // toward where it goes; long for a length above 0.
  BoxBase* Note(bool playerCharacter, int lane, float offset = 0, float length = 0,
                const std::string& tag = "") {
    records_.push_back(std::make_unique<BoxBaseData>());
    records_.back()->note_id = lane;
    records_.back()->mustHitSection = playerCharacter;
    const float size = std::max(GameConfig::DEFAULT_BOX_SIZE, length * game_->boxSpeed);
    BoxBase* note =
        game_->SpawnNote(records_.back().get(), 0, length, size, playerCharacter, lane, true, tag, 0);
    const bool board = note->isNoteDownToUp;
    note->GetTransform()->SetPosition({LaneX(lane), Line(board) + (board ? offset : -offset), 0});
    note->boxPosition = note->GetTransform()->Position();
    Step();
    return note;
  }
  engine::Vector2 Screen(float x, float y) {
    const engine::Vector3 p = game_->mainCamera->WorldToScreenPoint({x, y, 0});
    return {p.x, p.y};
  }
  void Press(int finger, float x, float y) {
    engine::Input::State().PushPointerDown(finger, Screen(x, y));
    Step();
  }
  void Lift(int finger, float x, float y) {
    engine::Input::State().PushPointerUp(finger, Screen(x, y));
    Step();
  }
  const TwoMarlixPlayerStats& First() { return game_->gamePlay->FirstPlayer(); }
  const TwoMarlixPlayerStats& Second() { return game_->gamePlay->SecondPlayer(); }

  TwoMarlixGameController* game_ = nullptr;
  std::vector<std::unique_ptr<BoxBaseData>> records_;
};

TEST_F(TwoPlayerHeld, ANotesBoardAndSideFollowTheCharacterAndPlayerOnesChoice) {
  struct Case {
    bool selectPlayer1;
    bool playerCharacter;  // the chart's mustHitSection
    bool board;            // 1: the upper board, rising
    bool secondSide;
  };
  const Case cases[] = {
      {true, true, false, false},
      {true, false, true, true},
      {false, true, true, false},
      {false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("isSelectPlayer1 ") + (c.selectPlayer1 ? "on" : "off") + ", player character " +
                 (c.playerCharacter ? "yes" : "no"));
    LevelController::ins->isSelectPlayer1 = c.selectPlayer1;
    BoxBase* note = Note(c.playerCharacter, 1);
    EXPECT_EQ(note->isNoteDownToUp, c.board);
    EXPECT_EQ(note->isOpponent, !c.playerCharacter);
    EXPECT_EQ(game_->IsSecondSide(note->isNoteDownToUp), c.secondSide);
    const int firstBefore = First().PerfectCount(), secondBefore = Second().PerfectCount();
    Press(3, LaneX(1), Line(c.board));
    Lift(3, LaneX(1), Line(c.board));
    EXPECT_TRUE(note->isTouched);
    EXPECT_EQ(Second().PerfectCount() - secondBefore, c.secondSide ? 1 : 0);
    EXPECT_EQ(First().PerfectCount() - firstBefore, c.secondSide ? 0 : 1);
    game_->ReleaseAllNotes();
  }
}

TEST_F(TwoPlayerHeld, ATouchFindsOnlyTheNotesOfItsOwnHalf) {
  BoxBase* lower = Note(true, 2);   // board 0 (player 1 on character 1)
  BoxBase* upper = Note(false, 2);  // board 1
  // Height 0 is the upper half's.
  const std::vector<BoxBase*> atZero = game_->FindTouchableNotes({LaneX(2), 0, 0}, false, false);
  ASSERT_EQ(atZero.size(), 1u);
  EXPECT_EQ(atZero.front(), upper);
  const std::vector<BoxBase*> below = game_->FindTouchableNotes({LaneX(2), -0.01f, 0}, false, false);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below.front(), lower);
  // A press on the lower board leaves the note on the upper line alone.
  Press(1, LaneX(2), Line(false));
  EXPECT_TRUE(lower->isTouched);
  EXPECT_FALSE(upper->isTouched);
}

TEST_F(TwoPlayerHeld, OfTwoNotesUnderOneTouchTheOneNearerItsLineIsHit) {
  for (bool upperBoard : {false, true}) {
    SCOPED_TRACE(upperBoard ? "upper board" : "lower board");
    // Before the line and just past it, on the player character's board or the opponent's.
    BoxBase* before = Note(!upperBoard, 0, -0.4f);
    BoxBase* past = Note(!upperBoard, 0, 0.3f);
    ASSERT_EQ(before->isNoteDownToUp, upperBoard);
    const std::vector<BoxBase*> found =
        game_->FindTouchableNotes({LaneX(0), Line(upperBoard), 0}, false, false);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front(), past) << "the note nearer its tap line, past it, comes first";
    Press(2, LaneX(0), Line(upperBoard));
    Lift(2, LaneX(0), Line(upperBoard));
    EXPECT_TRUE(past->isTouched);
    EXPECT_FALSE(before->isTouched);
    game_->ReleaseAllNotes();
  }
}

TEST_F(TwoPlayerHeld, AWrongPressCountsForItsBoardsSideUnlessAnUntouchedNoteHasPassedThere) {
  // Nothing on screen: a press on the upper board is a miss of the second side (player 1 on character 1).
  Press(4, LaneX(3), Line(true));
  Lift(4, LaneX(3), Line(true));
  EXPECT_EQ(Second().MissCount(), 1);
  EXPECT_EQ(First().MissCount(), 0);
  Press(4, LaneX(0), Line(false));
  Lift(4, LaneX(0), Line(false));
  EXPECT_EQ(First().MissCount(), 1);
  // An untouched note long past the upper line: it counted its own miss, and the press there costs nothing.
  BoxBase* passed = Note(false, 1, 3);
  ASSERT_TRUE(game_->IsBoxPassTouchArea(passed));
  ASSERT_EQ(Second().MissCount(), 2) << "the passed note's own miss";
  Press(4, LaneX(2), Line(true));
  Lift(4, LaneX(2), Line(true));
  EXPECT_EQ(Second().MissCount(), 2);
  EXPECT_EQ(Second().HitCount(), -2);
}

TEST_F(TwoPlayerHeld, APressWithoutALaneDoesNothing) {
  const std::vector<engine::Ref<engine::Transform>> lanes = game_->defaulBoxPos;
  game_->defaulBoxPos.clear();
  game_->HandleEmptyPress({0, Line(true)}, {}, false);
  game_->HandleEmptyPress({0, Line(false)}, {}, false);
  game_->defaulBoxPos = lanes;
  EXPECT_EQ(First().MissCount(), 0);
  EXPECT_EQ(Second().MissCount(), 0);
}

TEST_F(TwoPlayerHeld, ALongNoteIsHitOnceHeldWhileTheFingerStaysAndLetGoWhenItLeaves) {
  BoxBase* hold = Note(false, 1, 0, 2);  // upper board, two seconds long
  ASSERT_TRUE(hold->IsLongNote());
  Press(5, LaneX(1), Line(true));
  EXPECT_TRUE(hold->isTouched);
  EXPECT_EQ(Second().PerfectCount() + Second().GoodCount() + Second().CoolCount() + Second().BadCount(), 1);
  Step(5);
  EXPECT_FALSE(hold->IsTouchEnd()) << "held while the finger stays";
  EXPECT_EQ(Second().Combo(), 1) << "counted once";
  // The finger slides off the lane: the note is not under it any more and ends.
  engine::Input::State().PushPointerMove(5, Screen(LaneX(3), Line(true)));
  Step(2);
  EXPECT_TRUE(hold->IsTouchEnd());
}

// A note the stage maps to a template of its own comes from a pool of its own; a long one holds on either
// board while its lane key stays down, and ends when the key comes up.
TEST_F(TwoPlayerHeld, ASpecialLongNoteHoldsOnEitherBoardWhileItsLaneKeyStaysDown) {
  NoteMappingData mapping;
  NoteMappingPrefab spark;
  spark.id = NoteMappingData::ID_FOR_ALL_NOTE;
  spark.tag = "spark";
  spark.shortNotePrefab = game_->boxSquarePrefab;
  spark.longNotePrefab = game_->boxSquareLongPrefab;
  mapping.listNotePrefab = {spark};
  MapData* map = game_->mapData.Get();
  ASSERT_NE(map, nullptr);
  const engine::Ref<NoteMappingData> shipped = map->noteMappingData;
  map->noteMappingData = &mapping;
  struct Case {
    const char* name;
    bool playerCharacter;
    engine::KeyCode key;
  };
  for (const Case& c : {Case{"lower board", true, engine::KeyCode::S},
                        Case{"upper board", false, engine::KeyCode::DownArrow}}) {
    SCOPED_TRACE(c.name);
    BoxBase* hold = Note(c.playerCharacter, 1, 0, 2, "spark");
    ASSERT_TRUE(hold->IsLongNote());
    ASSERT_EQ(hold->isNoteDownToUp, !c.playerCharacter);
    const auto pool = game_->specialBoxPoolHash.find("spark-long");
    ASSERT_NE(pool, game_->specialBoxPoolHash.end());
    const auto& inUse = pool->second->InUseList();
    EXPECT_TRUE(std::any_of(inUse.begin(), inUse.end(),
                            [hold](const auto& object) { return object.Get() == hold->GetGameObject(); }));
    engine::Input::State().PushKeyDown(c.key);
    Step();
    EXPECT_TRUE(hold->isTouched);
    // The note travels on past its line, its body still under the held key.
    const float way = hold->isNoteDownToUp ? 1 : -1;
    for (int frame = 0; frame < 12; ++frame) {
      engine::Transform* t = hold->GetTransform();
      t->SetPosition(t->Position() + engine::Vector3(0, way * 0.1f, 0));
      hold->boxPosition = t->Position();
      Step();
      ASSERT_FALSE(hold->IsTouchEnd()) << "held while the key stays down, frame " << frame;
    }
    engine::Input::State().PushKeyUp(c.key);
    Step(2);
    EXPECT_TRUE(hold->IsTouchEnd());
    game_->ReleaseAllNotes();
  }
  EXPECT_EQ(First().MissCount() + Second().MissCount(), 0);
  map->noteMappingData = shipped;
}

TEST_F(TwoPlayerHeld, AMissSilencesTheVoiceUntilTheNextHitOfEitherPlayer) {
  engine::AudioSource* voice = game_->musicController->musicPlayer->vocalSource.Get();
  ASSERT_NE(voice, nullptr);
  Note(true, 0, 3);  // past the lower line: a miss of the first side
  EXPECT_EQ(First().MissCount(), 1);
  EXPECT_FLOAT_EQ(voice->Volume(), 0);
  BoxBase* hit = Note(false, 2);
  Press(6, LaneX(2), Line(true));
  EXPECT_TRUE(hit->isTouched);
  EXPECT_FLOAT_EQ(voice->Volume(), SettingsStore::CurrentVolume);
  EXPECT_GT(voice->Volume(), 0);
}

TEST_F(TwoPlayerHeld, TheBarIgnoresHealthAndFollowsTheScores) {
  auto* bar = dynamic_cast<TwoMarlixHealthBar*>(game_->healthBar.Get());
  ASSERT_NE(bar, nullptr);
  Step(60);
  const float fill = bar->fillImage->FillAmount();
  EXPECT_FLOAT_EQ(fill, 0.5f);
  bar->Decrease(1000);
  bar->Decrease(1000, -5);
  bar->Increase(1000);
  bar->RefillHealth(100);
  bar->UpdateBar(1);
  Step(60);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0.5f);
  EXPECT_TRUE(game_->isPlaying()) << "no health change ends a two-player game";
  BoxBase* note = Note(true, 3);
  Press(7, LaneX(3), Line(false));
  EXPECT_TRUE(note->isTouched);
  Step(60);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0) << "all points are the first side's";
  EXPECT_FLOAT_EQ(bar->iconSlider->Value(), 1);
  EXPECT_EQ(bar->txtPlayerHealth->Text(), std::to_string(First().Score()));
  EXPECT_EQ(bar->txtOpponentHealth->Text(), "0");
}

TEST_F(TwoPlayerHeld, TheFirstNoteAtItsLineMovesTheCamera) {
  game_->lastFocusChangeTime = engine::Time::TimeSinceLevelLoad();  // a change just now
  game_->isFocusOnOpponent = true;
  BoxBase* note = Note(true, 0, -0.5f);
  note->previousBox.Reset();
  game_->focusedCharacter.Reset();
  note->GetTransform()->SetPosition({LaneX(0), Line(false) - 0.1f, 0});
  Step();
  EXPECT_TRUE(note->isTriggerPerfect);
  EXPECT_FALSE(game_->isFocusOnOpponent);
  EXPECT_EQ(game_->focusedCharacter.Get(), game_->mapData->myPlayer.Get());
}

}  // namespace
}  // namespace tapline::testing

namespace tapline::testing {
namespace {

// A match with the given scores, each made of COOL hits at multiplier 1.
std::shared_ptr<TwoMarlixGamePlay> MatchOf(int first, int second) {
  auto a = std::make_shared<TwoMarlixPlayerStats>("P1", nullptr, 50, 1);
  auto b = std::make_shared<TwoMarlixPlayerStats>("P2", nullptr, 50, 1);
  for (int i = 0; i < first; ++i) a->RecordHit(1, JudgementState::COOL);
  for (int i = 0; i < second; ++i) b->RecordHit(1, JudgementState::COOL);
  return std::make_shared<TwoMarlixGamePlay>(a, b);
}

TEST_F(TwoPlayerHeld, TheBarShowsTheShareOfTheScoresAndWhoIsLosing) {
  struct Case {
    int first, second;
    float fill, slider;
    bool firstDying, secondDying;
  };
  const Case cases[] = {
      {0, 0, 0.5f, 0.5f, false, false},    {30, 10, 0.25f, 0.75f, false, true},
      {10, 30, 0.75f, 0.25f, true, false}, {1, 0, 0, 1, false, true},
      {0, 1, 1, 0, true, false},
  };
  auto* bar = dynamic_cast<TwoMarlixHealthBar*>(game_->healthBar.Get());
  ASSERT_NE(bar, nullptr);
  const Character* me = game_->mapData->myPlayer.Get();
  const Character* op = game_->mapData->opPlayer.Get();
  ASSERT_TRUE(me && op);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ":" + std::to_string(c.second));
    bar->UpdateBar(*MatchOf(c.first, c.second));
    Step(45);
    EXPECT_NEAR(bar->fillImage->FillAmount(), c.fill, 1e-4);
    EXPECT_NEAR(bar->iconSlider->Value(), c.slider, 1e-4);
    EXPECT_EQ(bar->txtPlayerHealth->Text(), std::to_string(c.first));
    EXPECT_EQ(bar->txtOpponentHealth->Text(), std::to_string(c.second));
    if (me->iconDie && me->icon) {
      EXPECT_EQ(bar->myIcon->GetSprite(), (c.firstDying ? me->iconDie : me->icon).Get());
    }
    if (op->iconDie && op->icon) {
      EXPECT_EQ(bar->opIcon->GetSprite(), (c.secondDying ? op->iconDie : op->icon).Get());
    }
  }
}

TEST_F(TwoPlayerHeld, TheMultipliersReadWithoutTrailingZeros) {
  auto* bar = dynamic_cast<TwoMarlixHealthBar*>(game_->healthBar.Get());
  ASSERT_NE(bar, nullptr);
  bar->UpdateScoreRatioText(1, 1.5f);
  EXPECT_EQ(bar->txtPlayerScoreRatio->Text(), "Score x1");
  EXPECT_EQ(bar->txtOpponentScoreRatio->Text(), "Score x1.5");
  bar->UpdateScoreRatioText(0.8f, 1.2f);
  EXPECT_EQ(bar->txtPlayerScoreRatio->Text(), "Score x0.8");
  EXPECT_EQ(bar->txtOpponentScoreRatio->Text(), "Score x1.2");
}

}  // namespace
}  // namespace tapline::testing
