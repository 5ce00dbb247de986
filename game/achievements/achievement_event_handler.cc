#include "game/achievements/achievement_event_handler.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/pending_achievement_rewards.h"
#include "game/achievements/play_to_judge.h"
#include "game/catalogue/level_controller.h"
#include "game/core/coroutine_function.h"
#include "game/core/delayed_call.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"

namespace tapline {

void AchievementEventHandler::Describe(engine::TypeBuilder<AchievementEventHandler>& type) {
  type.Field("achievementNotificationController", &AchievementEventHandler::achievementNotificationController)
      .Field("achievementCollection", &AchievementEventHandler::achievementCollection)
      .Field("collectionResourcePath", &AchievementEventHandler::collectionResourcePath);
}

const HandledActivitiesAttribute& AchievementEventHandler::HandledActivities() const {
  static const auto declared = HandledActivitiesAttribute::Of<AchievementEventHandler, FinishedSongActivity,
                                                              GameFinishedActivity, ActionEventActivity>();
  return declared;
}

void AchievementEventHandler::Start() {
  bus_ = GameActivityCenter::Instance();
  bus_->Register(*this);
  // The old promises first: the stored play's rewards are promised anew and handed over later.
  HandOverPromised();
  JudgeStoredPlay();
}

void AchievementEventHandler::OnDestroy() {
  Dispose();
}

void AchievementEventHandler::Dispose() {
  // A bus that is gone (the game is quitting) holds nothing to remove.
  if (GameActivityCenter* bus = bus_.Get()) bus->Unregister(*this);
}

bool AchievementEventHandler::EarnsAchievements(const LevelController& level) {
  return !level.isBotPlay && !level.IsPracticeMode() && level.startTimeCustom <= 0 &&
         level.endTimeCustom <= 0;
}

const AchievementCollection* AchievementEventHandler::Collection() {
  if (!achievementCollection && !collectionResourcePath.empty())
    achievementCollection = AchievementCollection::Load(collectionResourcePath);
  return achievementCollection.Get();
}

engine::Status AchievementEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
  const AchievementCollection* collection = Collection();
  AchievementNotificationController* notifications = achievementNotificationController.Get();
  const LevelController* level = LevelController::ins.Get();
  if (!collection || !notifications) return engine::Error{"no achievement collection or notification layer"};
  if (!level) return engine::Error{"no level controller to judge the play by"};
  // What the judging marks, what it promises and the stored play's end reach the store in one commit.
  const engine::PlayerPrefs::OneCommit commit;
  if (dynamic_cast<const MatchRecordActivity*>(activity.get())) PlayToJudge::Forget();
  // Read at delivery, as the play the activity reports is still the level controller's current one.
  if (!activity || !EarnsAchievements(*level)) return engine::OkStatus();

  const AchievementCollection::Matched matched = collection->GetMatchedAchievements(*activity);
  notifications->Show(matched);
  if (GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED < 1) return engine::OkStatus();
  std::vector<std::string> ids;
  std::vector<engine::Ref<engine::DataAsset>> rewards;
  for (const std::shared_ptr<IAchievement>& achievement : matched) {
    if (!achievement->Rewards().empty()) ids.push_back(achievement->Id());
    rewards.insert(rewards.end(), achievement->Rewards().begin(), achievement->Rewards().end());
  }
  // Stored in the frame that stored the achievements as collected: the promise outlives the run.
  PendingAchievementRewards::Add(ids);
  HandOverLater(std::move(ids), std::move(rewards));
  return engine::OkStatus();
}

void AchievementEventHandler::HandOverLater(std::vector<std::string> ids,
                                            std::vector<engine::Ref<engine::DataAsset>> rewards) {
  if (!rewardSink || !rewardSink()) return;
  // On the persistent host, so neither a scene change nor the handler's own end drops the rewards.
  CoroutineFunction::Instance()->StartCoroutine(
      DelayedCall::WaitThenInvoke(kRewardDelaySeconds, [ids = std::move(ids), rewards = std::move(rewards)] {
        IAchievementRewardSink* sink = rewardSink ? rewardSink() : nullptr;
        if (!sink) return;
        // No longer promised, then granted: the grant's commit takes both, so a kill keeps both or neither.
        PendingAchievementRewards::Remove(ids);
        sink->ReceiveAchievementRewards(rewards);
      }));
}

void AchievementEventHandler::HandOverPromised() {
  std::vector<std::string> ids = PendingAchievementRewards::Ids();
  IAchievementRewardSink* sink = rewardSink ? rewardSink() : nullptr;
  if (ids.empty() || !sink) return;
  const AchievementCollection* collection = Collection();
  if (!collection) return;
  std::vector<std::string> found;
  std::vector<engine::Ref<engine::DataAsset>> rewards;
  for (const std::shared_ptr<BaseAchievement>& achievement : collection->AllAchievements()) {
    if (std::find(ids.begin(), ids.end(), achievement->Id()) == ids.end()) continue;
    found.push_back(achievement->Id());
    rewards.insert(rewards.end(), achievement->Rewards().begin(), achievement->Rewards().end());
  }
  // One not on the list this run (a week without songs yet) stays promised for a later start.
  if (found.size() < ids.size())
    engine::Log::Warning("Promised rewards of " + std::to_string(ids.size() - found.size()) +
                         " achievement(s) wait: not among this run's achievements");
  if (found.empty()) return;
  PendingAchievementRewards::Remove(found);
  sink->ReceiveAchievementRewards(rewards);
}

void AchievementEventHandler::JudgeStoredPlay() {
  if (!engine::PlayerPrefs::HasKey(PlayToJudge::kPrefKey)) return;
  const std::shared_ptr<MatchRecorder> play = PlayToJudge::Stored();
  if (!play) {
    PlayToJudge::Forget();
    return;
  }
  engine::Log::Info("Judging the achievements of a play an earlier run finished: " + play->ToString());
  const std::shared_ptr<IGameActivity> activity =
      play->isWin ? std::shared_ptr<IGameActivity>(std::make_shared<FinishedSongActivity>(play))
                  : std::make_shared<GameFinishedActivity>(play);
  if (engine::Status judged = Handle(activity); !judged)
    engine::Log::Warning("The stored play waits for a later start: " + judged.ErrorMessage());
}

}  // namespace tapline
