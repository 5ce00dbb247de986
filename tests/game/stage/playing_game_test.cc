// How the stage and the events find the game that plays them: the scene holder's controller, and the
// controller that woke last.
#include "game/stage/playing_game.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class PlayingGameTest : public engine::testing::WorldTest {
 protected:
  // The object is active when the component is added, so the controller wakes here and the order
  // of these calls is the order of waking.
  static GameController* MakeController(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<GameController>();
  }
};

TEST_F(PlayingGameTest, TheSceneGameIsTheHolderControllerWhileBothLive) {
  EXPECT_EQ(PlayingGame::OfScene(), nullptr) << "no holder";
  GameController* first = MakeController("First");
  // Wakes after First, so a lookup that returned the latest controller would give a different
  // answer from the holder's.
  MakeController("Second");
  auto* holder = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
  // Two controllers are alive at this point, yet the lookup does not fall back to either of them.
  EXPECT_EQ(PlayingGame::OfScene(), nullptr) << "a holder without a controller";

  holder->gameController = first;
  EXPECT_EQ(PlayingGame::OfScene(), first) << "the holder's, not the one that woke last";

  // Destroyed within the call, with no Step needed. The holder's field is not reset by the test,
  // so its reference to a destroyed controller has to read as none.
  engine::DestroyImmediate(first->GetGameObject());
  EXPECT_EQ(PlayingGame::OfScene(), nullptr);
}

TEST_F(PlayingGameTest, TheLatestGameFollowsWakingAndGoesWithItsController) {
  GameController* first = MakeController("First");
  EXPECT_EQ(PlayingGame::Latest(), first);
  GameController* second = MakeController("Second");
  EXPECT_EQ(PlayingGame::Latest(), second);

  // The latest game may be cleared only by the controller it refers to; clearing it whenever some
  // controller goes would lose Second here.
  engine::DestroyImmediate(first->GetGameObject());
  EXPECT_EQ(PlayingGame::Latest(), second) << "an older controller going leaves the newer one";
  engine::DestroyImmediate(second->GetGameObject());
  EXPECT_EQ(PlayingGame::Latest(), nullptr);
}

}  // namespace
}  // namespace tapline
