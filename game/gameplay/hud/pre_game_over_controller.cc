/*
 * Turns the last recorded cause of a health loss into a short coroutine that ends in the caller's
 * callback. The recorders store a target or a lane, and PreGameOver picks one of four forms from
 * gameOverReason. The three note forms put a picture of a note in copy_ and let tweens animate it,
 * while FinishNoteFormCor waits for burstDone_, the flag that links the tween callbacks to the
 * coroutine. A form that has nothing to animate raises the flag itself, so the same tail still
 * runs. The default form uses no copy and runs on timed waits alone.
 */
#include "game/gameplay/hud/pre_game_over_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

void PreGameOverController::Describe(engine::TypeBuilder<PreGameOverController>& type) {
  type.Field("gameOverReason", &PreGameOverController::gameOverReason);
}

// Stores the note and its lane but leaves gameOverReason alone, unlike the two recorders below.
// MissNoteCor runs only if that public field holds MISS_NOTE when PreGameOver is called.
void PreGameOverController::RecordMissNote(BoxBase* note) {
  missNoteTarget = note;
  // A null note clears the target but keeps the lane recorded before it.
  if (note) missNoteLane = note->lane;
}

void PreGameOverController::RecordHurtNote(BoxBase* note) {
  gameOverReason = GameOverReason::HURT_NOTE;
  touchNoteTarget = note;
  if (note) touchNoteLane = note->lane;
}

void PreGameOverController::RecordWrongPress(int lane) {
  gameOverReason = GameOverReason::WRONG_NOTE;
  wrongTouchedLane = lane;
}

void PreGameOverController::PreGameOver(std::function<void()> onFinish) {
  onFinishPreGameOver = std::move(onFinish);
  // Cleared before the form starts, because a form without a copy raises the flag straight away.
  // Clearing it afterwards could wipe that signal and leave FinishNoteFormCor waiting.
  burstDone_ = false;
  switch (gameOverReason) {
    case GameOverReason::HURT_NOTE:
      StartCoroutine(HurtNoteCor());
      break;
    case GameOverReason::WRONG_NOTE:
      StartCoroutine(WrongNoteCor());
      break;
    case GameOverReason::MISS_NOTE:
      StartCoroutine(MissNoteCor());
      break;
    default:
      StartCoroutine(DefaultCor());
      break;
  }
}

// The copy stays under the missed note's own parent, slides vertically to its stopping height, and
// only then gives the cue and starts pulsing. The cue sounds a second time in FinishNoteFormCor,
// after the burst.
engine::Routine PreGameOverController::MissNoteCor() {
  GameController* controller = GameController::THIS.Get();
  if (controller) controller->StartSlowMotion();
  const BoxBase* note = missNoteTarget.Get();
  engine::GameObject* copy = note && controller ? CopyNote(*note, note->GetTransform()->Parent()) : nullptr;
  if (copy) {
    const float line = controller->GetPerfectAreaPosition(note->isNoteDownToUp).y;
    // With the perfect line at y = -3, a down-to-up note's copy stops at -3 and a top-down one at
    // -3 - 1.5 = -4.5.
    const float y = note->isNoteDownToUp ? line : line - kBelowLine;
    // The tween may finish after this component is gone, so the callback holds a weak reference
    // and checks it instead of capturing this.
    const engine::Ref<PreGameOverController> self(this);
    const int lane = missNoteLane;
    engine::Tweens::MoveY(copy->GetTransform(), y, kMoveSeconds).OnComplete([self, lane] {
      if (PreGameOverController* live = self.Get()) {
        live->MissCue(lane);
        live->PulseAndBurst(true);
      }
    });
  } else {
    // Without a note or a controller there is no tween to raise the flag, so it is raised here and
    // the callback still arrives.
    burstDone_ = true;
  }
  co_yield FinishNoteFormCor(missNoteLane);
}

// Works like the missed-note form without the slide: the copy appears where the touched note is,
// under the controller's transform, so the cue and the pulses start at once.
engine::Routine PreGameOverController::HurtNoteCor() {
  GameController* controller = GameController::THIS.Get();
  if (controller) controller->StartSlowMotion();
  const BoxBase* note = touchNoteTarget.Get();
  engine::GameObject* copy = note && controller ? CopyNote(*note, controller->GetTransform()) : nullptr;
  if (copy) {
    BoxBase* copied = copy->GetComponent<BoxBase>();
    // The touch hid the icon of a short note.
    if (copied && !copied->IsLongNote())
      if (engine::SpriteRenderer* icon = copied->icon.Get()) icon->GetGameObject()->SetActive(true);
    MissCue(touchNoteLane);
    PulseAndBurst(true);
  } else {
    burstDone_ = true;
  }
  co_yield FinishNoteFormCor(touchNoteLane);
}

// A wrong press has no note to copy, so one is built from the square prefab for the pressed lane
// and placed on the perfect line.
engine::Routine PreGameOverController::WrongNoteCor() {
  GameController* controller = GameController::THIS.Get();
  if (controller) controller->StartSlowMotion();
  const int lane = wrongTouchedLane;
  engine::GameObject* prefab = controller ? controller->boxSquarePrefab.Get() : nullptr;
  // Lanes 0 to 3 are accepted. The initial -1 of wrongTouchedLane, or a 4, takes the else branch
  // and goes straight to the shared tail.
  if (prefab && lane >= 0 && lane < 4) {
    engine::GameObject* copy = engine::Instantiate(prefab, controller->GetTransform());
    copy_ = copy;
    if (BoxBase* note = copy->GetComponent<BoxBase>()) {
      note->SetInfo(controller);
      copy->GetTransform()->SetParent(controller->GetTransform(), false);
      note->initBox(0, 0, {}, lane, 0, false, true, "", 0, -1, 0);
      note->setScaleBox(GameConfig::NOTE_SCALE_RATIO);
      // The icon takes the first sprite of the lane's touch effect. If the list is too short or
      // has no sprites, the prefab's own icon stays.
      const std::vector<engine::Ref<ImageAnimate>>& effects = controller->GetListTouchEffect();
      if (lane < static_cast<int>(effects.size()))
        if (const ImageAnimate* effect = effects[static_cast<size_t>(lane)].Get();
            effect && !effect->spriteList.empty() && note->icon)
          note->icon->SetSprite(effect->spriteList.front().Get());
      // Disabled: the copy is a picture, never judged or moved by the note rules.
      note->SetEnabled(false);
    }
    const std::vector<engine::Ref<engine::Transform>>& anchors =
        controller->GetDefaultBoxPos(controller->isNoteDownToUp, true);
    // A lane without an anchor falls back to x = 0, so the copy is still shown.
    const engine::Transform* anchor =
        lane < static_cast<int>(anchors.size()) ? anchors[static_cast<size_t>(lane)].Get() : nullptr;
    const float x = anchor ? anchor->Position().x : 0;
    copy->GetTransform()->SetPosition(
        {x, controller->GetPerfectAreaPosition(controller->isNoteDownToUp).y, 0});
    copy->SetActive(true);
    Spotlight(*copy);
    MissCue(lane);
    PulseAndBurst(false);
  } else {
    burstDone_ = true;
  }
  co_yield FinishNoteFormCor(lane);
}

// Runs without a note: the sound and the character's miss come first, on a random lane because
// none was recorded for this case. After 1 s the speed returns to normal and the bar drops to
// zero, and after another 0.5 s the callback runs.
engine::Routine PreGameOverController::DefaultCor() {
  AudioManager2::Instance()->PlaySFX("missnote1", "", 0.1f);
  GameController* controller = GameController::THIS.Get();
  if (controller) controller->StartSlowMotion();
  const MapData* stage = controller ? controller->mapData.Get() : nullptr;
  if (Character* player = stage ? stage->myPlayer.Get() : nullptr)
    player->MissNote(engine::Random::Range(0, 4));
  co_yield engine::Wait::Seconds(1);
  // The controller is looked up again after the wait, since the pointer taken before it may no
  // longer be valid.
  if (GameController* live = GameController::THIS.Get()) {
    live->FinishSlowMotion();
    if (HealthBar* bar = live->healthBar.Get()) bar->UpdateBar(0);
  }
  co_yield engine::Wait::Seconds(0.5f);
  Finish();
}

// Relies on burstDone_ being raised by PulseAndBurst's last callback or by the form itself. The
// health bar drops to zero only after the burst, so the emptied bar follows the picture of what
// went wrong.
engine::Routine PreGameOverController::FinishNoteFormCor(int lane) {
  co_yield engine::Wait::Until([this] { return burstDone_; });
  MissCue(lane);
  if (GameController* controller = GameController::THIS.Get()) {
    if (HealthBar* bar = controller->healthBar.Get()) bar->UpdateBar(0);
    controller->FinishSlowMotion();
  }
  co_yield engine::Wait::Seconds(1);
  Finish();
}

// Position is carried over in world space but scale in local space, so under a parent with another
// scale the copy can differ in size from the note. The result is also kept in copy_, where
// PulseAndBurst finds it.
engine::GameObject* PreGameOverController::CopyNote(const BoxBase& note, engine::Transform* parent) {
  const engine::GameObject* source = note.GetGameObject();
  const engine::Vector3 position = note.GetTransform()->Position();
  const engine::Vector3 scale = note.GetTransform()->LocalScale();
  engine::GameObject* copy = engine::Instantiate(source, parent, false);
  copy_ = copy;
  copy->GetTransform()->SetPosition(position);
  copy->GetTransform()->SetLocalScale(scale);
  // The copy is a picture: the note rules never judge, move or pool it.
  if (BoxBase* copied = copy->GetComponent<BoxBase>()) copied->SetEnabled(false);
  copy->SetActive(true);
  Spotlight(*copy);
  return copy;
}

// Adding the same lift to each renderer keeps their order within the copy: 2 and 3 become 102 and
// 103. Call it once per copy, as a second call would lift it again.
void PreGameOverController::Spotlight(engine::GameObject& copy) {
  for (engine::SpriteRenderer* renderer : copy.GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderer->SetSortingOrder(renderer->SortingOrder() + kSpotlightOrder);
}

// Five loops of 0.15 s up and 0.15 s down take 1.5 s of tween time, and the burst adds 0.2 s. A
// copy at scale 0.8 swings between 0.8 and 1.04, then bursts to 2.4, because the burst uses the
// scale read before the pulses.
void PreGameOverController::PulseAndBurst(bool hideFirst) {
  engine::GameObject* copy = copy_.Get();
  if (!copy) {
    burstDone_ = true;
    return;
  }
  engine::Transform* transform = copy->GetTransform();
  const engine::Vector3 scale = transform->LocalScale();
  const engine::Ref<PreGameOverController> self(this);
  const engine::Ref<engine::GameObject> target(copy);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(transform, scale * kPulseScale, kPulseHalfSeconds))
      .Append(engine::Tweens::Scale(transform, scale, kPulseHalfSeconds))
      .SetLoops(kPulseCount)
      .SetTarget(transform)
      .OnComplete([self, target, scale, hideFirst] {
        engine::GameObject* live = target.Get();
        if (!live) return;
        // The burst starts from the completion callback because SetLoops repeats the whole
        // sequence; appended there, it would play with every pulse.
        engine::Tweens::Scale(live->GetTransform(), scale * kBurstScale, kBurstSeconds)
            .OnComplete([self, target, hideFirst] {
              if (engine::GameObject* burst = target.Get()) {
                // Destroy alone can leave the object visible until the frame ends; hiding it first
                // removes it from view at once.
                if (hideFirst) burst->SetActive(false);
                engine::Destroy(burst);
              }
              // Kept outside the check on the copy, so the coroutine is released even if the copy
              // vanished during the burst.
              if (PreGameOverController* owner = self.Get()) owner->burstDone_ = true;
            });
      });
}

// The sound plays even without a controller, stage or player; only the character's reaction needs
// all three.
void PreGameOverController::MissCue(int lane) {
  AudioManager2::Instance()->PlaySFX("missnote1", "", 0.1f);
  const GameController* controller = GameController::THIS.Get();
  const MapData* stage = controller ? controller->mapData.Get() : nullptr;
  if (Character* player = stage ? stage->myPlayer.Get() : nullptr) player->MissNote(lane);
}

// An empty callback is skipped. The stored one is kept after the call, until the next PreGameOver
// replaces it.
void PreGameOverController::Finish() {
  if (onFinishPreGameOver) onFinishPreGameOver();
}

}  // namespace tapline
