#include "game/catalogue/all_mod_loader.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/core/game_static.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

// A music clock whose song time the test sets.
class SetClock : public MusicController {
 public:
  float time = 0;
  float GetCurrentTimePlay() override { return time; }
};

class AllModLoaderTest : public CatalogueTest {
 protected:
  AllModLoaderTest() {
    for (const char* id : {"mod-stage-a", "mod-stage-b"})
      engine::Templates::Register(std::string("maps/") + id, [id] {
        engine::GameObject* stage = engine::GameObject::Create(id);
        stage->AddComponent<MapData>();
        return stage;
      });
    // The running game, kept inactive so only its fields take part.
    engine::GameObject* background = engine::GameObject::Create("background");
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    clock_ = game->AddComponent<SetClock>();
    controller_ = game->AddComponent<GameController>();
    controller_->musicController = clock_;
    engine::GameObject* ownStage = engine::GameObject::Create("own stage");
    ownStage->GetTransform()->SetParent(background->GetTransform(), false);
    controller_->mapData = ownStage->AddComponent<MapData>();
    background_ = background->GetTransform();
    engine::GameObject::Create("holder")->AddComponent<GameStatic>()->gameController = controller_;
  }

  AllModLoader* Loader(std::vector<TimingMap> entries) {
    AllModLoader* loader = engine::GameObject::Create("loader")->AddComponent<AllModLoader>();
    loader->listMapId = std::move(entries);
    return loader;
  }

  SetClock* clock_ = nullptr;
  GameController* controller_ = nullptr;
  engine::Transform* background_ = nullptr;
};

TEST_F(AllModLoaderTest, StagesSwitchPastTheirTimesAndMissingOnesArePassedOver) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {2, "no-such-stage", {}}, {4, "mod-stage-b", {}}});
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return loader->isLoadMapDone; }));
  engine::GameObject* first = loader->listMapId[0].map.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(loader->listMapId[1].map);
  ASSERT_TRUE(loader->listMapId[2].map);
  EXPECT_FALSE(first->ActiveSelf()) << "preloaded stages wait inactive";

  loader->SetCurrentMap();
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform()->Parent(), background_);

  clock_->time = 2;
  Step(2);
  EXPECT_EQ(loader->listMapId.size(), 3u) << "a time equal to the entry's does not switch";
  clock_->time = 2.1f;
  Step();
  ASSERT_EQ(loader->listMapId.size(), 2u) << "the stage that does not exist is passed over";
  EXPECT_EQ(loader->currentMapIndex, 0);
  EXPECT_TRUE(first->ActiveSelf()) << "and the running stage stays";

  clock_->time = 4.1f;
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return loader->currentMapIndex == 1 && !loader->isChangingMap; }));
  Step();
  EXPECT_FALSE(loader->listMapId[0].map) << "the stage switched away from is destroyed";
  engine::GameObject* second = loader->listMapId[1].map.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(second->GetTransform()->Parent(), background_);
}

TEST_F(AllModLoaderTest, ASwitchWaitsForTheNextStageToLoad) {
  AllModLoader* loader = Loader({{0, "mod-stage-a", {}}, {1, "mod-stage-b", {}}});
  loader->mapPoolSize = 1;
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return loader->isLoadMapDone; }));
  loader->SetCurrentMap();
  ASSERT_FALSE(loader->listMapId[1].map);
  clock_->time = 5;
  Step(5);
  EXPECT_EQ(loader->currentMapIndex, 0) << "the next stage is not loaded yet";
  EXPECT_TRUE(loader->listMapId[0].map->ActiveSelf());
}

}  // namespace
}  // namespace tapline::testing
