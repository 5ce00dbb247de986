/*
 * Tries two helpers on live engine components in a test world: a lookup of animator parameters by
 * name and the clearing of a button's listeners. Both are also called with null, which they must
 * take without failing.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/button.h"
#include "game/core/common_util.h"
#include "game/core/game_helper.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using CoreWidgetHelpers = engine::testing::WorldTest;

TEST_F(CoreWidgetHelpers, AnimatorHasParameterMatchesExactNamesOnly) {
  EXPECT_FALSE(GameHelper::AnimatorHasParameter("Sing", nullptr));
  auto* animator = engine::GameObject::Create("char")->AddComponent<engine::Animator>();
  EXPECT_FALSE(GameHelper::AnimatorHasParameter("Sing", animator)) << "no controller, no parameters";

  engine::AnimatorController controller;
  controller.parameters.push_back({"Sing", engine::AnimatorParameterType::Float});
  animator->ChangeController(&controller);
  EXPECT_TRUE(GameHelper::AnimatorHasParameter("Sing", animator));
  EXPECT_FALSE(GameHelper::AnimatorHasParameter("sing", animator)) << "case counts";
  EXPECT_FALSE(GameHelper::AnimatorHasParameter("Dance", animator));
}

TEST_F(CoreWidgetHelpers, ClearButtonListenersSilencesDataListenersAndDropsRunTimeOnes) {
  auto* button = engine::GameObject::Create("lock")->AddComponent<engine::Button>();
  auto* target = engine::GameObject::Create("target");
  // If this listener ran, it would deactivate the target. The target still being active after
  // Invoke is therefore the proof that it was switched off.
  button->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(target), "SetActive", engine::Argument(false)});
  int runTime = 0;
  button->onClick.AddListener([&] { ++runTime; });

  CommonUtil::ClearButtonListeners(button);
  button->onClick.Invoke();
  EXPECT_EQ(runTime, 0);
  EXPECT_TRUE(target->ActiveSelf()) << "the data listener stays registered but is off";
  // Clearing does not remove the persistent listener, so the count stays 1, while the listener
  // added at run time no longer fires.
  EXPECT_EQ(button->onClick.PersistentListenerCount(), 1);
  CommonUtil::ClearButtonListeners(nullptr);
}

}  // namespace
}  // namespace tapline
