/*
 * Keeps each side's judgement counts, combo and score during a two-player match and settles the
 * outcome from the two scores. Hits and misses reach a side through TwoMarlixGamePlay's recording
 * methods, and each hit turns into points through ScaledPoints. DecideResult must run after the
 * last recorded hit, since the outcome is stored and does not follow later score changes.
 */
#include "game/modes/versus/two_player/two_marlix_game_play.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/text/text_format.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// A side without notes gets infinity explicitly, because C++ leaves a floating-point division by
// zero undefined.
TwoMarlixPlayerStats::TwoMarlixPlayerStats(std::string shortName, engine::Sprite* icon, int32_t totalNotes,
                                           float scoreMultiplier)
    : shortName_(std::move(shortName)),
      icon_(icon),
      totalNotes_(totalNotes),
      noteScore_(totalNotes == 0 ? std::numeric_limits<float>::infinity()
                                 : static_cast<float>(GameConfig::TWO_MARLIX_MAX_HEALTH) /
                                       static_cast<float>(totalNotes)),
      scoreMultiplier_(scoreMultiplier) {}

int32_t TwoMarlixPlayerStats::ScaledPoints(float multiplier, int32_t base) {
  const float points = multiplier * static_cast<float>(base);
  // Converting infinity or NaN to an integer is undefined, so such a product earns nothing.
  if (!std::isfinite(points)) return 0;
  // The default rounding mode rounds half to even; it is set explicitly so a caller's mode cannot leak in.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // nearbyint obeys the mode set above; std::round would ignore it and turn 2.5 into 3.
  const float rounded = std::nearbyint(points);
  std::fesetround(previous);
  return static_cast<int32_t>(rounded);
}

// The combo grows by one per call whatever `hitNotes` is, and before the switch, so a PERFECT's
// bonus already counts itself.
void TwoMarlixPlayerStats::RecordHit(int32_t hitNotes, JudgementState judgement) {
  hitCount_ += hitNotes;
  ++combo_;
  int32_t base = 0;
  switch (judgement) {
    case JudgementState::PERFECT:
      ++perfectCount_;
      base = GameController::SCORE_TOUCHED_PERFECT + std::clamp(combo_, 0, GameConfig::MAX_COMBO_SCORE_BONUS);
      break;
    case JudgementState::GOOD:
      ++goodCount_;
      base = GameController::SCORE_TOUCHED_GOOD;
      break;
    case JudgementState::COOL:
      ++coolCount_;
      base = GameController::SCORE_TOUCHED_COOL;
      break;
    case JudgementState::BAD:
      ++badCount_;
      base = GameController::SCORE_TOUCHED_COOL;
      break;
  }
  // Each hit is rounded before it is added: two hits worth 2.5 give 4, not 5.
  score_ += ScaledPoints(scoreMultiplier_, base);
}

void TwoMarlixPlayerStats::RecordMiss() {
  ++missCount_;
  --hitCount_;
  combo_ = 0;
}

std::string TwoMarlixPlayerStats::ToString() const {
  return engine::TextFormat::Format("miss: {0}, hit: {1}, perfect: {2}, total notes: {3}, note score: {4}",
                                    missCount_, hitCount_, perfectCount_, totalNotes_, noteScore_);
}

TwoMarlixGamePlay::TwoMarlixGamePlay(std::shared_ptr<TwoMarlixPlayerStats> first,
                                     std::shared_ptr<TwoMarlixPlayerStats> second)
    : first_(std::move(first)), second_(std::move(second)) {}

TwoMarlixMatchOutcome TwoMarlixGamePlay::DecideResult() {
  const int32_t a = first_->Score(), b = second_->Score();
  result_ = a == b  ? TwoMarlixMatchOutcome::Draw
            : a < b ? TwoMarlixMatchOutcome::SecondPlayerWin
                    : TwoMarlixMatchOutcome::FirstPlayerWin;
  return result_;
}

}  // namespace tapline
