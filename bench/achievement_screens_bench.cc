#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/general_achievement.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "game/scenes/achievement_center_content.h"
#include "game/scenes/achievement_layer_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

constexpr const char* kCollectionPath = "bench/achievement-screens/collection";
constexpr double kFrame = 1.0 / 60;

// The composed centre over 1,000 listed achievements without filters, every third one collected.
class ThousandRows {
 public:
  ThousandRows() {
    engine::PlayerPrefs::Use(nullptr);
    LevelController::ins = engine::GameObject::Create("level")->AddComponent<LevelController>();
    auto collection = std::make_unique<AchievementCollection>();
    for (int i = 0; i < 1000; ++i) {
      auto& achievement = owned_.emplace_back(std::make_unique<GeneralAchievement>());
      auto* record = static_cast<GeneralAchievement*>(achievement.get());
      record->id = "row" + std::to_string(i);
      record->title = "Row " + std::to_string(i);
      record->content = "Win a song " + std::to_string(i) + " times.";
      if (i % 3 == 0) StorageRegistry::Instance().Achievements().MarkCollected(record->id);
      collection->allAchievements.emplace_back(record);
    }
    collection_ = collection.get();
    (void)engine::Resources::Register(kCollectionPath, std::move(collection));
    centre_ = ComposeAchievementCenter(MakeScreenCanvas("Canvas", 0)->GetTransform());
    centre_->achievementListController->collectionResourcePath = kCollectionPath;
  }
  ~ThousandRows() { engine::Resources::Unload(engine::Ref<engine::Object>(collection_)); }

  int Rows() const {
    return static_cast<int>(centre_->achievementListController->achievementContainer->ChildCount());
  }

  engine::World world_;
  AchievementCenterController* centre_ = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Object>> owned_;
  AchievementCollection* collection_ = nullptr;
};

// One opening of the centre: the collection's 1,005 records read, 1,000 rows made and filled, the collected
// ones moved ahead, and the frame that removes the rows of the opening before.
void BM_OpenCentreOver1000Achievements(benchmark::State& state) {
  ThousandRows fixture;
  fixture.centre_->ShowAchievementList();
  fixture.world_.Step(kFrame);
  for (auto _ : state) {
    fixture.centre_->ShowAchievementList();
    fixture.world_.Step(kFrame);
  }
  state.counters["rows"] = fixture.Rows();
}
BENCHMARK(BM_OpenCentreOver1000Achievements)->Unit(benchmark::kMillisecond);

// The kept layer's notifications, 50 in one batch.
class FiftyNotifications {
 public:
  FiftyNotifications() {
    engine::PlayerPrefs::Use(nullptr);
    RegisterAchievementLayerContent();
    engine::GameObject* layer = EnsureAchievementLayer();
    notifications_ = layer->GetComponentInChildren<AchievementNotificationController>(true);
    for (int i = 0; i < 50; ++i) {
      auto achievement = GeneralAchievement::ChallengeAchievement();
      batch_.push_back(achievement);
    }
  }

  engine::World world_;
  AchievementNotificationController* notifications_ = nullptr;
  std::vector<std::shared_ptr<IAchievement>> batch_;
};

// The frame of a batch: the old 50 items destroyed, 50 made and filled, each with its shrink tween.
void BM_BatchOf50Notifications(benchmark::State& state) {
  FiftyNotifications fixture;
  for (auto _ : state) {
    fixture.notifications_->Show(fixture.batch_);
    fixture.world_.Step(kFrame);
  }
}
BENCHMARK(BM_BatchOf50Notifications)->Unit(benchmark::kMicrosecond);

// A later frame of that batch, its 50 tweens waiting or shrinking.
void BM_FrameWith50NotificationTweens(benchmark::State& state) {
  FiftyNotifications fixture;
  fixture.notifications_->Show(fixture.batch_);
  fixture.world_.Step(kFrame);
  int frames = 0;
  for (auto _ : state) {
    // Restarted before the shrink ends, so every frame has the 50 tweens.
    if (++frames % 380 == 0) fixture.notifications_->Show(fixture.batch_);
    fixture.world_.Step(kFrame);
  }
}
BENCHMARK(BM_FrameWith50NotificationTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
