/*
 * Checks the switches that show or hide a game object by a remote value, falling back to the
 * controller's DEFAULT, with further conditions able to veto. Remote feeds values and announces
 * them, Controller puts a switch on an inactive object so its fields can be set, and Shows
 * activates that object, steps once and reads whether it stayed active. Values meant for a
 * switch's first decision must therefore be fed before Shows. The last test covers a trigger that
 * fires at start for listed quality levels, read from the player preferences.
 */
#include "game/ui/visibility/object_enable_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"
#include "game/ui/visibility/quality_trigger.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Gives a settable answer and counts the questions, so a test can prove that a condition was not
// reached.
class FixedCondition : public BaseObjectEnableCondition {
 public:
  bool answer = true;
  int asked = 0;
  bool IsEnabled() override {
    ++asked;
    return answer;
  }
};

class RemoteSwitchTest : public engine::testing::WorldTest {
 protected:
  RemoteSwitchTest() {
    remote_->SetCachePath(std::filesystem::path(::testing::TempDir()) / "remote_switch_cache.json");
    engine::Services::SetRemoteConfig(remote_);
  }
  // The remote configuration is installed in a global service slot, so it is cleared before the
  // next test.
  ~RemoteSwitchTest() override { engine::Services::Reset(); }

  // Remote values in force, announced through the game's RemoteConfig as a fetch answer would be.
  void Remote(nlohmann::json values) {
    remote_->Feed(std::move(values));
    // A test may call this more than once; the component is created only while there is no
    // instance.
    if (!RemoteConfig::ins) engine::GameObject::Create("remote")->AddComponent<RemoteConfig>();
    remote_->FetchConfigs({}, {});
    Step(2);
  }
  // The object is inactive before the component is added, so the controller can't act on a key or
  // default the test has not yet set.
  template <class C = ObjectEnableController>
  C* Controller(RemoteFeatureKey key) {
    auto* go = engine::GameObject::Create("feature");
    go->SetActive(false);
    auto* controller = go->AddComponent<C>();
    controller->name = key;
    return controller;
  }
  // The controller may switch its own object off during the step, so the active flag afterwards is
  // its decision.
  bool Shows(ObjectEnableController* c) {
    c->GetGameObject()->SetActive(true);
    Step();
    return c->GetGameObject()->ActiveSelf();
  }

  std::shared_ptr<engine::LocalRemoteConfig> remote_ = std::make_shared<engine::LocalRemoteConfig>();
};

TEST_F(RemoteSwitchTest, EveryKeyHasItsRemoteTextOfAtMostTwelveCharacters) {
  std::set<std::string> keys;
  for (const auto& entry : engine::EnumNames<RemoteFeatureKey>::kNames) {
    const std::string key = CommonUtil::GetEnumDescription(entry.value);
    EXPECT_FALSE(key.empty()) << entry.name;
    EXPECT_LE(key.size(), 12u) << entry.name;
    keys.insert(key);
  }
  // The set drops duplicates, so two keys sharing one text would bring the count below 29.
  EXPECT_EQ(keys.size(), 29u);
  // Pins numbers as well as texts, so renumbering the enum fails here.
  EXPECT_EQ(static_cast<int>(RemoteFeatureKey::LUCKY_STAR_BOOST_ITEM), 7);
  EXPECT_EQ(CommonUtil::GetEnumDescription(RemoteFeatureKey::LUCKY_STAR_BOOST_ITEM), "OLSBT");
  EXPECT_EQ(static_cast<int>(RemoteFeatureKey::CHARACTER_BUILDER_ENABLE), 2001);
  // This text has exactly twelve characters, the longest allowed above.
  EXPECT_EQ(CommonUtil::GetEnumDescription(RemoteFeatureKey::COUNT_DOWN_START_GAME_ENABLE), "COUNTDOWNSGE");
}

TEST_F(RemoteSwitchTest, TheSwitchValueDecides) {
  Remote({{"ONOTEUP", 0}, {"OTWOMX", -2}, {"OCHALLEGE", "many"}, {"ORIDUZIVU", 3}, {"OSHOOTINGG", "0"}});
  engine::LogCapture log;
  struct Case {
    RemoteFeatureKey key;
    bool shows;
  };
  // 0 and -2 hide while 3 shows, so a positive value other than 1 also counts as on.
  const std::vector<Case> cases = {
      {RemoteFeatureKey::NOTE_UP_MODE, false},  {RemoteFeatureKey::TWO_MARLIX_MODE, false},
      {RemoteFeatureKey::CHALLENGE_MODE, true},                                       // no integer: DEFAULT 1
      {RemoteFeatureKey::RIDUZ_IVU_MODE, true}, {RemoteFeatureKey::FOOD_MODE, true},  // no remote text
  };
  for (const Case& c : cases) EXPECT_EQ(Shows(Controller(c.key)), c.shows) << static_cast<int>(c.key);
}

TEST_F(RemoteSwitchTest, DefaultFromAConfigurationFieldReadOnceAtStart) {
  // The field is static and shared by the whole test program, so its value is kept and put back.
  const int saved = GameConfig::IS_CALL_API_REQUEST;
  GameConfig::IS_CALL_API_REQUEST = 0;
  // This key has no remote text, which leaves the decision to the default taken from the field.
  ObjectEnableController* fromField = Controller(RemoteFeatureKey::FOOD_MODE);
  fromField->defaultVariableName = "IS_CALL_API_REQUEST";
  EXPECT_FALSE(Shows(fromField));
  EXPECT_EQ(fromField->DEFAULT, 0);
  GameConfig::IS_CALL_API_REQUEST = saved;

  // One name doesn't exist and the other is not an int field. Both leave the default in place, so
  // the object shows, and both log a warning.
  for (const char* bad : {"NO_SUCH_FIELD", "DISCORD_URL"}) {
    engine::LogCapture log;
    ObjectEnableController* c = Controller(RemoteFeatureKey::FOOD_MODE);
    c->defaultVariableName = bad;
    EXPECT_TRUE(Shows(c)) << bad;
    EXPECT_TRUE(log.Contains("GameConfig has no int field", engine::LogLevel::kWarning)) << bad;
  }
}

TEST_F(RemoteSwitchTest, AGroupShowsForItsAcceptedValues) {
  // The value 1 would show an object under a plain controller, but a group shows only for a value
  // in its list, here 2 or 3.
  Remote({{"ONOTEUP", 2}, {"OTWOMX", 3}, {"OCHALLEGE", 1}});
  for (const auto& [key, shows] :
       std::vector<std::pair<RemoteFeatureKey, bool>>{{RemoteFeatureKey::NOTE_UP_MODE, true},
                                                      {RemoteFeatureKey::TWO_MARLIX_MODE, true},
                                                      {RemoteFeatureKey::CHALLENGE_MODE, false}}) {
    auto* group = Controller<GroupObjectEnableController>(key);
    group->objectEnableConfigValues = {2, 3};
    EXPECT_EQ(Shows(group), shows) << static_cast<int>(key);
  }
  auto* byDefault = Controller<GroupObjectEnableController>(RemoteFeatureKey::FOOD_MODE);
  // With no remote value the DEFAULT of 1 is looked up in the list. It is found here, while the
  // empty list below accepts nothing.
  byDefault->objectEnableConfigValues = {1};
  EXPECT_TRUE(Shows(byDefault));
  EXPECT_FALSE(Shows(Controller<GroupObjectEnableController>(RemoteFeatureKey::FOOD_MODE))) << "no values";
}

TEST_F(RemoteSwitchTest, AFailingConditionHidesAndTheRestAreNotAsked) {
  ObjectEnableController* c = Controller(RemoteFeatureKey::FOOD_MODE);
  std::vector<FixedCondition*> conditions;
  // The feature itself is on by default, so only the second condition can hide the object. The
  // third would agree, but its count must stay at 0.
  for (bool answer : {true, false, true}) {
    conditions.push_back(engine::GameObject::Create("condition")->AddComponent<FixedCondition>());
    conditions.back()->answer = answer;
    c->othersObjectEnableCondition.emplace_back(conditions.back());
  }
  EXPECT_FALSE(Shows(c));
  EXPECT_EQ(conditions[2]->asked, 0);
}

TEST_F(RemoteSwitchTest, FreshValuesShowAHiddenObjectAgainUntilTheControllerIsDestroyed) {
  Remote({{"ONOTEUP", 0}});
  ObjectEnableController* c = Controller(RemoteFeatureKey::NOTE_UP_MODE);
  EXPECT_FALSE(Shows(c));
  // The load event comes once per run; raised again here, it stands for the values it announces.
  const auto announce = [this](nlohmann::json values) {
    remote_->Feed(std::move(values));
    remote_->FetchConfigs({}, {});
    RemoteConfig::ins->onRemoteConfigLoad.Invoke("test");
  };
  announce({{"ONOTEUP", 1}});
  // Hiding deactivates the object the controller sits on, so its listener has to outlive being
  // inactive or nothing could show the object again.
  EXPECT_TRUE(c->GetGameObject()->ActiveSelf()) << "still listening while hidden";
  announce({{"ONOTEUP", 0}});
  EXPECT_FALSE(c->GetGameObject()->ActiveSelf());

  // Taken while the controller still exists, since c can't be used after the next line.
  engine::GameObject* object = c->GetGameObject();
  engine::DestroyImmediate(c);
  announce({{"ONOTEUP", 1}});
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(RemoteSwitchTest, AQualityTriggerFiresOnceAtStartForAListedLevel) {
  for (const auto& [stored, fires] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}}) {
    engine::PlayerPrefs::SetInt("setting_quality", stored);
    auto* trigger = engine::GameObject::Create("quality")->AddComponent<QualityTrigger>();
    // The trigger's object is already active, yet the levels and listeners set from here on still
    // count, because the check waits for the start in the first step.
    trigger->qualityLevels = {QualityLevel::VeryLow, QualityLevel::Low};
    int fired = 0;
    int started = 0;
    trigger->OnTrigger.AddListener([&fired] { ++fired; });
    trigger->OnStart.AddListener([&started] { ++started; });
    // Three steps instead of one, so that a second firing would be counted.
    Step(3);
    EXPECT_EQ(fired, fires ? 1 : 0) << stored;
    EXPECT_EQ(started, 0) << "its own start list does not run";
    // The listeners hold references to this pass's counters, so the trigger goes before those
    // leave scope.
    engine::DestroyImmediate(trigger->GetGameObject());
  }
  engine::PlayerPrefs::DeleteKey("setting_quality");
  auto* empty = engine::GameObject::Create("quality")->AddComponent<QualityTrigger>();
  int fired = 0;
  empty->OnTrigger.AddListener([&fired] { ++fired; });
  Step();
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace tapline
