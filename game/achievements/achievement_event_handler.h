#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/guid.h"
#include "engine/core/object.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/achievement_reward_sink.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_activity_handler.h"

namespace tapline {

class LevelController;

// Judges the won songs, lost games and stage actions of the bus against the uncollected achievements:
// those now met are stored, shown at once as one notification batch and, while achievement rewards are on,
// their rewards go to the reward sink 4 s of game time later; rewards a run did not live to hand over go at
// the next run's first frame. Bot, practice and custom-range plays earn nothing. Registers on the bus at its
// first active frame and leaves it when destroyed.
class AchievementEventHandler : public engine::Component, public IGameActivityHandler {
 public:
  static constexpr float kRewardDelaySeconds = 4.0f;

  engine::Ref<AchievementNotificationController> achievementNotificationController;
  engine::Ref<AchievementCollection> achievementCollection;
  // Where the collection is loaded from when none is set: at the first activity or promised reward, as the
  // first frames need none of it.
  std::string collectionResourcePath;

  // The reward system, read when an evaluation ends and again at the hand-over; none means the rewards of
  // that evaluation wait for a later start. Set by the composition.
  inline static std::function<IAchievementRewardSink*()> rewardSink;

  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override;
  void Dispose() override;
  const HandledActivitiesAttribute& HandledActivities() const override;

  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::TypeBuilder<AchievementEventHandler>& type);

  // Bot, practice and custom-range plays earn nothing.
  static bool EarnsAchievements(const LevelController& level);

 private:
  static void HandOverLater(std::vector<std::string> ids,
                            std::vector<engine::Ref<engine::DataAsset>> rewards);
  // The rewards promised by an earlier run that ended before handing them over.
  void HandOverPromised();
  // The play an earlier run finished but was killed before judging (PlayToJudge).
  void JudgeStoredPlay();
  const AchievementCollection* Collection();

  std::string id_ = engine::Guid::NewText();
  engine::Ref<GameActivityCenter> bus_;
};

}  // namespace tapline
