#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/guid.h"
#include "game/core/game_activity_handler.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// The controller of the challenge game scene: it reports the running play to the bus after every score,
// miss, judged hit and empty press; a song played to its end is reported as finished rather than shown;
// a broken challenge (ChallengeActivity) pauses the game and opens the challenge result for a broken
// challenge, a finished song the challenge result. The first ending wins: later verdicts and reports are
// ignored, so a play paid as a win is never rewritten as broken. Coins come only when the playing step
// holds for the finished song.
class ChallengeGameController : public GameController, public IGameActivityHandler {
 public:
  static void Describe(engine::TypeBuilder<ChallengeGameController>& type);

  void Start() override;
  void OnDestroy() override;

  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override;
  void Dispose() override;
  const HandledActivitiesAttribute& HandledActivities() const override;

  void updateScore(int value) override;
  void MissNote(int lane, int damage, const std::string& tag) override;
  JudgementState PlayBoxTouchedEffectText(BoxBase* note) override;
  void MissPressButton(int lane, bool isDownToUp) override;
  void GoToWinResultScreen() override;
  void GoToResultScreen(GameResultType result) override;
  int ComputeCoinBonus(GameResultType result) override;

  bool Ended() const { return ended_; }

 private:
  // The running record, refreshed, as a ChallengePlayActivity; nothing once the play has ended.
  void ReportPlay();
  // Records the outcome once and opens the challenge result; false when the play had ended already.
  bool End(GameResultType result);

  std::string id_ = engine::Guid::NewText();
  bool ended_ = false;
};

}  // namespace tapline
