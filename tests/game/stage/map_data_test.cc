/*
 * Checks the stage component through its life: the values it is created with, the override of its
 * damage settings by a MapConfig, the wiring done when it starts, and its construction from a JSON
 * document. Start work happens when the fixture's world is stepped, so whatever a stage should
 * gather must hang under its object before that Step. Health changes then go to the handlers
 * gathered at that moment, which is why the order of creating, activating and stepping matters
 * here.
 */
#include "game/stage/map_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/video/video_player.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/game_config.h"
#include "game/scenes/game_scenes.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/stage/skeletal_character.h"
#include "tapline_test_paths.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class MapDataRecordTest : public engine::testing::WorldTest {
 protected:
  MapData* Stage() { return GameObject::Create("stage")->AddComponent<MapData>(); }
};

// No Step runs here, so these are the plain creation values, before any start work could change
// them.
TEST_F(MapDataRecordTest, CreationValues) {
  const MapData* stage = Stage();
  EXPECT_FLOAT_EQ(stage->voiceBpmDeltaBefore, -1);
  EXPECT_FLOAT_EQ(stage->voiceBpmDeltaAfter, -1);
  EXPECT_FLOAT_EQ(stage->voiceBpmMaxTime, 2);
  EXPECT_FLOAT_EQ(stage->cameraWidth, -1);
  EXPECT_EQ(stage->hpReduceWhenPressWrong, 1);
  EXPECT_EQ(stage->maxHealth, 0);
  EXPECT_EQ(stage->bpm, 100);
  EXPECT_TRUE(stage->isAllowChangeCharacter);
  EXPECT_TRUE(stage->hasCharacterShadow);
  EXPECT_TRUE(stage->isShowOpNote);
  EXPECT_FALSE(stage->isUseSkSection);
  EXPECT_FALSE(stage->isYoutubeVideoOnly);
  EXPECT_TRUE(stage->subCharactersHash.empty());
  EXPECT_FALSE(stage->currentMyPlayer || stage->currentOpPlayer || stage->currentSelkaPlayer);
  // The voice windows' sentinel takes the configured ones.
  EXPECT_FLOAT_EQ(stage->VoiceBpmBefore(), GameConfig::VOICE_BPM_BEFORE);
  EXPECT_FLOAT_EQ(stage->VoiceBpmAfter(), GameConfig::VOICE_BPM_AFTER);
}

// Only the exact value -1 means "not set"; other negatives are real settings. From a stage holding
// 0.5 and 3, the config {0, -1, -1} writes damage 0 and leaves the floor at 3, while {-2, -2, -1}
// writes -2 to both.
TEST_F(MapDataRecordTest, ExactlyMinusOneKeepsTheStageValue) {
  const struct {
    MapConfig config;
    float damage;
    int floor;
  } cases[] = {
      {{-1, -1, 5}, 0.5f, 3}, {{0, -1, -1}, 0, 3}, {{-2, -2, -1}, -2, -2}, {{-0.5f, 4, -1}, -0.5f, 4}};
  for (const auto& c : cases) {
    // A fresh stage for each row, so a value written by one config cannot pass for a kept one in
    // the next.
    MapData* stage = Stage();
    stage->enemyDamage = 0.5f;
    stage->minHPRemainWhenEnemyDamage = 3;
    c.config.ApplyTo(*stage);
    EXPECT_FLOAT_EQ(stage->enemyDamage, c.damage) << c.config.enemyDamage;
    EXPECT_EQ(stage->minHPRemainWhenEnemyDamage, c.floor) << c.config.minHPRemainWhenEnemyDamage;
  }
}

TEST_F(MapDataRecordTest, StartStoresTheVideoHomeAndGathersHandlersInactiveIncluded) {
  GameObject* root = GameObject::Create("stage");
  // Kept inactive while the parts are wired, so the stage does not start before its video player,
  // mapping and handlers are in place.
  root->SetActive(false);
  auto* stage = root->AddComponent<MapData>();
  GameObject* video = GameObject::Create("video");
  video->GetTransform()->SetParent(root->GetTransform(), false);
  video->GetTransform()->SetLocalPosition({1, 2, 3});
  stage->videoPlayer = video->AddComponent<engine::VideoPlayer>();
  auto mapping = std::make_unique<NoteMappingData>();
  // Two entries beforehand, so the empty list checked after the start proves that the start
  // cleared it.
  mapping->listRuntime.resize(2);
  stage->noteMappingData = mapping.get();

  GameObject* accuracy = GameObject::Create("accuracy");
  accuracy->GetTransform()->SetParent(root->GetTransform(), false);
  auto* accuracyHandler = accuracy->AddComponent<GameAccuracyHandler>();
  GameObject* hidden = GameObject::Create("health");
  // Switched off on its own object, so it stays inactive when the root is activated below. The
  // stage must still find it.
  hidden->SetActive(false);
  hidden->GetTransform()->SetParent(root->GetTransform(), false);
  auto* healthHandler = hidden->AddComponent<GameHealthChangeEventHandler>();
  root->SetActive(true);
  Step();

  EXPECT_TRUE(mapping->listRuntime.empty());
  EXPECT_EQ(stage->videoPlayerHomePosition, (engine::Vector3{1, 2, 3}));
  ASSERT_EQ(stage->listGameAccuracyChangeHandlers.size(), 1u);
  EXPECT_EQ(stage->listGameAccuracyChangeHandlers[0].Get(), accuracyHandler);
  ASSERT_EQ(stage->listGameHealthChangeHandlers.size(), 1u);
  EXPECT_EQ(stage->listGameHealthChangeHandlers[0].Get(), healthHandler);

  // Only an active handler hears the health; the gathered inactive one hears it once shown.
  int fired = 0;
  // With lastValue at 1, a report of 0.25 lands on the other side of the event's 0.5. The same
  // report is sent twice, so the handler's active state is what differs between the two calls.
  healthHandler->listEvents.push_back({0, 0.5f, {}});
  healthHandler->listEvents[0].trigger.AddListener([&] { ++fired; });
  healthHandler->lastValue = 1;
  stage->OnGameHealthChange(0.25f);
  EXPECT_EQ(fired, 0);
  hidden->SetActive(true);
  stage->OnGameHealthChange(0.25f);
  EXPECT_EQ(fired, 1);
  // One made after the start hears nothing.
  GameObject* late = GameObject::Create("late");
  // Placed under the active root like the others; only its creation after the gathering keeps it
  // from being told of 0.75.
  late->GetTransform()->SetParent(root->GetTransform(), false);
  auto* lateHandler = late->AddComponent<GameHealthChangeEventHandler>();
  stage->OnGameHealthChange(0.75f);
  EXPECT_FLOAT_EQ(lateHandler->lastValue, 0);
}

TEST_F(MapDataRecordTest, StageDocumentsBuildTheRosterOrFailWithoutLeftovers) {
  // The document names its components by type, so the game's types have to be registered before
  // BuildObject runs.
  RegisterGameContent();
  std::ifstream file(std::string(TAPLINE_TEST_DATA_DIR) + "/../fuzz/corpus/stage_map/roster.json");
  // A file that cannot be opened yields an empty text here; the assertion on the parsed result
  // stops the test before it is dereferenced.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto json = engine::ParseJson(text);
  ASSERT_TRUE(json);
  auto built = engine::DataDocuments::BuildObject(*json);
  ASSERT_TRUE(built) << built.ErrorMessage();
  const MapData* stage = (*built)->GetComponent<MapData>();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->myPlayers.size(), 2u);
  EXPECT_EQ(stage->myPlayer.Get(), stage->myPlayers[0].Get());
  // The list holds the base character type, so the cast is what shows that the document's second
  // player was built as the skeletal kind.
  EXPECT_NE(dynamic_cast<const SkeletalCharacter*>(stage->myPlayers[1].Get()), nullptr);
  // Compared by address: the player has to refer to the very asset that Load returns, not to an
  // equal copy of it.
  EXPECT_EQ(stage->myPlayer->color.Get(),
            engine::DataAssets::Load<VantorColor>(MapData::kShadowColorPath).Get());
  ASSERT_EQ(stage->mapDataConfigV2.difficultyConfigs.size(), 1u);
  // A value of -2 differs from the -1 that would keep the stage's own damage, so it has to come
  // through unchanged.
  EXPECT_FLOAT_EQ(stage->mapDataConfigV2.difficultyConfigs[0].enemyDamage, -2);
  Step(3);  // the echo trail and the skeleton run

  // A wrong field type is a clear error; the stage built before stays as it was.
  auto bad = engine::ParseJson(R"({"name":"Bad","components":[{"type":"MapData","fields":{"bpm":"fast"}}]})");
  ASSERT_TRUE(bad);
  EXPECT_FALSE(engine::DataDocuments::BuildObject(*bad));
  // The failed document's object is named "Bad" so that a half-built leftover could be found by
  // name.
  EXPECT_EQ(GameObject::Find("Bad"), nullptr);
  EXPECT_EQ(stage->myPlayers.size(), 2u);
}

}  // namespace
}  // namespace tapline
