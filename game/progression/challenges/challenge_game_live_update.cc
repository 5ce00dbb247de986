/*
 * Keeps a text in step with the progress of the step in play. Start fills it from an empty record,
 * and each ChallengePlayActivity rewrites it from the record in its payload. The step is read from
 * BaseChallenge's static at every update, so no copy of it is held here.
 */
#include "game/progression/challenges/challenge_game_live_update.h"

#include "game/achievements/filters/match_record_holder.h"
#include "game/achievements/game_activities.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline {
namespace {

void ShowProgress(engine::UiText* text, const MatchRecorder& record) {
  const ChallengeAchievement* step = BaseChallenge::PlayingChallengeAchievement.Get();
  // With no step in play the text keeps what it showed before.
  if (text && step) text->SetText(step->GetProgressText(record));
}

}  // namespace

void ChallengeGameLiveUpdate::Describe(engine::TypeBuilder<ChallengeGameLiveUpdate>& type) {
  type.Field("txtChallengeGameInformation", &ChallengeGameLiveUpdate::txtChallengeGameInformation);
}

const HandledActivitiesAttribute& ChallengeGameLiveUpdate::HandledActivities() const {
  static const auto declared =
      HandledActivitiesAttribute::Of<ChallengeGameLiveUpdate, ChallengePlayActivity>();
  return declared;
}

void ChallengeGameLiveUpdate::Start() {
  // The base Start joins the bus; without this call no report would reach Handle.
  ChallengeBusHandler::Start();
  ShowProgress(txtChallengeGameInformation.Get(), *MatchRecordHolder::CreateEmpty()->MatchRecorder());
}

engine::Status ChallengeGameLiveUpdate::Handle(const std::shared_ptr<IGameActivity>& activity) {
  // A null activity also fails this cast and is ignored.
  if (!dynamic_cast<const ChallengePlayActivity*>(activity.get())) return engine::OkStatus();
  const auto holder = std::static_pointer_cast<MatchRecordHolder>(activity->CreatePayload());
  if (holder->MatchRecorder()) ShowProgress(txtChallengeGameInformation.Get(), *holder->MatchRecorder());
  return engine::OkStatus();
}

}  // namespace tapline
