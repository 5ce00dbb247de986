#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/recycling_list_view.h"

namespace tapline {

// The pinned copy of the player's own row on the ranking lists: shown while that row is out of view, and
// the jump that brings the row back with two rows above it.
struct OwnRowPin {
  // The row the jump puts at the top: max(0, min(own - 2, count - 4)).
  static int JumpTarget(int ownIndex, int count);
  // Whether the own row lies outside the rows in view.
  static bool IsShown(int ownIndex, int firstVisible, int lastVisible);
  // Shows or hides `pinned` by the rows `list` shows now.
  static void Update(engine::GameObject& pinned, const engine::RecyclingListView& list, int ownIndex);
  // Eases the list to the jump target in half a second and hides `pinned` at once.
  static void Jump(engine::RecyclingListView& list, engine::GameObject* pinned, int ownIndex);
};

}  // namespace tapline
