#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/gameplay/two_marlix_match.h"
#include "game/stage/judgement_state.h"

namespace tapline {

// One side's judgements and score in a two-player match. Only RecordHit and RecordMiss change it.
class TwoMarlixPlayerStats : public ITwoMarlixPlayerStats {
 public:
  // `totalNotes` is the side's weighted note total; the multiplier balances the chart between the sides.
  TwoMarlixPlayerStats(std::string shortName, engine::Sprite* icon, int32_t totalNotes,
                       float scoreMultiplier);

  const std::string& ShortName() const override { return shortName_; }
  engine::Sprite* Icon() const override { return icon_.Get(); }
  int32_t TotalNotes() const override { return totalNotes_; }
  int32_t MissCount() const override { return missCount_; }
  int32_t HitCount() const override { return hitCount_; }
  int32_t PerfectCount() const override { return perfectCount_; }
  int32_t GoodCount() const override { return goodCount_; }
  int32_t CoolCount() const override { return coolCount_; }
  int32_t BadCount() const override { return badCount_; }
  float NoteScore() const override { return noteScore_; }
  int32_t Score() const override { return score_; }
  int32_t Combo() const override { return combo_; }
  float ScoreMultiplier() const override { return scoreMultiplier_; }
  std::string ToString() const override;

  // `hitNotes` is the note's touched-note count (0 for a long note at its first touch). A BAD earns the
  // COOL base; a PERFECT adds the combo, capped, to its base.
  void RecordHit(int32_t hitNotes, JudgementState judgement);
  void RecordMiss();

  // The multiplied base, rounded half to even in single precision (2.5 → 2, 3.5 → 4).
  static int32_t ScaledPoints(float multiplier, int32_t base);

 private:
  std::string shortName_;
  engine::Ref<engine::Sprite> icon_;
  int32_t totalNotes_ = 0;
  int32_t missCount_ = 0;
  int32_t hitCount_ = 0;
  int32_t perfectCount_ = 0;
  int32_t goodCount_ = 0;
  int32_t coolCount_ = 0;
  int32_t badCount_ = 0;
  float noteScore_ = 0;
  int32_t score_ = 0;
  int32_t combo_ = 0;
  float scoreMultiplier_ = 0;
};

// The two sides of one two-player song and its outcome. The first side is the stage's player character
// (the chart's mustHitSection notes), the second its opponent.
class TwoMarlixGamePlay : public ITwoMarlixGamePlay {
 public:
  TwoMarlixGamePlay(std::shared_ptr<TwoMarlixPlayerStats> first,
                    std::shared_ptr<TwoMarlixPlayerStats> second);

  const TwoMarlixPlayerStats& FirstPlayer() const override { return *first_; }
  const TwoMarlixPlayerStats& SecondPlayer() const override { return *second_; }
  TwoMarlixMatchOutcome Result() const override { return result_; }

  void RecordFirstPlayerHit(int32_t hitNotes, JudgementState judgement) {
    first_->RecordHit(hitNotes, judgement);
  }
  void RecordSecondPlayerHit(int32_t hitNotes, JudgementState judgement) {
    second_->RecordHit(hitNotes, judgement);
  }
  void RecordFirstPlayerMiss() { first_->RecordMiss(); }
  void RecordSecondPlayerMiss() { second_->RecordMiss(); }
  // Equal scores draw; otherwise the higher score wins. Stored in Result.
  TwoMarlixMatchOutcome DecideResult();

 private:
  std::shared_ptr<TwoMarlixPlayerStats> first_;
  std::shared_ptr<TwoMarlixPlayerStats> second_;
  TwoMarlixMatchOutcome result_ = TwoMarlixMatchOutcome::Draw;
};

}  // namespace tapline
