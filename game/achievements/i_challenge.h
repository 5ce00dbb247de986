#pragma once

namespace tapline {

class IGameActivity;
class MatchRecorder;

// What the challenge handlers ask of the challenge being played.
class IChallenge {
 public:
  virtual ~IChallenge() = default;
  // The running play can no longer pass the playing step.
  virtual bool IsBroken(const MatchRecorder& matchRecorder) const = 0;
  // The activity passes the playing step; marks the step passed when it does.
  virtual bool IsMatch(const IGameActivity* activity) = 0;
};

}  // namespace tapline
