/*
 * Index arithmetic for the pinned own row, applied to a recycling list; it keeps no state, so
 * callers pass the row index each time.
 */
#include "game/ui/ranking/own_row_pin.h"

#include <algorithm>

#include "engine/tween/ease.h"

namespace tapline {

int OwnRowPin::JumpTarget(int ownIndex, int count) {
  // With 50 rows, own row 10 gives 8 and own row 49 gives 46; with 3 rows the -1 is raised to 0.
  return std::max(0, std::min(ownIndex - 2, count - 4));
}

bool OwnRowPin::IsShown(int ownIndex, int firstVisible, int lastVisible) {
  // Both bounds count as in view.
  return ownIndex < firstVisible || ownIndex > lastVisible;
}

void OwnRowPin::Update(engine::GameObject& pinned, const engine::RecyclingListView& list, int ownIndex) {
  pinned.SetActive(IsShown(ownIndex, list.StartDataIndex(), list.EndDataIndex()));
}

void OwnRowPin::Jump(engine::RecyclingListView& list, engine::GameObject* pinned, int ownIndex) {
  list.JumpToDataIndex(JumpTarget(ownIndex, list.NumberOfCells()), 0, 0, true, engine::Ease::Linear, 0.5f);
  if (pinned) pinned->SetActive(false);
}

}  // namespace tapline
