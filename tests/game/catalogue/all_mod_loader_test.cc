/*
 * Checks how an AllModLoader preloads timed stages and swaps them into the running game as the
 * song clock moves. The fixture builds the game as an inactive object with its own stage and a
 * settable clock, and publishes it through GameStatic. The usual path is to create a loader with
 * its entries, step the world until isLoadMapDone, call SetCurrentMap() to bring in the first
 * stage, and then move the clock past the next entry's time. Loading and switching can take
 * several steps, so tests wait for a state instead of counting frames.
 */
#include "game/stage/all_mod_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/game/catalogue/mod_stage_templates.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

// A music clock whose song time the test sets.
class SetClock : public MusicController {
 public:
  float time = 0;
  float GetCurrentTimePlay() override { return time; }
};

// Null when the entry holds no stage, either because its id was not found or because the stage has
// been destroyed.
MapData* StageOf(const TimingMap& entry) {
  return entry.map ? entry.map->GetComponent<MapData>() : nullptr;
}

class AllModLoaderTest : public CatalogueTest {
 protected:
  AllModLoaderTest() {
    for (const char* id : {"mod-stage-a", "mod-stage-b"}) RegisterModStage(id);
    // The stage with both options off, used to see what the game keeps when the next stage brings
    // nothing of its own.
    RegisterModStage("bare-stage", false, false);
    // The running game, kept inactive so only its fields take part.
    engine::GameObject* background = engine::GameObject::Create("background");
    engine::GameObject* game = engine::GameObject::Create("game");
    // Done before the components are added, so that none of them is ever added to an active
    // object.
    game->SetActive(false);
    clock_ = game->AddComponent<SetClock>();
    controller_ = game->AddComponent<GameController>();
    controller_->musicController = clock_;
    controller_->background = background;
    engine::GameObject* stageParent = engine::GameObject::Create("stage parent");
    engine::GameObject* ownStage = engine::GameObject::Create("own stage");
    // The game's own stage gets a parent other than the background. Otherwise a loader that put
    // new stages beside the old one would pass the parent checks.
    ownStage->GetTransform()->SetParent(stageParent->GetTransform(), false);
    controller_->mapData = ownStage->AddComponent<MapData>();
    background_ = background->GetTransform();
    // The loader's way to the game: clearing this one field is enough to stop SetCurrentMap() and
    // the switches, as a later test shows.
    engine::GameObject::Create("holder")->AddComponent<GameStatic>()->gameController = controller_;
  }

  // The world is not stepped here, so a test can still change the loader, such as its pool size,
  // before its first frame. Each entry is a start time, a stage id and an empty handle that
  // loading fills.
  AllModLoader* Loader(std::vector<TimingMap> entries) {
    AllModLoader* loader = engine::GameObject::Create("loader")->AddComponent<AllModLoader>();
    loader->listMapId = std::move(entries);
    return loader;
  }
  bool StepUntil(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }
  // Steps until a switch has ended.
  bool StepUntilIndex(AllModLoader* loader, int index) {
    // Both conditions are needed: the index tells which entry the loader has reached, the flag
    // whether the switch to it is still running.
    return StepUntil([&] { return loader->currentMapIndex == index && !loader->isChangingMap; });
  }
  // The game's own stage data, whose fields a switch overwrites with those of the new stage.
  MapData& Game() const { return *controller_->mapData; }

  SetClock* clock_ = nullptr;
  GameController* controller_ = nullptr;
  engine::Transform* background_ = nullptr;
};

TEST_F(AllModLoaderTest, TheCurrentStageGoesUnderTheBackgroundWithItsCharactersAndEffects) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}});
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  engine::GameObject* stage = loader->listMapId[0].map.Get();
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->ActiveSelf()) << "preloaded stages wait inactive";

  loader->SetCurrentMap();
  EXPECT_TRUE(stage->ActiveSelf());
  EXPECT_EQ(stage->GetTransform()->Parent(), background_) << "not the game's stage's parent";
  EXPECT_EQ(stage->GetTransform()->LocalPosition(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(stage->GetTransform()->LocalScale(), engine::Vector3(0.5f, 0.5f, 1));
  const MapData& own = *StageOf(loader->listMapId[0]);
  EXPECT_EQ(Game().myPlayer, own.myPlayer);
  EXPECT_EQ(Game().opPlayer, own.opPlayer);
  EXPECT_EQ(Game().selkaPlayer, own.selkaPlayer);
  EXPECT_EQ(Game().textScoreBonusEffect, own.textScoreBonusEffect);
  EXPECT_EQ(Game().tapEffect, own.tapEffect);
  EXPECT_EQ(Game().animCustomGameOver, own.animCustomGameOver);

  // Far past the only entry's time, so that time alone could not be what holds a switch back.
  clock_->time = 100;
  Step(5);
  EXPECT_EQ(loader->currentMapIndex, 0) << "a list of one entry never switches";
  EXPECT_TRUE(stage->ActiveSelf());
}

TEST_F(AllModLoaderTest, AStageWithoutCharactersKeepsTheGamesWhileItsEffectsReplaceEvenWhenEmpty) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {1, "bare-stage", {}}});
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  loader->SetCurrentMap();
  // Copies taken before the switch. Comparing with the game's fields afterwards then tells a kept
  // value from a replaced one.
  const engine::Ref<Character> player = Game().myPlayer;
  const engine::Ref<Character> opponent = Game().opPlayer;
  const engine::Ref<TextScoreBonusEffect> text = Game().textScoreBonusEffect;
  // The fields expected to be emptied must be filled first, or the last two checks would pass
  // without any switch.
  ASSERT_TRUE(player && opponent && text && Game().tapEffect && Game().animCustomGameOver);

  clock_->time = 1.5f;
  ASSERT_TRUE(StepUntilIndex(loader, 1));
  EXPECT_EQ(Game().myPlayer, player);
  EXPECT_EQ(Game().opPlayer, opponent);
  EXPECT_EQ(Game().textScoreBonusEffect, text);
  EXPECT_FALSE(Game().selkaPlayer);
  EXPECT_FALSE(Game().tapEffect);
  EXPECT_FALSE(Game().animCustomGameOver);
}

TEST_F(AllModLoaderTest, StagesSwitchPastTheirTimesAndMissingOnesArePassedOver) {
  // The middle entry names a stage that does not exist. At time 2 the index stays 0, at 2.1 it
  // becomes 1 with the first stage still playing, and at 4.1 it becomes 2 and the first stage
  // goes.
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {2, "no-such-stage", {}}, {4, "mod-stage-b", {}}});
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  // This handle turns false once the object is destroyed, which is how the end of the test sees
  // that the first stage is gone.
  const engine::Ref<engine::GameObject> first = loader->listMapId[0].map;
  ASSERT_TRUE(first);
  EXPECT_FALSE(loader->listMapId[1].map);
  ASSERT_TRUE(loader->listMapId[2].map);
  loader->SetCurrentMap();

  clock_->time = 2;
  Step(3);
  EXPECT_EQ(loader->currentMapIndex, 0) << "a time equal to the entry's does not switch";
  clock_->time = 2.1f;
  ASSERT_TRUE(StepUntilIndex(loader, 1)) << "the stage that does not exist is passed over";
  EXPECT_TRUE(first->ActiveSelf()) << "and the running stage plays on";
  EXPECT_EQ(Game().myPlayer, StageOf(loader->listMapId[1])->myPlayer);

  clock_->time = 4.1f;
  ASSERT_TRUE(StepUntilIndex(loader, 2));
  // The old stage's destruction is looked for one step after the switch has ended.
  Step();
  EXPECT_FALSE(first) << "the stage switched away from is destroyed";
  engine::GameObject* third = loader->listMapId[2].map.Get();
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->ActiveSelf());
  EXPECT_EQ(third->GetTransform()->Parent(), background_);
  EXPECT_EQ(Game().myPlayer, StageOf(loader->listMapId[2])->myPlayer);
}

// With a pool of one the preload passes never reach the next stage: the switch loads it, the running stage
// playing on until it is there.
TEST_F(AllModLoaderTest, ASwitchWaitsForTheNextStageToLoad) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {1, "mod-stage-b", {}}});
  // Set before the first step, so that the very first pass already covers the current entry alone.
  loader->mapPoolSize = 1;
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  loader->SetCurrentMap();
  const engine::Ref<engine::GameObject> first = loader->listMapId[0].map;
  ASSERT_FALSE(loader->listMapId[1].map);

  clock_->time = 5;
  std::vector<int> indexWhileLoading;
  // The limit of 100 steps turns a stage that never loads into a failed assertion below instead of
  // an endless loop.
  while (!loader->listMapId[1].map && indexWhileLoading.size() < 100) {
    Step();
    indexWhileLoading.push_back(loader->currentMapIndex);
    EXPECT_TRUE(first->ActiveSelf()) << "the running stage stays while the next one loads";
  }
  ASSERT_TRUE(loader->listMapId[1].map) << "the next stage is loaded by the switch";
  // The last value recorded belongs to the step in which the stage appeared. The index is still 0
  // there, so it moves only after loading. The list cannot be empty, since the entry was checked
  // to hold no stage before the loop.
  EXPECT_EQ(indexWhileLoading.back(), 0);

  ASSERT_TRUE(StepUntilIndex(loader, 1));
  Step();
  EXPECT_FALSE(first);
  engine::GameObject* second = loader->listMapId[1].map.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(second->GetTransform()->Parent(), background_);
  EXPECT_EQ(Game().myPlayer, StageOf(loader->listMapId[1])->myPlayer);
}

TEST_F(AllModLoaderTest, APassCoversThePoolFromTheCurrentEntry) {
  std::vector<TimingMap> entries;
  for (int i = 0; i < 8; ++i)
    entries.push_back({static_cast<float>(i), i % 2 ? "mod-stage-b" : "mod-stage-a", {}});
  AllModLoader* loader = Loader(entries);
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  // An entry counts as loaded while its stage is alive, so the same list shows both what a pass
  // has filled and what a switch has destroyed.
  auto loaded = [&] {
    std::vector<bool> out;
    for (const TimingMap& entry : loader->listMapId) out.push_back(static_cast<bool>(entry.map));
    return out;
  };
  // The pool size is left at its default here, and the pass from entry 0 fills entries 0 to 4.
  EXPECT_EQ(loaded(), std::vector<bool>({true, true, true, true, true, false, false, false}));
  loader->SetCurrentMap();

  clock_->time = 1.5f;
  ASSERT_TRUE(StepUntilIndex(loader, 1));
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  Step();
  // From entry 1 the same five places reach entries 1 to 5. Only entry 5 is new, and entry 0 was
  // destroyed when the switch left it.
  EXPECT_EQ(loaded(), std::vector<bool>({false, true, true, true, true, true, false, false}));
}

TEST_F(AllModLoaderTest, WithoutARunningGameNothingSwitches) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {1, "mod-stage-b", {}}});
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  // Cleared only after the preload is done, so the stage exists and stays inactive for want of a
  // game, not for want of a stage.
  GameStatic::ins->gameController.Reset();
  loader->SetCurrentMap();
  EXPECT_FALSE(loader->listMapId[0].map->ActiveSelf());
  clock_->time = 5;
  Step(5);
  EXPECT_EQ(loader->currentMapIndex, 0);
  EXPECT_FALSE(loader->isChangingMap);
}

TEST_F(AllModLoaderTest, AStageIdThatLeavesTheStageFolderIsNotFound) {
  // The first three ids try a parent step, a leading slash and a backslash. All end in the name
  // that the fourth loads successfully, so their failure comes from the path around it.
  AllModLoader* loader = Loader({{0, "../maps/mod-stage-a", {}},
                                 {1, "/maps/mod-stage-a", {}},
                                 {2, "..\\mod-stage-a", {}},
                                 {3, "mod-stage-a", {}}});
  ASSERT_TRUE(StepUntil([&] { return loader->isLoadMapDone; }));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(loader->listMapId[i].map) << loader->listMapId[i].mapId;
  EXPECT_TRUE(loader->listMapId[3].map);
}

}  // namespace
}  // namespace tapline::testing
