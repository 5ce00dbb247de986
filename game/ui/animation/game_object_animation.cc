#include "game/ui/animation/game_object_animation.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/ui/animation/rotation_command.h"

namespace tapline {

void GameObjectAnimation::RotateObject(const std::string& command) {
  Rotate(command, false);
}

void GameObjectAnimation::RotateObjectByValue(const std::string& command) {
  Rotate(command, true);
}

void GameObjectAnimation::SetLogicTrigger(LogicTrigger* trigger) {
  logicTrigger = trigger;
}

namespace {

// A shorter turn is done at once: all its loops would pass within one frame, each firing the trigger, and a
// large loop count would hold the frame for good.
constexpr float kShortestLoopedTurn = 0.001f;

}  // namespace

void GameObjectAnimation::Rotate(const std::string& text, bool byValue) {
  const engine::Result<RotationCommand> command = RotationCommand::Parse(text);
  if (!command) {
    engine::Log::Error("GameObjectAnimation on " + ObjectName() + ": " + command.ErrorMessage());
    return;
  }
  engine::Transform* transform = GetTransform();
  // The current angles are read before the kill, so a by-value turn adds to where a stopped one stands.
  const engine::Vector3 target = byValue ? transform->EulerAngles() + command->angles : command->angles;
  engine::Tweens::Kill(engine::Ref<engine::Object>(transform));
  const engine::Tween turn = byValue ? engine::Tweens::LocalRotate(transform, target, command->duration,
                                                                   engine::RotateMode::FastBeyond360)
                                     : engine::Tweens::Rotate(transform, target, command->duration,
                                                              engine::RotateMode::FastBeyond360);
  const engine::Ref<GameObjectAnimation> self(this);
  engine::Tweens::NewSequence()
      .Append(turn)
      .AppendCallback([self] {
        if (GameObjectAnimation* me = self.Get())
          if (LogicTrigger* trigger = me->logicTrigger.Get()) trigger->Trigger();
      })
      .SetLoops(command->duration < kShortestLoopedTurn ? 1 : command->loops, engine::LoopType::Restart)
      .SetTarget(engine::Ref<engine::Object>(transform));
}

void GameObjectAnimation::Describe(engine::TypeBuilder<GameObjectAnimation>& type) {
  type.Operation<const std::string&>("RotateObject", &GameObjectAnimation::RotateObject)
      .Operation<const std::string&>("RotateObjectByValue", &GameObjectAnimation::RotateObjectByValue)
      .Operation<LogicTrigger*>("SetLogicTrigger", &GameObjectAnimation::SetLogicTrigger);
}

}  // namespace tapline
