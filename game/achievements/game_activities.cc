/*
 * Turns each bus message into the payload that the achievement filters read. Finished games and
 * songs are wrapped in an AchievementContext, a running challenge play in a MatchRecordHolder, and
 * broken steps and stage actions in payloads of their own. Every call makes a new payload, but the
 * record inside is passed on by shared pointer.
 */
#include "game/achievements/game_activities.h"

#include <utility>

#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/action_event_filter.h"
#include "game/achievements/filters/match_record_holder.h"

namespace tapline {

std::shared_ptr<IActivityPayload> GameFinishedActivity::CreatePayload() const {
  // MatchRecorder() here calls the inherited accessor, which hides the class of the same name; it
  // does not create an empty record. For the same reason the type is spelled
  // tapline::MatchRecorder in these classes.
  return std::make_shared<AchievementContext>(MatchRecorder());
}

std::shared_ptr<IActivityPayload> FinishedSongActivity::CreatePayload() const {
  return std::make_shared<AchievementContext>(MatchRecorder());
}

ChallengeActivityPayload::ChallengeActivityPayload(std::shared_ptr<tapline::MatchRecorder> matchRecorder,
                                                   ChallengeRef challenge)
    : matchRecorder_(std::move(matchRecorder)), challenge_(challenge) {}

ChallengeActivity::ChallengeActivity(IChallenge* challenge,
                                     std::shared_ptr<tapline::MatchRecorder> matchRecorder)
    : challenge_(challenge), matchRecorder_(std::move(matchRecorder)) {}

std::shared_ptr<IActivityPayload> ChallengeActivity::CreatePayload() const {
  // The payload takes the record first, the reverse of the activity's own constructor. The
  // ChallengeRef is copied rather than a raw pointer, so the payload also reads null once the
  // challenge is gone.
  return std::make_shared<ChallengeActivityPayload>(matchRecorder_, challenge_);
}

ActionEventActivity::ActionEventActivity(engine::Ref<tapline::ActionEvent> actionEvent)
    : actionEvent_(actionEvent) {}

std::shared_ptr<IActivityPayload> ActionEventActivity::CreatePayload() const {
  return std::make_shared<ActionEventFilterMatch>(actionEvent_);
}

std::shared_ptr<IActivityPayload> ChallengePlayActivity::CreatePayload() const {
  return std::make_shared<MatchRecordHolder>(MatchRecorder());
}

}  // namespace tapline
