/*
 * Turns a long press on a character icon into a drag or a slot highlight. Update reads the pointer
 * each playing frame and takes one of three paths: finish a drag, move the dragged picture, or
 * pass the press on to HandleHold or HandleRelease. HandleHold times the press and picks the icon
 * under it, and BeginDrag then lifts the picture at the end of that frame. `isDragging`,
 * `loopCharacterIcon` and `isHoldHandled` carry the gesture from frame to frame. Hide ends the
 * drag itself, and HandleRelease resets the press one frame later.
 */
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

namespace {

// Pressed while a touch is reported (an ending one too, so a release shows a frame late) or the primary
// button is held; at the first touch, else at the mouse.
bool Pointer(engine::Vector2& at) {
  if (engine::Input::TouchCount() > 0) {
    at = engine::Input::GetTouch(0).position;
    return true;
  }
  at = engine::Input::MousePosition();
  return engine::Input::GetMouseButton(0);
}

}  // namespace

void LoopCharacterIconDragAndDrop::Describe(engine::TypeBuilder<LoopCharacterIconDragAndDrop>& type) {
  type.Field("iconImage", &LoopCharacterIconDragAndDrop::iconImage);
}

void LoopCharacterIconDragAndDrop::Start() {
  rectTransform = GetGameObject()->GetComponent<engine::RectTransform>();
}

// Stops the icon list from scrolling under a finger that carries a picture. Without a scene or a
// list it does nothing.
void LoopCharacterIconDragAndDrop::SetListScrolling(bool on) {
  const MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (engine::ScrollRect* list = scene ? scene->listIconScrollRect.Get() : nullptr) list->SetVertical(on);
}

// Leaves `isHoldHandled`, `holdTime` and the list's scrolling as they are. HandleRelease resets
// those in the next unpressed frame, once `isDragging` is false.
void LoopCharacterIconDragAndDrop::Hide() {
  if (engine::UiImage* image = iconImage.Get()) image->GetGameObject()->SetActive(false);
  if (LoopCharacterIcon* icon = loopCharacterIcon.Get())
    if (engine::UiImage* picture = icon->icon.Get()) picture->GetGameObject()->SetActive(true);
  loopCharacterIcon = nullptr;
  isDragging = false;
}

void LoopCharacterIconDragAndDrop::Update() {
  MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (!scene || !scene->IsPlaying() || LoopGameActionTrackingController::IsPreviewing()) return;
  engine::Vector2 pointer;
  const bool pressed = Pointer(pointer);
  engine::UiImage* image = iconImage.Get();
  engine::RectTransform* imageRect =
      image ? image->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (isDragging && !pressed) {
    LoopCharacterIcon* icon = loopCharacterIcon.Get();
    // The drop target is found from the floating picture's rectangle, which still stands where the
    // last pressed frame put it, not from the pointer.
    if (LoopCharacterSlot* slot = imageRect ? scene->GetLoopCharacterSlotByPosition(imageRect) : nullptr;
        slot && icon) {
      // The icon's click handlers take no slot argument, so the target has to be in `tempSlot`
      // before they run.
      icon->tempSlot = slot;
      icon->InvokeAllOnClickEvent();
    }
    Hide();
    return;
  }
  if (isDragging) {
    engine::RectTransform* layer = rectTransform.Get();
    const engine::Canvas* on = canvas.Get();
    // An overlay canvas is not drawn by a camera, so the conversion gets null for it. Other render
    // modes need the canvas's world camera.
    const engine::Camera* camera =
        on && on->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay ? on->WorldCamera() : nullptr;
    // When the point can't be projected onto the layer, the picture stays where it was.
    if (layer && imageRect)
      if (const std::optional<engine::Vector2> local = layer->ScreenPointToLocalPoint(pointer, camera))
        imageRect->GetTransform()->SetLocalPosition({local->x, local->y, 0});
    if (LoopCharacterSlot* slot = imageRect ? scene->GetLoopCharacterSlotByPosition(imageRect) : nullptr)
      slot->PlayAnimationSelect();
    return;
  }
  if (pressed)
    HandleHold(pointer);
  else
    HandleRelease();
}

void LoopCharacterIconDragAndDrop::HandleHold(engine::Vector2 pointer) {
  if (isHoldHandled) return;
  holdTime += engine::Time::DeltaTime();
  // With frames of 0.06 s the sum goes 0.06, 0.12, 0.18, 0.24, so the fourth pressed frame passes
  // the 0.2 s limit.
  if (holdTime < LONG_TOUCH_DELAY) return;
  // Set before the raycast, so a press that finds no icon is used up too: sliding onto an icon
  // later lifts nothing until the finger has been raised.
  isHoldHandled = true;
  for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(pointer)) {
    LoopCharacterIcon* icon =
        hit.gameObject.Get() ? hit.gameObject->GetComponent<LoopCharacterIcon>() : nullptr;
    // Hits on other UI objects are skipped. The first hit that carries an icon decides, and the
    // ones after it are not looked at.
    if (!icon) continue;
    if (icon->IsSelected()) {
      loopCharacterIcon = icon;
      isSlotHighlighted = true;
      icon->isLongTouch = true;
      if (MusicLoopGameController* scene = MusicLoopGameController::instance.Get())
        scene->HighlightCharacterSlot(icon->slot.Get());
    } else {
      StartCoroutine(BeginDrag(icon));
    }
    return;
  }
}

void LoopCharacterIconDragAndDrop::HandleRelease() {
  // Idle frames stop here. A short press that never reached the delay still goes on, because its
  // `holdTime` must return to 0 or the next press would start with a head start.
  if (!isHoldHandled && holdTime <= 0) return;
  holdTime = 0;
  isHoldHandled = false;
  SetListScrolling(true);
  if (LoopCharacterIcon* icon = loopCharacterIcon.Get()) {
    if (engine::UiImage* picture = icon->icon.Get()) picture->GetGameObject()->SetActive(true);
    icon->isLongTouch = false;
    if (isSlotHighlighted)
      if (MusicLoopGameController* scene = MusicLoopGameController::instance.Get())
        scene->UnHighlightAllCharacterSlot();
  }
  isSlotHighlighted = false;
}

engine::Routine LoopCharacterIconDragAndDrop::BeginDrag(LoopCharacterIcon* icon) {
  // The icon may be destroyed while the routine waits, so it is held by a reference that can be
  // tested afterwards.
  const engine::Ref<LoopCharacterIcon> dragged(icon);
  SetListScrolling(false);
  // Set before the wait, so the next Update already takes the drag path. If the icon is gone by
  // then, the release simply runs Hide with no icon to tap.
  isDragging = true;
  co_yield engine::Wait::EndOfFrame();
  if (!dragged.Get()) co_return;
  loopCharacterIcon = dragged;
  engine::UiImage* image = iconImage.Get();
  engine::UiImage* picture = dragged->icon.Get();
  if (image) {
    if (picture) {
      image->SetSprite(picture->GetSprite());
      image->SetMaterial(picture->GetMaterial());
    }
    image->GetTransform()->SetLocalPosition(dragged->GetTransform()->Position());
    image->GetGameObject()->SetActive(true);
  }
  // The original is hidden while its copy travels. Hide shows it again.
  if (picture) picture->GetGameObject()->SetActive(false);
}

}  // namespace tapline
