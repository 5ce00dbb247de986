#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tapline {

class BoxBase;

enum class GameOverReason { NONE = 0, MISS_NOTE = 1, WRONG_NOTE = 2, OP_DAMAGE = 3, HURT_NOTE = 4 };

// Remembers why the player is losing, for the pre-game-over sequence. Optional: looked up through `ins`.
class PreGameOverController : public engine::Component {
 public:
  inline static engine::Ref<PreGameOverController> ins;

  GameOverReason gameOverReason = GameOverReason::NONE;
  int wrongTouchedLane = -1;
  engine::Ref<BoxBase> missNoteTarget;
  engine::Ref<BoxBase> touchNoteTarget;

  void Awake() override { ins = this; }
};

}  // namespace tapline
