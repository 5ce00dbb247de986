#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/challenge_achievement.h"
#include "game/achievements/i_progress_filter.h"
#include "game/progression/challenges/base_challenge.h"

namespace tapline::testing {

// A filter that gives a set answer and remembers how it was asked.
class ScriptedFilter : public BaseAchievementFilter {
 public:
  explicit ScriptedFilter(bool answer) : answer(answer) {}

  bool IsMatch(const IActivityPayload* payload) override {
    askedFor.push_back(achievementId);
    const auto* context = dynamic_cast<const AchievementContext*>(payload);
    seen.push_back(context ? context->MatchRecorder() : nullptr);
    return answer;
  }
  std::string Description() const override { return "scripted"; }
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  bool answer;
  // The achievement id and the record of each time it was asked.
  std::vector<std::string> askedFor;
  std::vector<std::shared_ptr<MatchRecorder>> seen;
};

// A filter that also tells its progress: its label and the score of the play it is shown.
class ScriptedProgressFilter : public ScriptedFilter, public IProgressFilter {
 public:
  ScriptedProgressFilter(bool answer, std::string label) : ScriptedFilter(answer), label(std::move(label)) {}

  std::string GetContextProgressText(const AchievementContext* context) const override {
    const MatchRecorder* play = context ? context->MatchRecorder().get() : nullptr;
    return label + " " + (play ? std::to_string(play->score) : "no play");
  }
  std::string GetProgressText(const MatchRecorder& play) const override {
    return label + " " + std::to_string(play.score);
  }
  bool IsBroken(const MatchRecorder& /*play*/) const override {
    ++brokenAsks;
    return broken;
  }

  std::string label;
  // Whether a running play is past saving, and how often that was asked.
  bool broken = false;
  mutable int brokenAsks = 0;
};

// Challenges, steps and filters owned for a test, as the content would own them.
class ChallengeData {
 public:
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* made = object.get();
    owned_.push_back(std::move(object));
    return made;
  }

  ChallengeAchievement* Step(const std::string& id,
                             std::initializer_list<BaseAchievementFilter*> filters = {}) {
    auto* step = Make<ChallengeAchievement>();
    step->id = id;
    for (BaseAchievementFilter* filter : filters) step->filters.emplace_back(filter);
    return step;
  }

  BaseChallenge* Challenge(const std::string& id, std::initializer_list<ChallengeAchievement*> steps,
                           std::initializer_list<BaseChallenge*> next = {}) {
    auto* challenge = Make<BaseChallenge>();
    challenge->id = id;
    for (ChallengeAchievement* step : steps) challenge->challengeAchievements.emplace_back(step);
    for (BaseChallenge* following : next) challenge->nextChallenges.emplace_back(following);
    return challenge;
  }

  // Destroys one object early, leaving dead handles to it.
  void Drop(const engine::Object* object) {
    std::erase_if(owned_,
                  [object](const std::unique_ptr<engine::Object>& held) { return held.get() == object; });
  }

 private:
  std::vector<std::unique_ptr<engine::Object>> owned_;
};

}  // namespace tapline::testing
