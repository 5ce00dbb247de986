// Touch effects at the perfect line, the looping effect of a held lane and the tap areas' lane animations.
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

namespace {

// A pressed receptor moves this far (down on tap area 1, up on tap area 2) in this time.
constexpr float kPressOffset = 0.18f;
// A tap uses two such moves, out and back, and so takes 0.2 seconds in all.
constexpr float kPressSeconds = 0.1f;

// Wraps a lane number into 0 to 3, so lane 5 gives slot 1 and lane -1 gives (-1 + 4) % 4 = 3.
// Without the added 4, a negative remainder would turn into a huge index in the cast.
size_t LaneSlot(int lane) {
  return static_cast<size_t>(((lane % 4) + 4) % 4);
}

enum class LaneAnim { Touch, Miss, LongStart, LongEnd };

// One tap area's lane: through its visual controller, or else through the lane's frame animation.
void AnimateLane(TapAreaController* area, const std::vector<engine::Ref<ImageAnimate>>& images, int lane,
                 bool noteUp, LaneAnim kind) {
  // A visual controller takes over completely: the lane's image is neither played nor moved.
  if (area) {
    switch (kind) {
      case LaneAnim::Touch:
        area->PlayTouchAnim(lane, noteUp);
        break;
      case LaneAnim::Miss:
        area->PlayMissAnim(lane, noteUp);
        break;
      case LaneAnim::LongStart:
        area->StartLongTouchAnim(lane, noteUp);
        break;
      case LaneAnim::LongEnd:
        area->EndLongTouchAnim(lane, noteUp);
        break;
    }
    return;
  }
  // Unlike LaneSlot, this path does not wrap: a lane outside the list shows nothing.
  if (lane < 0 || static_cast<size_t>(lane) >= images.size()) return;
  ImageAnimate* image = images[static_cast<size_t>(lane)].Get();
  if (!image) return;
  engine::Transform* t = image->GetTransform();
  // The offsets are absolute local heights, as every image rests at 0: pressed means 0.18 for an
  // upward lane and -0.18 for a downward one.
  const float pressed = noteUp ? kPressOffset : -kPressOffset;
  switch (kind) {
    case LaneAnim::Touch: {
      image->isLoop = false;
      image->Play();
      // The image may be destroyed before the first move completes, so the callback holds a handle
      // and not the raw pointer.
      engine::Ref<engine::Transform> back(t);
      engine::Tweens::LocalMoveY(t, pressed, kPressSeconds).OnComplete([back] {
        if (engine::Transform* target = back.Get()) engine::Tweens::LocalMoveY(target, 0, kPressSeconds);
      });
      break;
    }
    // A miss plays the "press" animation and leaves the image where it is.
    case LaneAnim::Miss:
      image->isLoop = false;
      image->Play("press");
      break;
    // The image stays in its pressed position and keeps looping until LongEnd stops it and moves
    // it back to 0, so each start needs its end.
    case LaneAnim::LongStart:
      image->isLoop = true;
      image->Play();
      engine::Tweens::LocalMoveY(t, pressed, kPressSeconds);
      break;
    case LaneAnim::LongEnd:
      image->Stop();
      engine::Tweens::LocalMoveY(t, 0, kPressSeconds);
      break;
  }
}

}  // namespace

// Shows a pooled effect at the given local position, unless the note splash setting is off. The
// caller's prefab comes first, then the map's tapEffect, then touchEffectPrefab.
void GameController::addTouchEffect(BoxBase* note, engine::Vector3 position, int index,
                                    engine::GameObject* prefab, bool keepAsLaneEffect) {
  if (!SettingsStore::IsShowNoteSplash()) return;
  if (!prefab) {
    const MapData* map = mapData.Get();
    prefab = map && map->tapEffect ? map->tapEffect.Get() : touchEffectPrefab.Get();
  }
  if (!prefab) return;
  // A template without a TouchEffect has no pool, so nothing of it is shown.
  GameObjectPool* pool = GetTouchEffectPool(prefab);
  engine::GameObject* copy = pool ? pool->Get(true) : nullptr;
  if (!copy) return;
  copy->GetTransform()->SetLocalPosition(position);
  TouchEffect* effect = copy->GetComponent<TouchEffect>();
  if (!effect) return;
  const bool flipped = IsTouchEffectFlipped(note);
  effect->SetEffectDirection(flipped);
  effect->Play(index);
  // The copy belongs to the pool and goes back after the effect's own time, so callers must not
  // destroy it.
  pool->ReleaseAfterDelay(copy, effect->time);
  // Each slot holds one effect, and a newer one replaces it. StartLoopTouchEffect and
  // StopLoopTouchEffect look up the kept effects.
  if (keepAsLaneEffect) (flipped ? laneTouchEffectsFlipped : laneTouchEffects)[LaneSlot(index)] = effect;
}

bool GameController::IsTouchEffectFlipped(const BoxBase* /*note*/) {
  return false;
}

// Works only on an effect that addTouchEffect kept for this slot; with none there, nothing
// happens. The slot is wrapped, but the effect is given the lane number as it came.
void GameController::StartLoopTouchEffect(int lane, bool isDownToUp) {
  if (TouchEffect* kept = (isDownToUp ? laneTouchEffectsFlipped : laneTouchEffects)[LaneSlot(lane)].Get())
    kept->PlayLongStart(lane);
}

void GameController::StopLoopTouchEffect(int lane, bool isDownToUp) {
  if (TouchEffect* kept = (isDownToUp ? laneTouchEffectsFlipped : laneTouchEffects)[LaneSlot(lane)].Get())
    kept->PlayLongEnd(lane);
}

// The first tap area is animated whatever the direction, the second only for isDownToUp. The
// setting governs just the repeating effect, not the lane animations.
void GameController::StartLoopTouchAnim(int lane, bool isDownToUp) {
  AnimateLane(tapAreaController.Get(), listTouchEffect, lane, false, LaneAnim::LongStart);
  if (isDownToUp)
    AnimateLane(tapAreaController2.Get(), listNoteTargetEffect, lane, true, LaneAnim::LongStart);
  if (SettingsStore::IsTouchEffectRepeatingEnable()) StartLoopTouchEffect(lane, isDownToUp);
}

// Brings the lanes pressed by StartLoopTouchAnim back to rest, so it needs the same lane and
// direction as the start.
void GameController::StopLoopTouchAnime(int lane, bool isDownToUp) {
  AnimateLane(tapAreaController.Get(), listTouchEffect, lane, false, LaneAnim::LongEnd);
  if (isDownToUp) AnimateLane(tapAreaController2.Get(), listNoteTargetEffect, lane, true, LaneAnim::LongEnd);
  if (SettingsStore::IsTouchEffectRepeatingEnable()) StopLoopTouchEffect(lane, isDownToUp);
}

void GameController::PlayTouchAnim(int lane, bool isDownToUp) {
  AnimateLane(tapAreaController.Get(), listTouchEffect, lane, false, LaneAnim::Touch);
  if (isDownToUp) AnimateLane(tapAreaController2.Get(), listNoteTargetEffect, lane, true, LaneAnim::Touch);
}

void GameController::PlayTouchAnimMiss(int lane, bool isDownToUp) {
  AnimateLane(tapAreaController.Get(), listTouchEffect, lane, false, LaneAnim::Miss);
  if (isDownToUp) AnimateLane(tapAreaController2.Get(), listNoteTargetEffect, lane, true, LaneAnim::Miss);
}

const std::vector<engine::Ref<ImageAnimate>>& GameController::GetListTouchEffect() {
  return listTouchEffect;
}

}  // namespace tapline
