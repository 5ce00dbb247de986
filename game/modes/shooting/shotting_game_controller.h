#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/shooting/gun_controller.h"

namespace tapline {

class BoxBase;

// The shooting mode's controller: the player does not tap lanes but drags a gun's sight sideways, and while
// the button or finger 0 stays down every shown player note under the sight is shot (hit as a tap at the
// tap line) and long notes under it are held. Judging, score, health and the song's end stay the base's.
class ShottingGameController : public GameController {
 public:
  // Parent of the gun made at load, set by the scene.
  engine::Ref<engine::Transform> gunContainerTrans;
  // The guns a missing current gun falls back on (their first), set by the scene.
  engine::Ref<GunsConfig> gunsConfig;
  engine::Ref<engine::SpriteRenderer> tapAreaSprite;
  float sightMarginFactor = 0.3f;
  engine::Ref<GunController> gun;

  static void Describe(engine::TypeBuilder<ShottingGameController>& type);

  void Start() override;
  void LoadTapAreaPositionConfig() override;
  float CalculateTapAreaPositionY() override;
  bool IsHasNoteDownToUp() override { return true; }
  void UpdateTapAreaPosition(float duration) override;
  void HandleTouch() override;
  void StartLoopTouchAnim(int, bool) override {}
  void StopLoopTouchAnime(int, bool) override {}
  void PlayTouchAnim(int, bool) override {}
  int GetDefaultCoinBonus(DifficultMode difficulty) override;
  engine::Routine LoadGameCor(Song song) override;
  engine::Routine LoadNoteThemeCor() override;
  engine::Routine ReturnToMenuCor() override;

  // The hit tests of one note against the sight: strict, and wide by a margin that grows with the speed.
  bool IsNoteUnderSight(const BoxBase* note) const;
  bool IsNoteNearSight(const BoxBase* note) const;
  float SightMargin() const;
  // Every frame the trigger is down, and the frame it comes up.
  void HandleTriggerDown();
  void HandleTriggerUp();

 private:
  // The gun the hit tests and shots use: the active one, else none (no hits, no shots).
  GunController* ActiveGun() const;
  // The gun template for the current id, else the default id's, else the configuration's first.
  GunController* FindGunTemplate() const;
  void Shoot(BoxBase* note, bool loop);
  bool Handled(const BoxBase* note) const;

  // Kept between frames so the per-frame walk allocates nothing once warm.
  std::vector<const BoxBase*> handled_;
};

}  // namespace tapline
