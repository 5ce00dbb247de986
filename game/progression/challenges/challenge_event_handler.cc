/*
 * Judges the step in play from two kinds of activity. A running report is tested only for a break,
 * which pushes a ChallengeActivity and logs it; a finished song is tested only for a match, which
 * stores the pass or logs the miss. Both read the playing challenge and step from BaseChallenge's
 * statics, so those must be set before a report arrives.
 */
#include "game/progression/challenges/challenge_event_handler.h"

#include "engine/core/log.h"
#include "game/achievements/filters/match_record_holder.h"
#include "game/achievements/game_activities.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_activity_center.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void ChallengeEventHandler::Describe(engine::TypeBuilder<ChallengeEventHandler>& /*type*/) {}

const HandledActivitiesAttribute& ChallengeEventHandler::HandledActivities() const {
  static const auto declared =
      HandledActivitiesAttribute::Of<ChallengeEventHandler, ChallengePlayActivity, FinishedSongActivity>();
  return declared;
}

engine::Status ChallengeEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
  if (!activity) return engine::OkStatus();
  BaseChallenge* challenge = BaseChallenge::PlayingChallenge.Get();
  const ChallengeAchievement* step = BaseChallenge::PlayingChallengeAchievement.Get();
  const bool running = dynamic_cast<const ChallengePlayActivity*>(activity.get()) != nullptr;
  const bool finished = !running && dynamic_cast<const FinishedSongActivity*>(activity.get()) != nullptr;
  if (!running && !finished) return engine::OkStatus();
  // Unrelated activities have returned by now, so a missing step is an error only for a
  // challenge's own reports.
  if (!challenge || !step) return engine::Error{"A challenge play was reported with no step being played"};

  if (running) {
    // The static cast relies on this activity's payload being a MatchRecordHolder; a change of
    // that payload type has to be made here too.
    const auto holder = std::static_pointer_cast<MatchRecordHolder>(activity->CreatePayload());
    if (!challenge->IsBroken(*holder->MatchRecorder())) return engine::OkStatus();
    const auto& played = static_cast<const ChallengePlayActivity&>(*activity).MatchRecorder();
    GameActivityCenter::Instance()->PushActivity(std::make_shared<ChallengeActivity>(challenge, played));
    AnalyticsHub::Instance().ChallengeEvents().LogBrokeChallengeWhilePlaying(challenge->id, step->id);
    return engine::OkStatus();
  }
  // IsMatch has already marked the step and reported it as collected. For an EmptyChallenge it is
  // false, so its finished songs are logged as misses.
  if (challenge->IsMatch(activity.get()))
    StorageRegistry::Instance().Challenges().SetPassed(challenge->id, step->id);
  else
    AnalyticsHub::Instance().ChallengeEvents().LogBrokeChallengeAtEnd(challenge->id, step->id);
  return engine::OkStatus();
}

}  // namespace tapline
