#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tapline {

class BoxBase;
class GameController;

enum class GameOverReason { NONE = 0, MISS_NOTE = 1, WRONG_NOTE = 2, OP_DAMAGE = 3, HURT_NOTE = 4 };

// The short sequence between running out of health and the game-over screen: it shows what went wrong (a
// copy of the missed note, of a note on the wrongly pressed lane or of the harmful note, spotlit, pulsing
// and bursting) in slow motion with the miss cue, then calls back. The note code and the controller record
// the reason of the latest health loss; the sequence takes its form from the reason recorded last.
class PreGameOverController : public engine::Component {
 public:
  // Sorting-order lift of the copy over the stage and the other notes.
  static constexpr int kSpotlightOrder = 100;
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseHalfSeconds = 0.15f;
  static constexpr int kPulseCount = 5;
  static constexpr float kBurstScale = 3;
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kMoveSeconds = 0.2f;
  // A top-down missed note's copy stops this far below the perfect line.
  static constexpr float kBelowLine = 1.5f;

  // The component of the open game scene (the last one created), or none.
  inline static engine::Ref<PreGameOverController> Instance;

  GameOverReason gameOverReason = GameOverReason::NONE;
  std::function<void()> onFinishPreGameOver;
  engine::Ref<BoxBase> missNoteTarget;
  engine::Ref<BoxBase> touchNoteTarget;
  int wrongTouchedLane = -1;
  // The lanes of the notes as they were recorded, for when a note object is gone by the time of the cue.
  int missNoteLane = 0;
  int touchNoteLane = 0;

  static void Describe(engine::TypeBuilder<PreGameOverController>& type);
  void Awake() override { Instance = this; }

  // Recording of the reasons; a note's lane is kept with it.
  void RecordMissNote(BoxBase* note);
  void RecordHurtNote(BoxBase* note);
  void RecordWrongPress(int lane);

  // Keeps the callback and plays the form of the recorded reason: the harmful-note, wrong-press or
  // missed-note form, else (NONE, OP_DAMAGE) the default one.
  void PreGameOver(std::function<void()> onFinish);

  // The copy on screen while a form runs (for tests and screenshots); null otherwise.
  engine::GameObject* CurrentCopy() const { return copy_.Get(); }

 private:
  engine::Routine MissNoteCor();
  engine::Routine HurtNoteCor();
  engine::Routine WrongNoteCor();
  engine::Routine DefaultCor();
  // The shared tail of the three note forms: wait for the burst, cue again, redraw, normal speed, 1 s.
  engine::Routine FinishNoteFormCor(int lane);
  // A copy of the note under `parent` at its world position and local scale, active and spotlit.
  engine::GameObject* CopyNote(const BoxBase& note, engine::Transform* parent);
  void Spotlight(engine::GameObject& copy);
  // Five pulses to 1.3 times the copy's scale and back, then a burst to 3 times; then the copy goes.
  void PulseAndBurst(bool hideFirst);
  void MissCue(int lane);
  void Finish();

  engine::Ref<engine::GameObject> copy_;
  bool burstDone_ = false;
};

}  // namespace tapline
