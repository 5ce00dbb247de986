/*
 * Drives the tutorial's hints by placing notes around the tap line, reporting touches and wrong
 * presses, and stepping frames. A note or press that calls for a hint puts the game into
 * PAUSE_TUTORIAL and fills the tutorial's one hint slot; a touch or the end of a dialogue empties
 * the slot and resumes play. The tests read that path from the game state, the slot, the flags for
 * hints already given and the dialogue boxes in the scene. A static flag, cleared when the
 * tutorial starts and set by the first touch that ends a pause, holds the opponent hint back until
 * then.
 */
#include "game/gameplay/hud/dialogue/tutorial_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/notes/box_base.h"
#include "game/scenes/tutorial_content.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// The tutorial on the held game scene: notes stay where a test puts them.
class TutorialHints : public HeldPlay {
 protected:
  // The content is registered before the component exists, so its templates can be found once the
  // hints need them. The step lets the tutorial start, which clears the static opponent-note flag.
  TutorialHints() {
    RegisterTutorialContent();
    tutorial_ = controller_->GetGameObject()->AddComponent<TutorialController>();
    Step();
  }
  // The flag is static and outlives the scene. A test that ends before a touch would otherwise
  // leave it at 0 for the tests that follow.
  ~TutorialHints() override { GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL = 1; }

  // NoteAt runs frames itself, so the note still counts as the player's until the flag is set
  // here. Keep the distance under 0.75, or the hand hint could come first.
  BoxBase* OpponentAt(int lane, float distance, float length = 0) {
    BoxBase* note = NoteAt(lane, distance, length);
    note->isOpponent = true;
    return note;
  }
  // The hint objects and hint dialogues now in the scene.
  static int Alive(const std::string& name) {
    // Names are compared by their beginning, so a suffix on an instantiated copy does not matter.
    int alive = 0;
    for (engine::Transform* transform : engine::FindObjectsOfType<engine::Transform>())
      if (transform->GetGameObject()->Name().starts_with(name)) ++alive;
    return alive;
  }
  static Dialog* ShownDialogue() {
    // A box that has ended stays in the scene hidden, so finding a Dialog is not enough; it must
    // also be active. The result is null when none shows.
    for (Dialog* dialog : engine::FindObjectsOfType<Dialog>())
      if (dialog->GetGameObject()->ActiveInHierarchy()) return dialog;
    return nullptr;
  }
  // Hints sit at the height of the tap area. Their x is the note's lane, or 0 for the wrong tap,
  // which belongs to no note.
  engine::Vector3 HintAt(float x) const { return {x, controller_->tTapArea->Position().y, 0}; }

  TutorialController* tutorial_ = nullptr;
};

TEST_F(TutorialHints, APlayerNotePausesInTheFirstFrameItIsAQuarterWindowPastTheLine) {
  EXPECT_EQ(GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL, 0) << "set when the tutorial starts";
  // Distances past the line count downwards in y. 0.74 is just short of the 0.75 limit and the
  // 0.76 used below is just beyond it.
  BoxBase* note = NoteAt(1, 0.74f);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "0.74 past the line: not yet";
  EXPECT_FALSE(controller_->IsBoxOverLine(note, 0.75f));
  note->GetTransform()->SetPosition({kLaneX[1], kPerfectY - 0.76f, 0});
  Step();  // the note takes its new place
  ASSERT_TRUE(controller_->IsBoxOverLine(note, 0.75f));
  Step();
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  ASSERT_TRUE(tutorial_->hintObject);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the name has this prefix.
  EXPECT_EQ(tutorial_->hintObject->Name().rfind("TutorialHand", 0), 0u);
  EXPECT_EQ(tutorial_->hintObject->GetTransform()->Position(), HintAt(kLaneX[1]));

  Step(30);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL) << "untouched, the song stays held";
  // The handle turns false when the object is destroyed; a plain pointer could not show that and
  // would dangle.
  const engine::Ref<engine::GameObject> hand = tutorial_->hintObject;
  // Marked as touched before the tutorial hears of it: an untouched note this far past the line
  // would still meet the condition for a hand once play goes on.
  note->isTouched = true;
  tutorial_->OnTouchBox(note);
  Step();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  EXPECT_FALSE(hand) << "the touch destroys the hand";
  EXPECT_EQ(GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL, 1);
}

TEST_F(TutorialHints, OfTwoHintsInOneFrameOnlyTheLaterStays) {
  BoxBase* left = NoteAt(0, 0.5f);
  BoxBase* right = NoteAt(2, 0.5f);
  EXPECT_EQ(Alive("TutorialHand"), 0);
  // Both notes wait at 0.5, short of the limit, and are moved together before the next step.
  // Created directly at 0.8, the first would pause the game before the second existed.
  for (BoxBase* note : {left, right})
    note->GetTransform()->SetPosition({note->GetTransform()->Position().x, kPerfectY - 0.8f, 0});
  Step(2);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_EQ(Alive("TutorialHand"), 1) << "the earlier hand is destroyed";
  ASSERT_TRUE(tutorial_->hintObject);
  EXPECT_EQ(tutorial_->hintObject->GetTransform()->Position(), HintAt(kLaneX[2]));
}

TEST_F(TutorialHints, OnlyPlayCreatesHints) {
  for (State state : {State::PREPARING, State::PAUSE, State::GAME_OVER, State::PRE_GAME_OVER}) {
    // The state is set before the notes are placed, because NoteAt runs frames and a hint could
    // appear in them during play.
    controller_->gameState = state;
    BoxBase* note = NoteAt(1, 1.0f);
    BoxBase* longNote = NoteAt(2, 0, 0.5f);
    // Notes hold their recorded places while the song does not play.
    for (BoxBase* placed : {note, longNote}) placed->boxPosition = placed->GetTransform()->Position();
    // These two checks prove that both notes meet their hint conditions, so the state alone is
    // what holds the hints back.
    ASSERT_TRUE(controller_->IsBoxOverLine(note, 0.75f));
    ASSERT_TRUE(controller_->IsBoxTouchLine(longNote));
    Step(5);
    EXPECT_EQ(controller_->gameState, state);
    EXPECT_FALSE(tutorial_->hintObject) << static_cast<int>(state);
    EXPECT_EQ(Alive("TutorialHand"), 0) << static_cast<int>(state);
    EXPECT_FALSE(tutorial_->longNoteHintShown);
    // The notes stay in the scene during the next round; as touched ones they no longer ask for a
    // hint.
    note->isTouched = longNote->isTouched = true;
  }
}

TEST_F(TutorialHints, AWrongTapShowsItsDialogueOnceAndNeverDuringAPause) {
  controller_->gameState = State::PAUSE_TUTORIAL;
  tutorial_->OnMissOrWrongTap(nullptr);
  EXPECT_EQ(ShownDialogue(), nullptr) << "during a pause";
  controller_->gameState = State::PLAYING;
  // The game state still says PLAYING here, so the tutorial has to look at this flag as well as at
  // the state.
  controller_->canTouchedNote = false;
  tutorial_->OnMissOrWrongTap(nullptr);
  EXPECT_EQ(ShownDialogue(), nullptr) << "while the pause panel holds the game";
  controller_->canTouchedNote = true;

  // The two refused calls did not use up the hint: this third one is the first to show it.
  tutorial_->OnMissOrWrongTap(nullptr);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  Dialog* dialog = ShownDialogue();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetGameObject()->Name().rfind(TutorialController::kWrongTap, 0), 0u);
  ASSERT_TRUE(tutorial_->hintObject);
  // A wrong press has no note to point at, so the warning stands at x = 0 on the tap line.
  EXPECT_EQ(tutorial_->hintObject->GetTransform()->Position(), HintAt(0));
  const engine::Ref<engine::GameObject> warning = tutorial_->hintObject;
  dialog->OnSkip();  // completes the typing
  dialog->OnSkip();  // ends the box
  Step();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  EXPECT_FALSE(warning);
  EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf()) << "the box stays in the scene, hidden";

  tutorial_->OnMissOrWrongTap(nullptr);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "once per tutorial";
  EXPECT_EQ(ShownDialogue(), nullptr);
}

// The wrong-tap hint answers a press that hit no note; a note that passes untouched is a miss, not a
// wrong tap, and the song goes on.
TEST_F(TutorialHints, AMissedNoteNeverRaisesTheWrongTapHintAWrongPressDoes) {
  controller_->MissNote(1, 1, "");
  Step();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  EXPECT_EQ(ShownDialogue(), nullptr);
  EXPECT_FALSE(tutorial_->wrongTapHintShown);

  // No step follows: the press itself pauses the game and opens the box. The missed note before it
  // left the hint unused.
  controller_->MissPressButton(2, false);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  Dialog* dialog = ShownDialogue();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetGameObject()->Name().rfind(TutorialController::kWrongTap, 0), 0u);
}

TEST_F(TutorialHints, TheOpponentHintWaitsForAResumeByTouchAndLiftsTheNoteUntilItsDialogueEnds) {
  BoxBase* opponent = OpponentAt(3, 0.2f);
  // A value to recognise later: the highlight replaces it while the hint shows, and it must come
  // back when the dialogue ends.
  opponent->icon->SetSortingOrder(7);
  Step(3);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "no hint before a touch ended a tutorial pause";

  // The pause is set by hand instead of being raised by a player's note. The touch ends it and
  // unlocks the opponent hint, and the next step pauses again for that hint.
  controller_->gameState = State::PAUSE_TUTORIAL;
  tutorial_->OnTouchBox(opponent);
  Step();
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  // The state reads PAUSE_TUTORIAL before the touch and after the step, so this flag is what tells
  // the new pause from the old one.
  EXPECT_TRUE(tutorial_->opponentHintShown);
  EXPECT_EQ(opponent->icon->SortingOrder(), TutorialController::kHighlightSortingOrder);
  ASSERT_TRUE(tutorial_->hintObject);
  EXPECT_EQ(tutorial_->hintObject->GetTransform()->Position(), HintAt(kLaneX[3]));
  Dialog* dialog = ShownDialogue();
  ASSERT_NE(dialog, nullptr);
  Step(30);
  EXPECT_EQ(opponent->icon->SortingOrder(), TutorialController::kHighlightSortingOrder);
  dialog->End();
  Step();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  EXPECT_EQ(opponent->icon->SortingOrder(), 7);
  EXPECT_FALSE(tutorial_->hintObject);
  Step(3);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "once";
}

TEST_F(TutorialHints, TheLongNoteHintShowsOnceAndATouchMayEndItsPauseFirst) {
  // NoteAt runs the frames in which the hint appears, so the pause can be checked without a step.
  BoxBase* longNote = NoteAt(2, -1.0f, 0.5f);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_TRUE(tutorial_->longNoteHintShown);
  Dialog* dialog = ShownDialogue();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetGameObject()->Name().rfind(TutorialController::kLongNote, 0), 0u);
  EXPECT_EQ(tutorial_->hintObject->GetTransform()->Position(), HintAt(kLaneX[2]));

  tutorial_->OnTouchBox(longNote);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "a touch resumes before the dialogue ends";
  // The long note's dialogue is still open while this note raises a hand of its own, which now
  // fills the hint slot.
  BoxBase* shortNote = NoteAt(1, 0.9f);
  ASSERT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  const engine::Ref<engine::GameObject> hand = tutorial_->hintObject;
  shortNote->isTouched = true;
  // The late end acts on the slot as it stands now, so it destroys the short note's hand and
  // resumes the pause which that note began.
  dialog->End();
  Step();
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "the late end still resumes";
  EXPECT_FALSE(hand) << "and destroys what the slot holds then";

  NoteAt(3, -1.0f, 0.5f);
  EXPECT_EQ(controller_->gameState, State::PLAYING) << "once per tutorial";
}

TEST_F(TutorialHints, ADialogueEndingAfterTheTutorialIsGoneChangesNothing) {
  NoteAt(2, -1.0f, 0.5f);
  Dialog* dialog = ShownDialogue();
  ASSERT_NE(dialog, nullptr);
  // Only the component is destroyed, and the step lets the destruction take effect. The open
  // dialogue still has its end to report, and that must not reach the destroyed tutorial, so the
  // pause stays.
  engine::Destroy(tutorial_);
  Step();
  dialog->End();
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
}

}  // namespace
}  // namespace tapline::testing
