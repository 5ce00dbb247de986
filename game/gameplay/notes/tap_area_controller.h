#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

// The visuals of a tap area whose template carries an animator: per-lane touch, miss and hold triggers
// ("NoteUp" in front on the second tap area), the receptor sprites' sorting orders kept relative to each
// other when a mode re-bases them, and the tap-area transparency.
class TapAreaController : public engine::Component {
 public:
  using RendererList = std::vector<engine::Ref<engine::SpriteRenderer>>;

  // The lane names in lane order.
  inline static const std::array<std::string, 4> keyList{"left", "down", "up", "right"};

  engine::Ref<engine::Animator> animator;
  // Group 1: the receptor sprites, lanes 0 to 3 first; group 2: the further sprites at their own depth.
  RendererList sNotesLayer1;
  RendererList sNotesLayer2;
  std::vector<int32_t> baseOrdersLayer1;
  std::vector<int32_t> baseOrdersLayer2;

  // A new tap area captures its orders, then scales its sprites by the note scale ratio once.
  void Awake() override;
  void Start() override;

  void PlayTouchAnim(int lane, bool noteUp);
  void PlayMissAnim(int lane, bool noteUp);
  // A pending end (or start) of the lane's hold is reset first, so the new one is not undone at once.
  void StartLongTouchAnim(int lane, bool noteUp);
  void EndLongTouchAnim(int lane, bool noteUp);
  // Every sprite keeps its colour and takes this alpha.
  void UpdateTransparent(float alpha);

  void PrepareSortingOrderLayer();
  // The smallest captured order of the group, 0 before a capture.
  int SortingOrderLayer1() const;
  int SortingOrderLayer2() const;
  // Renderer i takes its captured order plus the offset.
  void ChangeSortingOrderLayer1ByOffset(int offset);
  void ChangeSortingOrderLayer2ByOffset(int offset);
  void ChangeLayer1(int order);
  void ChangeLayer2(int order);

  static void Describe(engine::TypeBuilder<TapAreaController>& type);

 private:
  void SetLaneTrigger(const char* action, int lane, bool noteUp);
  void ResetLongTouchTriggers(int lane);
};

// Shows or hides the left and right object groups of a tap-area layout; both start hidden.
class TapAreaGroupButton : public engine::Component {
 public:
  inline static engine::Ref<TapAreaGroupButton> ins;

  engine::Ref<engine::GameObject> groupButtonLeft;
  engine::Ref<engine::GameObject> groupButtonRight;

  void Awake() override;
  void SetGroupLeftActive(bool active);
  void SetGroupRightActive(bool active);

  static void Describe(engine::TypeBuilder<TapAreaGroupButton>& type);
};

}  // namespace tapline
