/*
 * Works out a play's clear percentage from its judgement counts, rounding down: 2 hits in 3 notes
 * give 66.
 */
#include "game/results/data_transaction.h"

namespace tapline {

int DataTransaction::ClearPercent() const {
  const int hit = perfectCount + goodCount + coolCount;
  const int total = hit + badCount + missCount;
  return total > 0 ? hit * 100 / total : 0;
}

}  // namespace tapline
