#pragma once

#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/i_challenge.h"
#include "game/core/action_event.h"
#include "game/core/game_activity.h"

namespace tapline {

// The messages of the activity bus. Each carries references to live objects (the running play's record
// above all), never copies, so a handler sees the record as it is at delivery.

// The base of the messages that carry a play's record.
class MatchRecordActivity : public GameActivity {
 public:
  explicit MatchRecordActivity(std::shared_ptr<tapline::MatchRecorder> matchRecorder)
      : matchRecorder_(std::move(matchRecorder)) {}
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }

 private:
  std::shared_ptr<tapline::MatchRecorder> matchRecorder_;
};

// A lost game; dropped when no handler of the running scene declares it.
class GameFinishedActivity : public MatchRecordActivity {
 public:
  using MatchRecordActivity::MatchRecordActivity;
  std::shared_ptr<IActivityPayload> CreatePayload() const override;
  bool DropWhenUnhandled() const override { return true; }
};

// A song played to its end.
class FinishedSongActivity : public MatchRecordActivity {
 public:
  using MatchRecordActivity::MatchRecordActivity;
  std::shared_ptr<IActivityPayload> CreatePayload() const override;
};

// What a broken challenge step hands to the filters: the record first, then the challenge.
class ChallengeActivityPayload : public IActivityPayload {
 public:
  ChallengeActivityPayload(std::shared_ptr<tapline::MatchRecorder> matchRecorder,
                           std::shared_ptr<IChallenge> challenge);
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }
  const std::shared_ptr<IChallenge>& Challenge() const { return challenge_; }

 private:
  std::shared_ptr<tapline::MatchRecorder> matchRecorder_;
  std::shared_ptr<IChallenge> challenge_;
};

// A challenge step broken during play: the challenge first, then the record.
class ChallengeActivity : public GameActivity {
 public:
  ChallengeActivity(std::shared_ptr<IChallenge> challenge,
                    std::shared_ptr<tapline::MatchRecorder> matchRecorder);
  const std::shared_ptr<IChallenge>& Challenge() const { return challenge_; }
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }
  std::shared_ptr<IActivityPayload> CreatePayload() const override;

 private:
  std::shared_ptr<IChallenge> challenge_;
  std::shared_ptr<tapline::MatchRecorder> matchRecorder_;
};

// An action fired by a stage animation.
class ActionEventActivity : public GameActivity {
 public:
  explicit ActionEventActivity(engine::Ref<tapline::ActionEvent> actionEvent);
  const engine::Ref<tapline::ActionEvent>& ActionEvent() const { return actionEvent_; }
  std::shared_ptr<IActivityPayload> CreatePayload() const override;

 private:
  engine::Ref<tapline::ActionEvent> actionEvent_;
};

// The running state of a challenge play.
class ChallengePlayActivity : public MatchRecordActivity {
 public:
  using MatchRecordActivity::MatchRecordActivity;
  std::shared_ptr<IActivityPayload> CreatePayload() const override;
};

}  // namespace tapline
