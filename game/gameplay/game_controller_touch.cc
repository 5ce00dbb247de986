// Touch routing: fingers (or the left mouse button without touch input) press, hold, slide onto and
// release notes, within the blockers that interface elements raise; and the line tests of a note.
#include <algorithm>

#include "engine/input/input.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"

namespace tapline {

namespace {

using BlockerList = std::vector<engine::Ref<engine::BoxCollider2D>>;
using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

void AddBlocker(BlockerList& list, engine::BoxCollider2D* blocker) {
  if (!blocker) return;
  if (std::none_of(list.begin(), list.end(), [blocker](const auto& ref) { return ref.Get() == blocker; }))
    list.emplace_back(blocker);
}

void RemoveBlocker(BlockerList& list, engine::BoxCollider2D* blocker) {
  std::erase_if(list, [blocker](const auto& ref) { return ref.Get() == blocker; });
}

// One pointer of one routed frame: where it is and what it touched, shared by the touch and mouse paths.
class PointerFrame {
 public:
  PointerFrame(GameController& controller, ObjectList& touchedNow, engine::Vector2 screen)
      : controller_(controller), touchedNow_(touchedNow) {
    const engine::Camera* camera = controller.mainCamera.Get();
    p_ = camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3(screen);
    column_ = engine::Vector3(p_.x, 0, 0);
    lane_ = controller.GetLanePress(p_.x, 0);
  }

  int Lane() const { return lane_; }
  bool InsideDownBlockers() { return controller_.IsInsideBlockers(controller_.touchDownBlockers, p_); }
  bool InsideUpBlockers() { return controller_.IsInsideBlockers(controller_.touchUpBlockers, p_); }

  // Only the first candidate is hit; a candidate above the press line still counts as touched.
  void Press(int touchIndex, bool isSlide, int* lastLane) {
    const std::vector<BoxBase*> candidates = controller_.FindTouchableNotes(column_, false, false);
    if (!candidates.empty()) {
      BoxBase* first = candidates.front();
      controller_.CurrentMatchRecorder()->AddPressedLane(first->lane);
      controller_.TouchBoxAtLine(first, touchIndex, column_, engine::Vector2(p_.x, p_.y));
      touchedNow_.push_back(first->GetGameObject());
    }
    controller_.HandleEmptyPress(engine::Vector2(p_.x, p_.y), touchedNow_, isSlide);
    if (lastLane) *lastLane = lane_;
  }

  // Holds every hit long note under the pointer (the press line is not tested); without one, a pointer
  // that reached another lane presses there as a slide.
  void Hold(int touchIndex, int* lastLane) {
    std::vector<BoxBase*> held = controller_.FindTouchableNotes(column_, true, false);
    std::erase_if(held, [](const BoxBase* note) { return !note->canTouchLong; });
    for (BoxBase* note : held) {
      controller_.HoldLongNote(note, touchIndex, column_);
      touchedNow_.push_back(note->GetGameObject());
    }
    if (held.empty() && controller_.CanSlideToLane() && lastLane && lane_ != *lastLane)
      Press(touchIndex, true, lastLane);
  }

  void Release(int touchIndex) {
    for (BoxBase* note : controller_.FindTouchableNotes(column_, false, true))
      controller_.ReleaseNote(note, touchIndex);
  }

 private:
  GameController& controller_;
  ObjectList& touchedNow_;
  engine::Vector3 p_;
  engine::Vector3 column_;
  int lane_ = -1;
};

// Judging within it takes the song time of the input event.
class InputTimeScope {
 public:
  InputTimeScope(GameController& controller, double realTime) : controller_(controller) {
    controller_.SetInputTime(realTime);
  }
  ~InputTimeScope() { controller_.SetInputTime(std::nullopt); }
  InputTimeScope(const InputTimeScope&) = delete;
  InputTimeScope& operator=(const InputTimeScope&) = delete;

 private:
  GameController& controller_;
};

// Ends the touch of every note held last frame that no pointer touched this frame. Notes are compared by
// boxID, so two fingers on one long note keep it held while either stays.
void EndUntouchedNotes(ObjectList& heldNoteObjects, ObjectList&& touchedNow) {
  for (const engine::Ref<engine::GameObject>& object : heldNoteObjects) {
    const engine::GameObject* o = object.Get();
    BoxBase* note = o ? o->GetComponent<BoxBase>() : nullptr;
    if (!note) continue;
    const bool stillHeld = std::any_of(touchedNow.begin(), touchedNow.end(), [note](const auto& now) {
      const BoxBase* other = now ? now->template GetComponent<BoxBase>() : nullptr;
      return other && other->boxID == note->boxID;
    });
    if (!stillHeld) note->touchEnd();
  }
  heldNoteObjects = std::move(touchedNow);
}

}  // namespace

void GameController::HandleTouch() {
  const LevelController* level = LevelController::ins.Get();
  if (level && level->isBotPlay) return;
  ObjectList touchedNow;
  if (engine::Input::TouchSupported()) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
      heldNoteObjects.clear();
    } else {
      bool pressing = false;
      for (size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& touch = touches[i];
        const InputTimeScope at(*this, touch.time);
        PointerFrame pointer(*this, touchedNow, touch.position);
        int* lastLane = LastLaneOfFinger(touch.fingerId);
        switch (touch.phase) {
          case engine::TouchPhase::Began:
            pressing = true;
            if (!pointer.InsideDownBlockers()) pointer.Press(0, false, lastLane);
            break;
          case engine::TouchPhase::Moved:
          case engine::TouchPhase::Stationary:
            pressing = true;
            if (!pointer.InsideDownBlockers()) pointer.Hold(static_cast<int>(i), lastLane);
            break;
          case engine::TouchPhase::Ended:
          case engine::TouchPhase::Canceled:
            if (!pointer.InsideUpBlockers()) pointer.Release(static_cast<int>(i));
            break;
        }
      }
      EndUntouchedNotes(heldNoteObjects, std::move(touchedNow));
      // Blockers last for the whole gesture: they are dropped only after a frame with no touch pressing.
      if (pressing) return;
    }
  } else {
    // The left button is finger 0; inside a blocker the routine stops at once and keeps the blockers.
    PointerFrame pointer(*this, touchedNow, engine::Input::MousePosition());
    int* lastLane = LastLaneOfFinger(engine::InputState::kMouseFingerId);
    if (engine::Input::GetMouseButtonDown(0)) {
      if (pointer.InsideDownBlockers()) return;
      pointer.Press(0, false, lastLane);
    }
    if (engine::Input::GetMouseButton(0)) {
      if (pointer.InsideDownBlockers()) return;
      pointer.Hold(0, lastLane);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
      if (pointer.InsideUpBlockers()) return;
      pointer.Release(0);
    }
    EndUntouchedNotes(heldNoteObjects, std::move(touchedNow));
  }
  touchDownBlockers.clear();
  touchUpBlockers.clear();
}

bool GameController::IsInsideBlockers(const std::vector<engine::Ref<engine::BoxCollider2D>>& blockers,
                                      engine::Vector3 point) {
  return std::any_of(blockers.begin(), blockers.end(),
                     [point](const engine::Ref<engine::BoxCollider2D>& ref) {
                       const engine::BoxCollider2D* blocker = ref.Get();
                       if (!blocker) return false;
                       const engine::Bounds bounds = blocker->WorldBounds();
                       const engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
                       return lo.x < point.x && point.x < hi.x && lo.y < point.y && point.y < hi.y;
                     });
}

void GameController::PushObjectPreventTouchDown(engine::BoxCollider2D* blocker) {
  AddBlocker(touchDownBlockers, blocker);
}

void GameController::PushObjectPreventTouchUp(engine::BoxCollider2D* blocker) {
  AddBlocker(touchUpBlockers, blocker);
}

void GameController::RemoveObjectPreventTouchDown(engine::BoxCollider2D* blocker) {
  RemoveBlocker(touchDownBlockers, blocker);
}

void GameController::RemoveObjectPreventTouchUp(engine::BoxCollider2D* blocker) {
  RemoveBlocker(touchUpBlockers, blocker);
}

engine::Vector3 GameController::GetPerfectLinePoint(engine::Vector3 point) {
  return engine::Vector3(point.x, GetPerfectAreaPosition(isNoteDownToUp).y, point.z);
}

bool GameController::isTriggerEnterBottom1(const BoxBase* note) {
  return bottomLinePosition.y >= note->boxPosition.y;
}

bool GameController::isTriggerEnterTop(const BoxBase* note) {
  return NotesRise() ? topLinePosition.y <= note->boxPosition.y : topLinePosition.y >= note->boxPosition.y;
}

bool GameController::IsBoxTouchLine(const BoxBase* note) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = note->boxPosition.y;
  return line - GameConfig::OFFSET_BOX_TOUCHED <= y && y <= line + GameConfig::OFFSET_BOX_TOUCHED;
}

bool GameController::IsBoxOverLine(const BoxBase* note, float offset) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  return NotesRise() ? note->boxPosition.y >= line + offset : note->boxPosition.y <= line - offset;
}

}  // namespace tapline
