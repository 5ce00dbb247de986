// The built-in template loader, the asset-pack loader and the chain that tries loaders in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/resources_prefab_loader.h"
#include "game/downloads/asset_delivery_loader.h"
#include "game/downloads/fallback_loader_chain.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class LoadersTest : public engine::testing::WorldTest {
 protected:
  LoadersTest() {
    engine::Templates::Register("notes/plain", [] { return engine::GameObject::Create("plain"); });
    engine::Templates::Register("notes/themed", [] {
      engine::GameObject* root = engine::GameObject::Create("themed");
      root->AddComponent<NoteThemeData>();
      return root;
    });
  }
};

TEST_F(LoadersTest, TheBuiltInLoaderYieldsOneResultAndCallsBackFirst) {
  struct Row {
    const char* path;
    std::vector<std::string> values;
    int successes;
    int failures;
    bool holdsObject;
  };
  for (const Row& row :
       {Row{"notes/themed", {"loaded"}, 1, 0, true}, Row{"notes/plain", {"loaded"}, 1, 0, false},
        Row{"notes/none", {"failed"}, 0, 1, false}, Row{"notes/../themed", {"failed"}, 0, 1, false}}) {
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
  EXPECT_EQ(NameOfLoaded(Trace(ResourcesPrefabLoader("notes/plain").LoadObject())), "plain");
}

TEST_F(LoadersTest, TheAssetPackFailsAtOnceOrEndsBareWhenSwitchedOn) {
  struct Row {
    int packSwitch;
    const char* bundle;
    std::vector<std::string> values;
  };
  for (const Row& row : {Row{0, "packs/a", {"failed"}}, Row{1, "packs/a", {}}, Row{1, "", {"failed"}}}) {
    ConfigOverride<int> pack(GameConfig::ENABLE_GOOGLE_ASSET_BUNDLE, row.packSwitch);
    int failures = 0;
    EXPECT_EQ(
        Trace(AssetDeliveryLoader(row.bundle, "mira").Load(LoadTarget::Template(), {}, [&] { ++failures; }))
            .values,
        row.values)
        << row.packSwitch << " " << row.bundle;
    EXPECT_EQ(failures, static_cast<int>(row.values.size()));
  }
}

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
    for (const char* path : row.paths) chain.Add(std::make_unique<ResourcesPrefabLoader>(path));
    engine::LogCapture log;
    const LoadTrace trace = Trace(chain.LoadRoutine(LoadTarget::Template()));
    EXPECT_EQ(trace.values, row.values);
    EXPECT_EQ(NameOfLoaded(trace), row.loaded);
    EXPECT_FALSE(log.Contains("notes/themed")) << "a later loader never starts";
    if (!row.paths.empty()) EXPECT_TRUE(log.Contains(std::string("RESOUCE: ") + row.paths[0]));
  }
  DebugMode::on = false;
}

}  // namespace
}  // namespace tapline::testing
