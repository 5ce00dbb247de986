#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_mode.h"
#include "game/core/game_object_pool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/dialogue/tutorial_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class TutorialSceneTest : public testing::SceneSwitchTest {
 protected:
  TutorialSceneTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(135, 240);
  }
  ~TutorialSceneTest() override { engine::Input::Reset(); }

  GameController* EnterTutorial() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    if (!level) return nullptr;
    level->SetGameMode(GameMode::StoryMode);
    level->GoToLevel("tutorial");
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    return GameController::THIS.Get();
  }
  static Dialog* ShownDialogue() {
    for (Dialog* dialog : engine::FindObjectsOfType<Dialog>())
      if (dialog->GetGameObject()->ActiveInHierarchy()) return dialog;
    return nullptr;
  }
  void StepFrame() { Step(1, kPlayFrame); }
};

// From Home into the story-mode tutorial, played from the lane keys: a player's note the keys leave alone
// holds the song with a hand until its key goes down; a press on an empty lane gets the wrong-tap
// dialogue once; every dialogue is tapped through; then the song plays to its end.
TEST_F(TutorialSceneTest, FromHomeTheTutorialIsPlayedFromTheKeyboardToItsEnd) {
  GameController* game = EnterTutorial();
  ASSERT_NE(game, nullptr);
  TutorialController* tutorial = nullptr;
  // The song's load places the tap areas over a few frames.
  for (int frame = 0; frame < 60 && !(tutorial && game->IsLevelLoaded()); ++frame) {
    StepFrame();
    tutorial = game->GetGameObject()->GetComponent<TutorialController>();
  }
  ASSERT_NE(tutorial, nullptr) << "added for the song \"tutorial\" in story mode";
  ASSERT_TRUE(game->IsLevelLoaded());
  const engine::Ref<GameController> running(game);
  engine::InputState& input = engine::Input::State();
  const float tapY = game->tTapArea->Position().y;
  const float step = static_cast<float>(kPlayFrame) * std::max(game->boxSpeed, 1.0f);

  // 1. Nothing pressed: the first player note stops the song with a hand over it.
  for (int frame = 0; frame < 900 && game->gameState != GameController::GameState::PAUSE_TUTORIAL; ++frame) {
    StepFrame();
  }
  ASSERT_EQ(game->gameState, GameController::GameState::PAUSE_TUTORIAL);
  ASSERT_TRUE(tutorial->hintObject);
  BoxBase* first = nullptr;
  for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
    for (const auto& object : pool->InUseList())
      if (BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr; note && !note->isOpponent)
        if (!first || note->noteStartTime < first->noteStartTime) first = note;
  ASSERT_NE(first, nullptr);
  const engine::Vector3 hand = tutorial->hintObject->GetTransform()->Position();
  EXPECT_FLOAT_EQ(hand.x, first->GetTransform()->Position().x);
  EXPECT_FLOAT_EQ(hand.y, tapY);
  // Drawn: the hand's pale disc over the note's lane on the tap line.
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "tutorial", "hand");
  const engine::Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint(hand);
  const uint8_t* pixel =
      frame.At(static_cast<int>(onScreen.x), frame.height - 1 - static_cast<int>(onScreen.y));
  EXPECT_GT(pixel[0], 200);
  EXPECT_GT(pixel[1], 160);
  EXPECT_GT(pixel[0], pixel[2]) << "the hand's skin tone";
  const float heldAt = game->musicController->GetCurrentTimePlay();
  Step(30, kPlayFrame);
  EXPECT_EQ(game->gameState, GameController::GameState::PAUSE_TUTORIAL) << "untouched, the song waits";
  EXPECT_FLOAT_EQ(game->musicController->GetCurrentTimePlay(), heldAt);
  // Another lane's key while the song waits costs nothing.
  const float health = game->healthBar->currentHealth;
  input.PushKeyDown(kLaneKeys[(first->lane + 1) % 4]);
  StepFrame();
  input.PushKeyUp(kLaneKeys[(first->lane + 1) % 4]);
  StepFrame();
  EXPECT_EQ(game->gameState, GameController::GameState::PAUSE_TUTORIAL);
  EXPECT_FLOAT_EQ(game->healthBar->currentHealth, health);
  EXPECT_EQ(game->missCount, 0);

  // 2. That lane's key: the song goes on and the hand is gone.
  const engine::Ref<engine::GameObject> firstHand = tutorial->hintObject;
  input.PushKeyDown(kLaneKeys[first->lane]);
  StepFrame();
  EXPECT_EQ(game->gameState, GameController::GameState::PLAYING);
  StepFrame();
  EXPECT_FALSE(firstHand);

  // 3. On to the end, the keys pressing each note on the line and holding long ones; one press on an empty
  // lane; every dialogue tapped through with the mouse.
  std::map<int, engine::Ref<BoxBase>> held = {{first->lane, first}};
  int wrongTapDialogues = 0, dialoguesTapped = 0, wrongPresses = 0;
  const engine::Vector3 top = engine::Camera::Main()->WorldToScreenPoint({0, tapY + 3, 0});
  for (int frame = 0;
       frame < 6000 && running && running->gameState != GameController::GameState::PRE_GAME_OVER; ++frame) {
    if (Dialog* dialog = ShownDialogue()) {
      if (dialog->GetGameObject()->Name().starts_with(TutorialController::kWrongTap)) ++wrongTapDialogues;
      input.PushPointerDown(0, {top.x, top.y});
      StepFrame();
      input.PushPointerUp(0, {top.x, top.y});
      StepFrame();
      ++dialoguesTapped;
      continue;
    }
    for (auto it = held.begin(); it != held.end();) {
      BoxBase* note = it->second.Get();
      if (!note || !note->IsLongNote() || note->IsTouchEnd() || !note->GetGameObject()->ActiveSelf()) {
        input.PushKeyUp(kLaneKeys[it->first]);
        it = held.erase(it);
      } else {
        ++it;
      }
    }
    std::set<int> busy;
    for (const GameObjectPool* pool : {running->boxSquarePool.get(), running->boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList()) {
        BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
        if (!note || note->isOpponent) continue;
        busy.insert(note->lane);
        const float above = note->GetTransform()->Position().y - tapY;
        if (note->isTouched || held.count(note->lane) || above > step / 2 || above < -step) continue;
        input.PushKeyDown(kLaneKeys[note->lane]);
        held[note->lane] = note;
      }
    // Twice, while the song plays with the player's notes on screen: a lane none of them is in.
    if (wrongPresses < 2 && running->isPlaying() && !busy.empty() && held.empty() && busy.size() < 4 &&
        tutorial->opponentHintShown) {
      int lane = 0;
      while (busy.count(lane)) ++lane;
      input.PushKeyDown(kLaneKeys[lane]);
      StepFrame();
      input.PushKeyUp(kLaneKeys[lane]);
      ++wrongPresses;
    }
    StepFrame();
  }
  EXPECT_EQ(wrongPresses, 2);
  EXPECT_EQ(wrongTapDialogues, 1) << "the wrong-tap dialogue shows once";
  EXPECT_TRUE(tutorial->wrongTapHintShown);
  EXPECT_TRUE(tutorial->opponentHintShown) << "after the player's touch ended a hold";
  EXPECT_TRUE(tutorial->longNoteHintShown);
  EXPECT_GE(dialoguesTapped, 3);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 600), 0) << "the song plays to its end";
}

}  // namespace
}  // namespace tapline
