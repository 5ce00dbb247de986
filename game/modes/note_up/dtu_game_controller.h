#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// The note-up layout's controller: notes rise from below the tap area to the perfect line near the top
// (the second tap area), the mirror of the ordinary layout. Presses still land on the lower half of the
// view, but every note is tested against the perfect line's height; the scene sets isNoteDownToUp. The
// base mirrors its line tests and note search by NotesRise; this class holds what differs beyond that.
class DTUGameController : public GameController {
 public:
  static void Describe(engine::TypeBuilder<DTUGameController>& type);

  engine::Vector3 GetPerfectAreaPosition(bool isDownToUp) override;
  engine::Transform* GetPerfectArea(bool isDownToUp) override;
  void UseTapAreaAsPerfectArea() override;
  bool isTriggerExitBottom1(const BoxBase* note) override;
  bool isTriggerEnterBottom1(const BoxBase* note) override;
  bool IsNoteNearTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool, bool releasing) override;
  bool IsTouchEffectFlipped(const BoxBase* note) override;
  void MoveBoxsContainer() override;
  // Nothing: the rising notes leave at the top, and the falling layout's lowered miss line would end each
  // one as it enters.
  void LowerMissLineForAutoPlay() override {}
  void ResetTapAreaLayer() override;
  // On a wide screen the stage comes close, and a show prop behind the perfect line's receptors would read
  // as a control over the row the notes meet: such a prop goes off.
  void ApplyMapLayerAndAnchors() override;
  void LateUpdate() override;
  // The notes rise to the perfect line, whose row alone is drawn: the main tap area stays where the
  // fingers press (and the tutorial points) but draws nothing, so one row of receptors shows.
  void SetTapAreaTransparent() override;
  engine::Routine ReturnToMenuCor() override;

 protected:
  bool NotesRise() const override { return true; }

 private:
  void KeepShowPropsOffTheLine();

  std::vector<engine::Ref<engine::GameObject>> showProps_;
};

}  // namespace tapline
