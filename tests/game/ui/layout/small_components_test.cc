/*
 * Checks two small components: a label that writes the game version once when it starts, and a
 * panel that switches two lists of objects when shown or hidden. Showing activates the first list
 * and deactivates the second; hiding does the reverse.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/ui/layout/game_version_info.h"
#include "game/ui/layout/object_display_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using SmallComponentsTest = engine::testing::WorldTest;

TEST_F(SmallComponentsTest, VersionLabelIsSetOnceAtStart) {
  // The version is static and shared with other tests in the process, so it is kept here and
  // restored at the end.
  const std::string saved = GameConfig::GAME_VERSION_STR;
  auto* text = engine::CreateUiObject("label")->AddComponent<engine::UiText>();
  text->GetGameObject()->AddComponent<GameVersionInfo>()->gameVersionText = text;
  Step();
  EXPECT_EQ(text->Text(), "version 5.9.1");
  GameConfig::GAME_VERSION_STR = "6.0.0";
  Step(3);
  EXPECT_EQ(text->Text(), "version 5.9.1") << "later version changes do not reach a started label";
  GameConfig::GAME_VERSION_STR = saved;
}

TEST_F(SmallComponentsTest, DisplayPanelSwitchesBothListsWithItsVisibility) {
  auto* panelObject = engine::GameObject::Create("panel");
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<ObjectDisplayController>();
  engine::GameObject* on = engine::GameObject::Create("on");
  engine::GameObject* off = engine::GameObject::Create("off");
  engine::GameObject* both = engine::GameObject::Create("both");
  panel->listObjectsEnable = {on, both};
  // An object in both lists reveals their order, as the list applied last decides its state:
  // inactive after Show, active after Hide.
  panel->listObjectsDisable = {off, both};

  panel->Show();
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_FALSE(both->ActiveSelf()) << "the second list is applied last";

  off->SetActive(false);  // another screen hid it meanwhile
  panel->Hide();
  EXPECT_FALSE(panelObject->ActiveSelf());
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf()) << "hiding re-activates the second list whatever happened meanwhile";
  EXPECT_TRUE(both->ActiveSelf());

  // The list still holds the entry, so Show must skip it and go on to the second list.
  engine::DestroyImmediate(on);
  panel->Show();  // a destroyed entry is passed over
  EXPECT_FALSE(off->ActiveSelf());
}

}  // namespace
}  // namespace tapline
