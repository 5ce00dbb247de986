// The pre-game-over sequence: the form of each recorded reason, the copy it shows, its cues and its pace.
#include "game/gameplay/hud/pre_game_over_controller.h"

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/character.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using Reason = GameOverReason;

// Records the lanes of its misses and the time scale at each.
class MissCounter : public Character {
 public:
  void MissNote(int lane) override { lanes.push_back(lane); }
  std::vector<int> lanes;
};

// Holds what the last Run saw. The members scaleEarly_, scaleAtCallback_ and copyEarly_ carry over
// from one Run to the next, so read them before running again.
class PreGameOverTest : public HeldPlay {
 protected:
  PreGameOverTest() {
    sequence_ = PreGameOverController::Instance.Get();
    player_ = engine::GameObject::Create("Mira")->AddComponent<MissCounter>();
    // The miss cues go to the map's player character, so the counter has to stand there before a
    // sequence runs.
    map_->myPlayer = player_;
    controller_->gameState = GameController::GameState::GAME_OVER;
  }
  // The time scale is global and the sequence slows it, so a test that stops halfway would hand
  // slow motion to the next one.
  ~PreGameOverTest() override { engine::Time::SetTimeScale(1); }

  // Runs the sequence; the real seconds until its callback (-1: none within 10 s), with the time scale seen
  // halfway and at the callback.
  float Run() {
    bool done = false;
    sequence_->PreGameOver([this, &done] {
      done = true;
      scaleAtCallback_ = engine::Time::TimeScale();
    });
    // 600 frames make the ten seconds, so frame 30 falls half a second in, while the slow motion
    // still holds and the copy has reached its place.
    for (int frame = 1; frame <= 600; ++frame) {
      Step();
      if (frame == 30) scaleEarly_ = engine::Time::TimeScale();
      // A form without a copy leaves copyEarly_ at its former value, so read it only after a form
      // that shows one.
      if (frame == 30 && sequence_->CurrentCopy()) {
        copyEarly_ = sequence_->CurrentCopy()->GetTransform()->Position();
      }
      if (done) return static_cast<float>(frame * kFrame);
    }
    return -1;
  }

  PreGameOverController* sequence_ = nullptr;
  MissCounter* player_ = nullptr;
  float scaleAtCallback_ = -1;
  float scaleEarly_ = -1;
  engine::Vector3 copyEarly_;
};

TEST_F(PreGameOverTest, EachReasonPlaysItsFormAtItsPace) {
  ASSERT_NE(sequence_, nullptr);
  struct Row {
    const char* name;
    Reason reason;
    float seconds;
    // A first entry of -1 means that just the number of cues is compared, not their lane.
    std::vector<int> lanes;  // the miss cues on the player character
  };
  const Row rows[] = {
      {"missed note", Reason::MISS_NOTE, 4.8f, {2, 2}},    {"harmful note", Reason::HURT_NOTE, 4.4f, {1, 1}},
      {"wrong press", Reason::WRONG_NOTE, 4.4f, {3, 3}},   {"scripted", Reason::NONE, 2.5f, {-1}},
      {"opponent's drain", Reason::OP_DAMAGE, 2.5f, {-1}},
  };
  // The missed note, the harmful note and the wrong press use lanes 2, 1 and 3, so the lane of a
  // cue tells which record the form read.
  BoxBase* missed = NoteAt(2, -0.5f);
  BoxBase* harmful = NoteAt(1, 0);
  for (const Row& row : rows) {
    // All three records are present in every row, and the reason is assigned after them, so it
    // alone decides which form plays.
    sequence_->RecordMissNote(missed);
    sequence_->RecordHurtNote(harmful);
    sequence_->RecordWrongPress(3);
    sequence_->gameOverReason = row.reason;
    player_->lanes.clear();
    const float seconds = Run();
    EXPECT_NEAR(seconds, row.seconds, 0.1f) << row.name;
    EXPECT_FLOAT_EQ(scaleEarly_, 0.5f) << row.name << ": slow motion";
    EXPECT_FLOAT_EQ(scaleAtCallback_, 1) << row.name;
    // The sizes are asserted first, and each row lists at least one lane, which makes front()
    // below valid.
    ASSERT_EQ(player_->lanes.size(), row.lanes.size()) << row.name;
    if (row.lanes.front() >= 0) {
      EXPECT_EQ(player_->lanes, row.lanes) << row.name;
    }
    EXPECT_EQ(sequence_->CurrentCopy(), nullptr) << row.name << ": the copy is gone";
  }
}

TEST_F(PreGameOverTest, TheMissedNotesCopyStopsBelowTheLineAndTheNoteItselfStaysPut) {
  BoxBase* missed = NoteAt(2, 1.0f);
  const engine::Vector3 where = missed->GetTransform()->Position();
  const int order = missed->icon->SortingOrder();
  sequence_->RecordMissNote(missed);
  sequence_->gameOverReason = Reason::MISS_NOTE;
  Run();
  const float line = controller_->GetPerfectAreaPosition(false).y;
  EXPECT_NEAR(copyEarly_.y, line - PreGameOverController::kBelowLine, 1e-3f)
      << "top-down: 1.5 below the line";
  EXPECT_NEAR(copyEarly_.x, where.x, 1e-4f);
  EXPECT_EQ(missed->GetTransform()->Position(), where) << "the pooled note is never touched";
  EXPECT_EQ(missed->icon->SortingOrder(), order);
  EXPECT_TRUE(missed->GetGameObject()->ActiveSelf());

  // The note is not recorded again: the second run has to read the direction from the note
  // recorded earlier, at the time it plays.
  missed->isNoteDownToUp = true;
  Run();
  EXPECT_NEAR(copyEarly_.y, controller_->GetPerfectAreaPosition(true).y, 1e-3f) << "bottom-up: on the line";
}

TEST_F(PreGameOverTest, TheCopyIsSpotlitAndAVanishedNoteKeepsItsLane) {
  BoxBase* missed = NoteAt(3, 1.0f);
  sequence_->RecordMissNote(missed);
  sequence_->gameOverReason = Reason::MISS_NOTE;
  bool done = false;
  sequence_->PreGameOver([&done] { done = true; });
  Step();
  engine::GameObject* copy = sequence_->CurrentCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<BoxBase>()->icon->SortingOrder(),
            missed->icon->SortingOrder() + PreGameOverController::kSpotlightOrder);
  // The first death has to finish before its note is destroyed and Run starts the sequence anew.
  for (int i = 0; i < 600 && !done; ++i) Step();

  // The note object itself is gone by the next death: the form still runs, its cues on the recorded lane.
  engine::DestroyImmediate(missed->GetGameObject());
  player_->lanes.clear();
  // With its note alive this form takes 4.8 s and gives two cues; without it there is a single cue
  // and about one second.
  EXPECT_NEAR(Run(), 1.0f, 0.1f) << "no copy: the burst counts as done at once";
  EXPECT_EQ(player_->lanes, (std::vector<int>{3}));
}

TEST_F(PreGameOverTest, AWrongPressShowsASquareNoteOnItsLaneAtThePerfectLine) {
  // No gameOverReason is assigned here, so the test relies on the recording call alone to select
  // the form.
  sequence_->RecordWrongPress(2);
  bool done = false;
  sequence_->PreGameOver([&done] { done = true; });
  Step();
  engine::GameObject* copy = sequence_->CurrentCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetTransform()->Position().x, kLaneX[2], 1e-3f);
  EXPECT_NEAR(copy->GetTransform()->Position().y, controller_->GetPerfectAreaPosition(false).y, 1e-3f);
  EXPECT_FALSE(copy->GetComponent<BoxBase>()->Enabled()) << "a picture, never judged";
  // Running to the end lets the callback write to done while that local still exists.
  for (int i = 0; i < 600 && !done; ++i) Step();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tapline::testing
