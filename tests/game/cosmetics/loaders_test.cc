// The built-in template loader, the asset-pack loader and the chain that tries loaders in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/resources_prefab_loader.h"
#include "game/downloads/asset_delivery_loader.h"
#include "game/downloads/fallback_loader_chain.h"
#include "game/downloads/load_results.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// The fixture and the Exists check both loop over this list, so a spelling added here is
// registered and checked in both places. The rows of the load test repeat the four names by hand
// and need their own entry.
constexpr const char* kOutsideNames[] = {"notes/../themed", "/notes/themed", "notes\\themed",
                                         "C:notes/themed"};

// Paths such as notes/none and notes/a are left unregistered, and the tests use them as loaders
// that must fail. Registering one of them here would turn those rows around.
class LoadersTest : public engine::testing::WorldTest {
 protected:
  LoadersTest() {
    engine::Templates::Register("notes/plain", [] { return engine::GameObject::Create("plain"); });
    // Names a stored id could make that reach outside the resources' folder: there to show they are refused,
    // not merely missing.
    for (const char* outside : kOutsideNames)
      engine::Templates::Register(outside, [] { return engine::GameObject::Create("outside"); });
    // This root carries NoteThemeData and notes/plain does not, so a load that asks for that
    // component can tell the two templates apart.
    engine::Templates::Register("notes/themed", [] {
      engine::GameObject* root = engine::GameObject::Create("themed");
      root->AddComponent<NoteThemeData>();
      return root;
    });
  }
};

// Every row makes a fresh loader and compares three views of the same load: the yielded values,
// the callback counts and the object in the result. One callback runs per row, and it agrees with
// the yielded value.
TEST_F(LoadersTest, TheBuiltInLoaderYieldsOneResultAndCallsBackFirst) {
  struct Row {
    const char* path;
    std::vector<std::string> values;
    int successes;
    int failures;
    // Kept apart from `values` because a load can succeed and still hold nothing: notes/plain
    // exists but has no NoteThemeData, so it yields "loaded", calls success once and gives an
    // empty reference. A caller has to test the object too.
    bool holdsObject;
  };
  for (const Row& row :
       {Row{"notes/themed", {"loaded"}, 1, 0, true}, Row{"notes/plain", {"loaded"}, 1, 0, false},
        Row{"notes/none", {"failed"}, 0, 1, false}, Row{"notes/../themed", {"failed"}, 0, 1, false},
        Row{"/notes/themed", {"failed"}, 0, 1, false}, Row{"notes\\themed", {"failed"}, 0, 1, false},
        Row{"C:notes/themed", {"failed"}, 0, 1, false}}) {
    SCOPED_TRACE(row.path);
    int successes = 0, failures = 0;
    ResourcesPrefabLoader loader(row.path);
    const LoadTrace trace = Trace(loader.Load(
        LoadTarget::Component<NoteThemeData>(), [&](engine::Object*) { ++successes; }, [&] { ++failures; }));
    EXPECT_EQ(trace.values, row.values);
    EXPECT_EQ(successes, row.successes);
    EXPECT_EQ(failures, row.failures);
    EXPECT_EQ(static_cast<bool>(trace.loaded), row.holdsObject) << "a template without the component: empty";
  }
  // LoadObject asks for no component, so the template that gave an empty reference above now
  // delivers its object.
  EXPECT_EQ(NameOfLoaded(Trace(ResourcesPrefabLoader("notes/plain").LoadObject())), "plain");
  EXPECT_TRUE(ResourcesPrefabLoader::Exists("notes/plain"));
  // The fixture registered these names, so an Exists that only looked the name up among the
  // templates would answer true here.
  for (const char* outside : kOutsideNames) EXPECT_FALSE(ResourcesPrefabLoader::Exists(outside)) << outside;
}

// A loader that is switched on and has a bundle name ends without a result and without calling
// back, so code that waits for either must also handle the routine simply ending. The other two
// rows fail in the ordinary way.
TEST_F(LoadersTest, TheAssetPackFailsAtOnceOrEndsBareWhenSwitchedOn) {
  struct Row {
    int packSwitch;
    const char* bundle;
    std::vector<std::string> values;
  };
  for (const Row& row : {Row{0, "packs/a", {"failed"}}, Row{1, "packs/a", {}}, Row{1, "", {"failed"}}}) {
    // The override is declared inside the loop, before the loader is built, so its scope is one
    // row and the next row sets its own switch.
    ConfigOverride<int> pack(GameConfig::ENABLE_GOOGLE_ASSET_BUNDLE, row.packSwitch);
    int failures = 0;
    EXPECT_EQ(
        Trace(AssetDeliveryLoader(row.bundle, "mira").Load(LoadTarget::Template(), {}, [&] { ++failures; }))
            .values,
        row.values)
        << row.packSwitch << " " << row.bundle;
    // The size serves as the expected count because a row lists one "failed" or nothing:
    // {"failed"} means one callback and {} means none. A row with "loaded" would need a separate
    // count.
    EXPECT_EQ(failures, static_cast<int>(row.values.size()));
  }
}

// When each loader fails once, this routine ends with no result, not with a failed one. In the
// first row notes/none fails, notes/plain delivers, and notes/themed is left untouched although it
// would load too.
TEST_F(LoadersTest, TheChainYieldsOnlyTheFirstDeliveryAndEndsBareWhenAllFail) {
  DebugMode::on = true;  // each loader's start is logged
  struct Row {
    const char* name;
    std::vector<const char*> paths;
    std::vector<std::string> values;
    std::string loaded;
  };
  for (const Row& row :
       {Row{"the second delivers", {"notes/none", "notes/plain", "notes/themed"}, {"loaded"}, "plain"},
        Row{"all fail", {"notes/a", "notes/b", "notes/c"}, {}, ""}, Row{"empty", {}, {}, ""}}) {
    SCOPED_TRACE(row.name);
    FallbackLoaderChain chain;
    // The order of the Add calls is the order in which the chain tries the loaders.
    for (const char* path : row.paths) chain.Add(std::make_unique<ResourcesPrefabLoader>(path));
    // A new capture for each row keeps the starts logged by one row out of the checks of the next.
    engine::LogCapture log;
    const LoadTrace trace = Trace(chain.LoadRoutine(LoadTarget::Template()));
    EXPECT_EQ(trace.values, row.values);
    EXPECT_EQ(NameOfLoaded(trace), row.loaded);
    EXPECT_FALSE(log.Contains("notes/themed")) << "a later loader never starts";
    if (!row.paths.empty()) {
      EXPECT_TRUE(log.Contains(std::string("RESOUCE: ") + row.paths[0]));
    }
  }
  // The flag is shared with other tests, so it must be put back. The body uses EXPECT checks,
  // which do not return early; an ASSERT above would skip this line when it failed.
  DebugMode::on = false;
}

// A loader of a script: it yields `failures` failure results, calling the failure callback with the first
// `failureCalls` of them, then delivers an object of its name when `delivers`. Starts are recorded.
class ScriptedLoader : public IResourceLoader {
 public:
  // The loader keeps a reference to `started`, so that vector must outlive the loader and any
  // chain that owns it. The tests declare the vector before the chain for this reason.
  ScriptedLoader(std::string name, int failures, int failureCalls, bool delivers,
                 std::vector<std::string>& started)
      : name_(std::move(name)),
        failures_(failures),
        failureCalls_(failureCalls),
        delivers_(delivers),
        started_(started) {}

  // The target and callbacks are taken by value, so they live in the coroutine's frame across its
  // suspensions. The loader's own fields are read after a suspension too, so the loader must stay
  // alive until the routine ends.
  engine::Routine Load(LoadTarget, Success onSuccess, Failed onFailed) override {
    started_.push_back(name_);
    for (int i = 0; i < failures_; ++i) {
      // The callback runs before the yield, so a consumer that stops at the first result has
      // already been told. With failures 1 and failureCalls 0 the result is yielded and no
      // callback runs.
      if (i < failureCalls_ && onFailed) onFailed();
      co_yield engine::Yield::Value(LoadFailedResult{});
    }
    if (!delivers_) co_return;
    co_yield engine::Wait::NextFrame();  // stepped past in the routine forms
    engine::GameObject* object = engine::GameObject::Create(name_);
    if (onSuccess) onSuccess(object);
    co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(object)});
  }

 private:
  std::string name_;
  int failures_;
  int failureCalls_;
  bool delivers_;
  std::vector<std::string>& started_;
};

// The defaults describe a loader that starts and ends with no result and no callback. A script
// overrides only what it needs, as {"a", 0, 0, true} does to deliver at once.
struct Script {
  const char* name;
  int failures = 0;
  int failureCalls = 0;
  bool delivers = false;
};
constexpr Script kFails{"fails", 1, 1};
constexpr Script kFailsTwice{"twice", 2, 2};
// The routine forms see this failure as a yielded result; the callback forms cannot see it.
constexpr Script kFailsSilently{"silent", 1, 0};

FallbackLoaderChain ChainOf(const std::vector<Script>& scripts, std::vector<std::string>& started) {
  FallbackLoaderChain chain;
  for (const Script& script : scripts)
    chain.Add(std::make_unique<ScriptedLoader>(script.name, script.failures, script.failureCalls,
                                               script.delivers, started));
  return chain;
}

// The typed routine counts failures before each loader starts; the untyped one fails once all have failed.
TEST_F(LoadersTest, TheTypedAndUntypedChainRoutinesDifferOnlyWhenTheChainRunsOut) {
  struct Row {
    const char* name;
    std::vector<Script> scripts;
    std::vector<std::string> typed;
    std::vector<std::string> untyped;
    std::vector<std::string> started;
  };
  const Script a{"a", 0, 0, true};
  const Script b{"b", 0, 0, true};
  // Two loaders that fail twice bring the count to 4, more than the three loaders, so the typed
  // routine gives a failed result before the third starts. Three single failures reach 3 only
  // after the last loader, when no start is left to check the count, so it ends bare.
  for (const Row& row : {
           Row{"the second delivers", {kFails, a, b}, {"loaded"}, {"loaded"}, {"fails", "a"}},
           Row{"each fails once", {kFails, kFails, kFails}, {}, {"failed"}, {"fails", "fails", "fails"}},
           Row{"more failures than loaders",
               {kFailsTwice, kFailsTwice, kFails},
               {"failed"},
               {"failed"},
               {"twice", "twice"}},
           Row{"empty", {}, {}, {"failed"}, {}},
       }) {
    SCOPED_TRACE(row.name);
    engine::LogCapture log;
    std::vector<std::string> started;
    const FallbackLoaderChain chain = ChainOf(row.scripts, started);
    const LoadTrace typed = Trace(chain.LoadRoutine(LoadTarget::Template()));
    EXPECT_EQ(typed.values, row.typed);
    // The log is read before the untyped routine runs, so a line from that one cannot count here.
    // The message is expected only where the typed routine yields a failure, not where it ends
    // bare.
    EXPECT_EQ(log.Contains("LOAD OBJECT FAILED"), !row.typed.empty() && !typed.Loaded());
    EXPECT_EQ(started, row.started);
    started.clear();
    // The same const chain runs a second time, so a chain must not carry its position or failure
    // count over from an earlier run.
    const LoadTrace untyped = Trace(chain.LoadObjectRoutine());
    EXPECT_EQ(untyped.values, row.untyped);
    if (untyped.Loaded()) {
      EXPECT_EQ(NameOfLoaded(untyped), "a");
    }
  }
}

TEST_F(LoadersTest, LoadFromFailsOverOnceAndIgnoresTheFirstLoadersLaterFailures) {
  struct Row {
    const char* name;
    std::vector<Script> scripts;
    size_t index;
    std::vector<std::string> values;
    std::vector<std::string> started;
  };
  const Script a{"a", 0, 0, true};
  // Index 1 in a chain of one fails without starting anything. A first loader that fails twice
  // still starts its successor once, so the record is "twice", "a" and not "twice", "a", "a". When
  // both loaders fail, the caller gets a single failed result.
  for (const Row& row : {
           Row{"past the end", {a}, 1, {"failed"}, {}},
           Row{"delivers", {a, kFails}, 0, {"loaded"}, {"a"}},
           Row{"fails twice, then the next delivers", {kFailsTwice, a}, 0, {"loaded"}, {"twice", "a"}},
           Row{"all fail", {kFails, kFails}, 0, {"failed"}, {"fails", "fails"}},
       }) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> started;
    const FallbackLoaderChain chain = ChainOf(row.scripts, started);
    EXPECT_EQ(Trace(chain.LoadFrom(LoadTarget::Template(), row.index)).values, row.values);
    EXPECT_EQ(started, row.started);
  }
}

// The callback forms move on only through a loader's failure callback; the typed one goes to the next
// loader on each call, the untyped one counts the calls.
TEST_F(LoadersTest, TheCallbackChainsMoveOnThroughFailureCallbacks) {
  struct Host : engine::Component {};
  struct Row {
    const char* name;
    std::vector<Script> scripts;
    bool typed;
    std::vector<std::string> delivered;
    int failures;
    std::vector<std::string> started;
  };
  const Script a{"a", 0, 0, true};
  const Script b{"b", 0, 0, true};
  // After kFailsTwice the typed form answers both calls with the loader at position 1, so "a"
  // delivers twice. The untyped form starts position 1 on the first call and position 2 on the
  // second, giving "a" then "b". After a silent failure neither of the caller's callbacks runs.
  for (const Row& row : {
           Row{"empty", {}, true, {}, 1, {}},
           Row{"the second delivers", {kFails, a}, true, {"a"}, 0, {"fails", "a"}},
           Row{"a silent failure ends the chain", {kFailsSilently, a}, true, {}, 0, {"silent"}},
           Row{"all fail", {kFails, kFails}, false, {}, 1, {"fails", "fails"}},
           Row{"typed: two calls start the next twice",
               {kFailsTwice, a, b},
               true,
               {"a", "a"},
               0,
               {"twice", "a", "a"}},
           Row{"untyped: two calls start the next two",
               {kFailsTwice, a, b},
               false,
               {"a", "b"},
               0,
               {"twice", "a", "b"}},
       }) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> started;
    std::vector<std::string> delivered;
    int failures = 0;
    const FallbackLoaderChain chain = ChainOf(row.scripts, started);
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // Both callbacks capture this row's locals by reference while the loads go on over later
    // frames, so the stepping below must finish them before the row ends.
    const auto onSuccess = [&](engine::Object* object) { delivered.push_back(object ? object->Name() : ""); };
    const auto onFailed = [&] { ++failures; };
    if (row.typed)
      chain.Load(*host, LoadTarget::Template(), onSuccess, onFailed);
    else
      chain.LoadObject(*host, onSuccess, onFailed);
    if (row.scripts.empty()) {
      EXPECT_EQ(failures, 1) << "during the call";
    }
    // A scripted loader waits a frame before it delivers, so nothing has arrived until the world
    // is stepped.
    Step(5);
    EXPECT_EQ(delivered, row.delivered);
    EXPECT_EQ(failures, row.failures);
    EXPECT_EQ(started, row.started);
  }
}

}  // namespace
}  // namespace tapline::testing
