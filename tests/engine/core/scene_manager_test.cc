/*
 * Registers two scenes, each with one root object whose component counts its Awake calls, and
 * follows the active scene through direct, asynchronous, cancelled and unknown loads. A load asked
 * for outside a frame takes effect at once; one asked for in Update shows only after that Step.
 * Async loads move on with Step, so a change of the activation gate needs a Step after it before
 * its effect can be checked.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class Marker : public Component {
 public:
  int awake = 0;
  void Awake() override { ++awake; }
};

class SceneManagerTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Home", "Game"})
      SceneManager::Register(
          name, [name] { GameObject::Create(std::string(name) + "Root")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneManagerTest, LoadOutsideFrameIsImmediateInsideFrameAtItsEnd) {
  SceneManager::LoadScene("Home");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
  ASSERT_NE(GameObject::Find("HomeRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("HomeRoot")->GetComponent<Marker>()->awake, 1);
  // A Ref turns false once its object is destroyed, so it can be asked after the switch, when a
  // raw pointer would dangle.
  Ref<GameObject> homeRoot(GameObject::Find("HomeRoot"));

  class Loader : public Component {
   public:
    void Update() override {
      SceneManager::LoadScene("Game");
      // Read straight after the request, so it tells whether the switch happened inside Update.
      loadedInFrame = SceneManager::ActiveSceneName();
    }
    std::string loadedInFrame;
  };
  auto* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  Ref<Loader> loader(kept->AddComponent<Loader>());
  // Just one frame, as Loader would ask for the scene again in each further Update.
  Step();
  EXPECT_EQ(loader->loadedInFrame, "Home") << "the switch waits for the end of the frame";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  EXPECT_FALSE(homeRoot) << "the old scene's objects are gone";
  EXPECT_TRUE(loader) << "kept objects survive";
  EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHeldAtTheGateUntilReleased) {
  SceneManager::LoadScene("Home");
  std::vector<std::string> loaded;
  int id =
      SceneManager::AddSceneLoaded([&](const std::string& name, LoadSceneMode) { loaded.push_back(name); });
  auto op = SceneManager::LoadSceneAsync("Game");
  op->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(op->Progress(), 0);
  Step(5);
  // With the gate closed, progress stops at 0.9 however many frames pass; the rest comes with
  // activation.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  // The handler writes to a local vector by reference, so it must be removed before the test
  // returns.
  SceneManager::RemoveHandler(id);
}

TEST_F(SceneManagerTest, SecondLoadCancelsAHeldOne) {
  SceneManager::LoadScene("Home");
  auto held = SceneManager::LoadSceneAsync("Game");
  held->SetAllowSceneActivation(false);
  Step(2);
  auto second = SceneManager::LoadSceneAsync("Home");
  EXPECT_TRUE(held->Cancelled());
  // A cancelled operation also counts as done, so code that polls IsDone does not wait forever.
  EXPECT_TRUE(held->IsDone());
  Step(2);
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefused) {
  SceneManager::LoadScene("Home");
  SceneManager::LoadScene("Nowhere");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Cancelled());
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
}

}  // namespace
}  // namespace engine
