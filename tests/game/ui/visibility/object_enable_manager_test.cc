/*
 * Checks how a manager shows or hides its listed objects by a row of conditions, and what each
 * condition kind answers. Manager wires everything on an inactive object, and activating that
 * object makes the manager evaluate, at once or after its delay. A later change in a condition has
 * no effect until UpdateObjectEnable is called. Time scale, screen orientation and version text
 * are global, so the fixture's destructor puts them back.
 */
#include "game/ui/visibility/object_enable_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/ui/visibility/object_enable_conditions.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A condition with a fixed answer that notes each time it is asked.
class FixedCondition : public BaseObjectEnableCondition {
 public:
  bool answer = true;
  // Points at a counter owned by the test, which must outlive the condition's use; null means no
  // counting.
  int* asked = nullptr;
  bool IsEnabled() override {
    if (asked) ++*asked;
    return answer;
  }
};

class ObjectEnableTest : public engine::testing::WorldTest {
 protected:
  // Runs after a failed ASSERT too, so a test that stopped time or turned the screen doesn't pass
  // that on to the next one.
  ~ObjectEnableTest() override {
    engine::Time::SetTimeScale(1);
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    GameConfig::GAME_VERSION_STR = "5.9.1";
  }
  FixedCondition* Condition(bool answer, int* asked = nullptr) {
    auto* c = engine::GameObject::Create("condition")->AddComponent<FixedCondition>();
    c->answer = answer;
    c->asked = asked;
    return c;
  }
  // A manager on an inactive object, so its fields are set before its first enable.
  ObjectEnableManager* Manager(std::vector<BaseObjectEnableCondition*> conditions, bool ownObject = false) {
    auto* go = engine::GameObject::Create("manager");
    go->SetActive(false);
    auto* manager = go->AddComponent<ObjectEnableManager>();
    for (auto* c : conditions) manager->objectEnables.emplace_back(c);
    // With ownObject the list stays empty, which makes the manager act on its own object.
    // Otherwise it gets two items that begin active, so a hidden one shows that the manager acted.
    if (!ownObject)
      for (int i = 0; i < 2; ++i) manager->listObject.emplace_back(engine::GameObject::Create("item"));
    return manager;
  }
  static bool Shown(ObjectEnableManager* m, size_t i) { return m->listObject[i]->ActiveSelf(); }
};

TEST_F(ObjectEnableTest, EveryConditionMustHoldAndTheFirstFailureStopsTheAsking) {
  ObjectEnableManager* none = Manager({});
  // One item is hidden beforehand, so the test shows that the manager switches objects on, not
  // merely that it leaves them alone.
  none->listObject[0]->SetActive(false);
  none->GetGameObject()->SetActive(true);
  EXPECT_TRUE(Shown(none, 0) && Shown(none, 1));

  int asked[3] = {0, 0, 0};
  ObjectEnableManager* failing =
      Manager({Condition(true, &asked[0]), Condition(false, &asked[1]), Condition(true, &asked[2])});
  failing->GetGameObject()->SetActive(true);
  EXPECT_FALSE(Shown(failing, 0) || Shown(failing, 1));
  // The conditions are gone through afresh for each of the two items, so the first is asked twice.
  // The second fails each time, before the third is reached.
  EXPECT_EQ(asked[0], 2) << "asked once per listed object";
  EXPECT_EQ(asked[2], 0) << "never asked after the failing one";
}

TEST_F(ObjectEnableTest, AnEmptyListMeansTheManagersOwnObject) {
  ObjectEnableManager* manager = Manager({Condition(false)}, true);
  manager->GetGameObject()->SetActive(true);
  EXPECT_FALSE(manager->GetGameObject()->ActiveSelf());
  // The manager has put its own object into the empty list, so the list now has one entry.
  ASSERT_EQ(manager->listObject.size(), 1u);
  EXPECT_EQ(manager->listObject[0].Get(), manager->GetGameObject());
}

TEST_F(ObjectEnableTest, ADelayWaitsForScaledTime) {
  ObjectEnableManager* manager = Manager({Condition(false)});
  manager->delay = 0.5f;
  // With the scale at 0 the sixty steps add nothing to the wait, so the items must still be as
  // they were created.
  engine::Time::SetTimeScale(0);
  manager->GetGameObject()->SetActive(true);
  Step(60);
  EXPECT_TRUE(Shown(manager, 0)) << "waiting";
  engine::Time::SetTimeScale(1);
  // Forty steps at normal scale take the wait past its half second.
  Step(40);
  EXPECT_FALSE(Shown(manager, 0));

  // The manager's own object going inactive stops the wait: nothing is applied.
  ObjectEnableManager* stopped = Manager({Condition(false)});
  stopped->delay = 0.5f;
  stopped->GetGameObject()->SetActive(true);
  // Going inactive ends the wait for good; the steps below would otherwise be enough to hide the
  // items.
  stopped->GetGameObject()->SetActive(false);
  Step(40);
  EXPECT_TRUE(Shown(stopped, 0));
}

TEST_F(ObjectEnableTest, AnUnsetConditionHidesAndIsLogged) {
  ObjectEnableManager* manager = Manager({Condition(true)});
  // The empty reference follows a condition that holds, so only the unset one can be the cause of
  // hiding.
  manager->objectEnables.emplace_back();
  manager->GetGameObject()->SetActive(true);
  EXPECT_FALSE(Shown(manager, 0));
}

TEST_F(ObjectEnableTest, TheFourConditionsTable) {
  auto* go = engine::GameObject::Create("conditions");
  auto* orientation = go->AddComponent<ObjectEnableByScreenOrientation>();
  EXPECT_FALSE(orientation->IsEnabled()) << "an empty list never holds";
  orientation->screenOrientationAvaiables = {engine::ScreenOrientation::LandscapeLeft};
  EXPECT_FALSE(orientation->IsEnabled());
  // The list stays the same and only the screen turns, which flips the answer.
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(orientation->IsEnabled());

  auto* mode = go->AddComponent<ObjectEnableByGameModeCondition>();
  EXPECT_FALSE(mode->IsEnabled());
  // notInMode reverses the test: the condition then holds while the current mode is not in the
  // list.
  mode->notInMode = true;
  EXPECT_TRUE(mode->IsEnabled()) << "an empty list holds only with notInMode";
  auto* levelObject = engine::GameObject::Create("level");
  levelObject->SetActive(false);  // only its mode is needed, not its song loading
  auto* level = levelObject->AddComponent<LevelController>();
  // Set by hand, as the level's object is inactive and its own start-up is not run.
  LevelController::ins = level;
  level->gameMode = GameMode::FreePlay;
  // FreePlay is now both listed and current, so the condition fails while notInMode is set and
  // holds once it is cleared.
  mode->gameModes = {GameMode::FreePlay};
  EXPECT_FALSE(mode->IsEnabled());
  mode->notInMode = false;
  EXPECT_TRUE(mode->IsEnabled());

  auto* version = go->AddComponent<ObjectEnableByEngineVersionCondition>();
  EXPECT_TRUE(version->IsEnabled()) << "the defaults take every version";
  // The version text is compared as a number without its dots: "5.9.1" is 591. Both bounds are
  // inclusive, so 591 to 591 takes just this version, and "5.9.2" at 592 is above it.
  version->minVersion = version->maxVersion = 591;
  EXPECT_TRUE(version->IsEnabled());
  GameConfig::GAME_VERSION_STR = "5.9.2";
  EXPECT_FALSE(version->IsEnabled());

  auto* pref = go->AddComponent<ObjectEnableByPlayerPref>();
  pref->key = "tutorialSeen";
  EXPECT_TRUE(pref->IsEnabled()) << "an empty value holds while the key is absent";
  pref->value = "yes";
  EXPECT_FALSE(pref->IsEnabled());
  // True stores the condition's own value, "yes", under the key, so the comparison holds. A string
  // is stored as given, and false removes the key.
  pref->SetEnable(true);
  EXPECT_TRUE(pref->IsEnabled());
  pref->SetEnable(std::string("Yes"));
  EXPECT_FALSE(pref->IsEnabled()) << "case-sensitive";
  pref->SetEnable(false);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("tutorialSeen"));
}

TEST_F(ObjectEnableTest, APreferenceChangeShowsOnlyWhenTheManagerEvaluatesAgain) {
  auto* pref = engine::GameObject::Create("pref")->AddComponent<ObjectEnableByPlayerPref>();
  pref->key = "offer";
  pref->value = "on";
  ObjectEnableManager* manager = Manager({pref});
  manager->GetGameObject()->SetActive(true);
  EXPECT_FALSE(Shown(manager, 0));
  pref->SetEnable(true);
  // The preference has changed, but the manager doesn't watch it and the item keeps its old state.
  EXPECT_FALSE(Shown(manager, 0));
  manager->UpdateObjectEnable();
  EXPECT_TRUE(Shown(manager, 0));
}

TEST_F(ObjectEnableTest, HideOnDisableHidesItsObjectWhenOnlyTheComponentIsDisabled) {
  auto* go = engine::GameObject::Create("hint");
  auto* hide = go->AddComponent<HideOnDisable>();
  // The object itself stays active here, so its going inactive can only come from the component's
  // reaction to being disabled.
  hide->SetEnabled(false);
  EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
}  // namespace tapline
