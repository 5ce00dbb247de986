/*
 * Checks how TestMap settles its map and stage when it wakes, and that Test does nothing without a
 * song. The loader is built inactive, given its fields and then activated, which starts the
 * search. That search consults the static findBattleStage hook and the active MapData objects in
 * the world, so each case sets up both before making the loader. The fixture puts the static state
 * back afterwards.
 */
#include "game/stage/test_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class TestMapTest : public engine::testing::WorldTest {
 protected:
  // Both are static and would outlive the test. A hook left in place would hand a later loader a
  // pointer to a stage that no longer exists.
  ~TestMapTest() override {
    TestMap::findBattleStage = nullptr;
    GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA = savedExpiry_;
  }
  // A loader whose fields are set before it wakes, as a scene sets them.
  TestMap* MakeLoader(const std::string& testSong, MapData* given, engine::GameObject* presetStage) {
    engine::GameObject* object = engine::GameObject::Create("TestMap");
    // Activation is what runs the search, so fields assigned after it would come too late to
    // influence the outcome.
    object->SetActive(false);
    auto* loader = object->AddComponent<TestMap>();
    loader->testSong = testSong;
    loader->mapData = given;
    loader->testMap = presetStage;
    object->SetActive(true);
    return loader;
  }
  MapData* Stage(const std::string& name, bool active) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(active);
    return object->AddComponent<MapData>();
  }
  // Read when the fixture is constructed, before a test body can change it, so it serves both as
  // the expected value and as the one to restore.
  int savedExpiry_ = GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA;
};

TEST_F(TestMapTest, TheSearchAtCreationFollowsItsOrder) {
  struct Row {
    const char* what;
    bool testSong, givenMap, presetStage, battle, activeMap, inactiveMap;
    const char* expectedMap;    // name, "" for none
    const char* expectedStage;  // name, "" for none
    bool mapHidden;
  };
  // The rows go down in priority. A test song skips the search, then a battle stage is taken, then
  // an active map, which fills both fields and is hidden. In the third row the preset stage is
  // therefore replaced by "Found", and in the fourth an inactive map isn't found, so both fields
  // stay empty.
  const Row rows[] = {
      {"a test song: no search, the given map stays shown", true, true, false, false, true, false, "Given",
       "", false},
      {"a battle stage wins; maps are left alone", false, false, false, true, true, false, "", "Battle",
       false},
      {"a found map replaces a preset stage", false, false, true, false, true, false, "Found", "Found", true},
      {"nothing active: both unset", false, false, false, false, false, true, "", "", false},
      {"a given map is hidden", false, true, false, false, false, false, "Given", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<engine::GameObject*> made;
    MapData* given = row.givenMap ? Stage("Given", true) : nullptr;
    if (given) made.push_back(given->GetGameObject());
    if (row.activeMap) made.push_back(Stage("Found", true)->GetGameObject());
    if (row.inactiveMap) made.push_back(Stage("Hidden", false)->GetGameObject());
    engine::GameObject* battle = row.battle ? engine::GameObject::Create("Battle") : nullptr;
    if (battle) made.push_back(battle);
    // The hook captures the pointer by value, so each row replaces the answer of the row before,
    // including with null when there is no battle stage.
    TestMap::findBattleStage = [battle] { return battle; };
    engine::GameObject* preset = row.presetStage ? engine::GameObject::Create("Preset") : nullptr;
    if (preset) made.push_back(preset);
    TestMap* loader = MakeLoader(row.testSong ? "under-test" : "", given, preset);
    made.push_back(loader->GetGameObject());
    EXPECT_EQ(TestMap::Instance.Get(), loader);
    EXPECT_EQ(loader->mapData ? loader->mapData->GetGameObject()->Name() : "", row.expectedMap);
    const std::string stage = loader->testMap ? loader->testMap->Name() : "";
    EXPECT_EQ(stage, row.expectedStage);
    if (loader->mapData) {
      EXPECT_EQ(loader->mapData->GetGameObject()->ActiveSelf(), !row.mapHidden);
    }
    // Objects left over would be picked up by the next row's search for an active map, so each row
    // clears away all it made.
    for (engine::GameObject* object : made) engine::DestroyImmediate(object);
  }
}

TEST_F(TestMapTest, TestWithoutASongChangesNothing) {
  TestMap* loader = MakeLoader("under-test", nullptr, nullptr);
  // The cast selects the overload that takes a song, as a bare nullptr could also convert to a
  // string. The second call takes the other route, an id that matches no song, and must likewise
  // leave the expiry setting untouched.
  loader->Test(static_cast<const Song*>(nullptr));
  EXPECT_EQ(GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, savedExpiry_);
  loader->Test(std::string("no-such-song"));
  EXPECT_EQ(GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, savedExpiry_);
}

}  // namespace
}  // namespace tapline
