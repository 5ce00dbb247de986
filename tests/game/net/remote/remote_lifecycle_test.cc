/*
 * Runs the RemoteConfig component through its life against a service that answers only on demand,
 * and checks when values reach GameConfig. Creating the component applies what the preferences
 * hold and asks for a fetch; stepping the world lets it notice the answer, apply it once and raise
 * its event. The tests therefore set up preferences, device or an early answer before Create, and
 * step after Answer. GameConfig is static state that the fixture puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"
#include "tests/game/net/remote/remote_config_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// A service whose fetch is answered only when the test says so.
class HeldRemoteConfig : public engine::RemoteConfigService {
 public:
  void FetchConfigs(const nlohmann::json&, const nlohmann::json&) override { ++fetches; }
  void Answer(nlohmann::json values) { ApplyFetched(std::move(values)); }
  int fetches = 0;
};

class RemoteLifecycleTest : public testing::RemoteConfigTest {
 protected:
  // Runs after the base constructor, so this service replaces the one installed there; the
  // fixture's Serve feeds the other one and has no effect on these tests.
  RemoteLifecycleTest() { engine::Services::SetRemoteConfig(held_); }

  RemoteConfig* Create() { return engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>(); }

  std::shared_ptr<HeldRemoteConfig> held_ = std::make_shared<HeldRemoteConfig>();
};

TEST_F(RemoteLifecycleTest, CachedValuesApplyAtCreationAndTheFreshOnesOnceOnTheFirstReadyFrame) {
  PlayerPrefs::SetString("MAXHEL", "44");
  RemoteConfig* remote = Create();
  EXPECT_EQ(RemoteConfig::ins.Get(), remote);
  EXPECT_EQ(held_->fetches, 1);
  EXPECT_EQ(GameConfig::MAX_HEALTH, 44) << "the cache, at creation";
  std::vector<std::string> heard;
  // Records the field's value at the moment of the call, so first:55 shows that the event comes
  // after the new values are in place; 44 would mean it came too early.
  remote->onRemoteConfigLoad.Add([&] { heard.push_back("first:" + std::to_string(GameConfig::MAX_HEALTH)); });
  const int removed = remote->onRemoteConfigLoad.Add([&] { heard.push_back("removed"); });
  remote->onRemoteConfigLoad.Add([&] { heard.push_back("last"); });
  remote->onRemoteConfigLoad.Remove(removed);
  Step(3);
  EXPECT_FALSE(remote->isLoad) << "waits as long as the service does";
  EXPECT_TRUE(heard.empty());

  held_->Answer({{"MAXHEL", "55"}, {"ISCLLAPI", "1"}, {"DBSPEED", "7"}});
  // The flag is up before the pass: its own log lines already see it.
  bool flagDuringPass = false;
  const engine::LogLevel level = engine::Log::MinimumLevel();
  // The pass logs its values at info level, so the minimum is set to that for this one step. The
  // sink refers to locals and is taken out before they can go.
  engine::Log::SetMinimumLevel(engine::LogLevel::kInfo);
  const engine::LogSink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
    if (line.starts_with("DBSPEED = ")) flagDuringPass = remote->isLoad;
  });
  Step();
  engine::Log::SetSink(previous);
  engine::Log::SetMinimumLevel(level);
  EXPECT_TRUE(remote->isLoad);
  EXPECT_TRUE(flagDuringPass);
  EXPECT_EQ(GameConfig::MAX_HEALTH, 55);
  EXPECT_EQ(GameConfig::IS_CALL_API_REQUEST, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:55", "last"}));

  held_->Answer({{"MAXHEL", "66"}});
  Step(3);
  EXPECT_EQ(GameConfig::MAX_HEALTH, 55) << "once per run";
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetString("MAXHEL"), "55") << "cached for the next start";
}

TEST_F(RemoteLifecycleTest, AFirstRunWithNothingCachedStaysOnTheCodeDefaultsUntilTheServiceAnswers) {
  RemoteConfig* remote = Create();
  Step(2);
  EXPECT_EQ(GameConfig::IS_CALL_API_REQUEST, 0);
  EXPECT_FALSE(remote->isLoad);
  EXPECT_FALSE(RemoteConfig::IsRemoteConfigsReady());
  EXPECT_EQ(RemoteConfig::GetRemoteString("NOSUCHKEY"), "");
  EXPECT_EQ(RemoteConfig::GetRemoteInt("NOSUCHKEY", 9), 9);
}

TEST_F(RemoteLifecycleTest, ASecondInstanceIsDestroyedAtCreationAndTheFirstKeepsItsCallbacks) {
  RemoteConfig* first = Create();
  int calls = 0;
  first->onRemoteConfigLoad.Add([&] { ++calls; });
  engine::GameObject* second = engine::GameObject::Create("RemoteConfig again");
  engine::Ref<engine::GameObject> secondRef(second);
  // Set after the first instance was created, so only an apply by the second could bring 77 into
  // the field; 30 is the code default.
  PlayerPrefs::SetString("MAXHEL", "77");
  second->AddComponent<RemoteConfig>();
  Step();
  EXPECT_EQ(secondRef.Get(), nullptr) << "the whole object goes";
  EXPECT_EQ(RemoteConfig::ins.Get(), first);
  EXPECT_EQ(GameConfig::MAX_HEALTH, 30) << "no apply by the second";
  EXPECT_EQ(held_->fetches, 1);
  // An answer without values still counts as one and raises the event.
  held_->Answer({});
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(RemoteLifecycleTest, AServiceReadyAtCreationIsAppliedTwiceAndStillRaisesTheEvent) {
  held_->Answer({{"MAXHEL", "88"}});
  RemoteConfig* remote = Create();
  EXPECT_EQ(GameConfig::MAX_HEALTH, 88) << "the first apply already reads the service";
  int calls = 0;
  remote->onRemoteConfigLoad.Add([&] { ++calls; });
  // The event waits for the first frame, so a listener added after creation still hears it.
  Step();
  EXPECT_TRUE(remote->isLoad);
  EXPECT_EQ(calls, 1);
}

TEST_F(RemoteLifecycleTest, InTheEditorTheValuesAreReadyOnTheFirstFrame) {
  // Nothing answers the held service here: being in the editor is enough.
  UseModel(kModel, true);
  RemoteConfig* remote = Create();
  Step();
  EXPECT_TRUE(remote->isLoad);
  EXPECT_FLOAT_EQ(GameConfig::OFFSET_BOX_TOUCHED, 2.5f);
}

}  // namespace
}  // namespace tapline
