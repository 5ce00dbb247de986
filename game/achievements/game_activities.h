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

// A challenge record as a message carries it: the content owns the record, so the message only refers to
// it and reads null once it is gone. A challenge that is not an engine object cannot be referred to.
class ChallengeRef {
 public:
  ChallengeRef() = default;
  explicit ChallengeRef(IChallenge* challenge) : object_(dynamic_cast<engine::Object*>(challenge)) {}
  IChallenge* Get() const { return dynamic_cast<IChallenge*>(object_.Get()); }

 private:
  engine::Ref<engine::Object> object_;
};

// What a broken challenge step hands to the filters: the record first, then the challenge.
class ChallengeActivityPayload : public IActivityPayload {
 public:
  ChallengeActivityPayload(std::shared_ptr<tapline::MatchRecorder> matchRecorder, ChallengeRef challenge);
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }
  IChallenge* Challenge() const { return challenge_.Get(); }

 private:
  std::shared_ptr<tapline::MatchRecorder> matchRecorder_;
  ChallengeRef challenge_;
};

// A challenge step broken during play: the challenge first, then the record.
class ChallengeActivity : public GameActivity {
 public:
  ChallengeActivity(IChallenge* challenge, std::shared_ptr<tapline::MatchRecorder> matchRecorder);
  IChallenge* Challenge() const { return challenge_.Get(); }
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }
  std::shared_ptr<IActivityPayload> CreatePayload() const override;

 private:
  ChallengeRef challenge_;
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
