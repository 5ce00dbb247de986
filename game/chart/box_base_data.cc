/*
 * Copies the note whole, so a newly added field carries over unless reset here.
 */
#include "game/chart/box_base_data.h"

namespace tapline {

BoxBaseData BoxBaseData::PlayCopy(const BoxBaseData& source) {
  BoxBaseData copy = source;
  copy.isCombineNote = false;
  copy.turnIndex = 0;
  copy.isLastNoteOfTurn = false;
  return copy;
}

}  // namespace tapline
