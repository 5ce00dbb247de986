/*
 * Moves the falling star through its life: a fall with sideways hops, a flight to the health bar
 * when caught, then a pulse until its time is up. Update moves the star by moveVelocity, while
 * Tick counts beats and lets ChangeLane set the sideways part of that velocity and the x at which
 * Update stops it. The isStarted flag divides the two phases: while it is set the velocity owns
 * the position, and once OnActivate clears it the tweens do.
 */
#include "game/gameplay/lucky/derod_eded_item.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/lucky/lucky_star_motion.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

namespace {

// The world x of a lane's spawn point in the running game; 0 without one.
float LaneX(int lane) {
  GameController* game = GameStatic::RunningController();
  if (!game) return 0;
  const auto& lanes = game->GetDefaultBoxPos(false, false);
  // The range check also covers a game with fewer lanes than the four this star draws from.
  if (lane < 0 || lane >= static_cast<int>(lanes.size()) || !lanes[lane]) return 0;
  return lanes[lane]->Position().x;
}

}  // namespace

void DerodEdedItem::Describe(engine::TypeBuilder<DerodEdedItem>& type) {
  type.Inherit<LuckyItem>()
      .Field("activateSoundEff", &DerodEdedItem::activateSoundEff)
      .Field("speedRate", &DerodEdedItem::speedRate)
      .Field("numBpmChangeLane", &DerodEdedItem::numBpmChangeLane)
      .Field("speedChangeLane", &DerodEdedItem::speedChangeLane)
      .Field("defaultPosY", &DerodEdedItem::defaultPosY)
      .Field("gameMode", &DerodEdedItem::gameMode);
}

bool DerodEdedItem::InLandscapeMode() const {
  return gameMode == GameMode::FreePlayLandscape || gameMode == GameMode::FreePlayNoteUpLandscape;
}

void DerodEdedItem::Start() {
  const GameController* game = GameStatic::RunningController();
  if (!game) return;
  if (MusicController* music = game->musicController.Get()) music->Add(GetGameObject());
  // With a boxSpeed of 5 and a speedRate of 2 the star falls 10 units per second, so from a
  // defaultPosY of 10 it passes kLeaveBelowY after about 2 seconds.
  moveVelocity = {0, -(game->boxSpeed * speedRate), 0};
}

void DerodEdedItem::Init(const LuckyItemInfo& info) {
  LuckyItem::Init(info);
  beatCount = 0;
  // The upper bound is exclusive, so the lane is 0 to 3, the same range ChangeLane keeps to.
  currentLane = engine::Random::Range(0, 4);
  GetTransform()->SetPosition({LaneX(currentLane), defaultPosY, 0});
  // A reused star may still carry its last pulse's scale.
  GetTransform()->SetLocalScale({1, 1, 1});
  GetGameObject()->SetActive(true);
}

void DerodEdedItem::Update() {
  // The base update runs first and before the isStarted check, because a caught star has isStarted
  // cleared and still needs its active time ended.
  LuckyItem::Update();
  if (!isStarted) return;
  engine::Transform* transform = GetTransform();
  const engine::Vector3 at = transform->Position() + moveVelocity * engine::Time::DeltaTime();
  transform->SetPosition(at);
  // No snap onto the lane: the frame's overshoot stays.
  if ((moveVelocity.x > 0 && at.x >= targetPosX) || (moveVelocity.x < 0 && at.x < targetPosX)) {
    moveVelocity.x = 0;
    moveVelocity.z = 0;
  }
  // A star that leaves uncaught is only switched off and marked as not started, which makes it
  // free for the pool.
  if (at.y < kLeaveBelowY) End();
}

void DerodEdedItem::Tick(int /*bpm*/, float /*sinceBeat*/) {
  if (!isStarted) return;
  // With numBpmChangeLane at 4, beats 1 to 3 return here and the fourth hops and restarts the
  // count.
  if (++beatCount < numBpmChangeLane) return;
  ChangeLane();
  beatCount = 0;
}

void DerodEdedItem::ChangeLane() {
  if (InLandscapeMode()) return;
  int lane = currentLane;
  // An edge lane has one neighbour, so 0 goes to 1 and 3 goes to 2; an inner lane draws either
  // side, so 1 becomes 0 or 2.
  if (lane <= 0) {
    lane = 1;
  } else if (lane >= 3) {
    lane = 2;
  } else {
    lane += engine::Random::Range(0, 2) == 0 ? -1 : 1;
  }
  // The direction comes from the lane indices while Update tests arrival by x, so lane positions
  // have to grow with their index.
  moveVelocity.x = lane > currentLane ? speedChangeLane : -speedChangeLane;
  moveVelocity.z = 0;
  targetPosX = LaneX(lane);
  currentLane = lane;
}

void DerodEdedItem::OnActivate() {
  if (!isActivated) {
    // Clearing this stops the fall and the hops, which would otherwise fight the flight tween over
    // the position.
    isStarted = false;
    // Without a running game or a health bar end the target stays the current position, and the
    // star just shrinks in place.
    engine::Vector3 target = GetTransform()->Position();
    if (const GameController* game = GameStatic::RunningController();
        game && HealthBarEndInWorld(*game, target)) {
      target.x += InLandscapeMode() ? 1.5f : 0.5f;
      if (gameMode == GameMode::Challenge) target.y -= 0.8f;
      target.z = 110;
    }
    const engine::Ref<engine::Object> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(GetTransform(), target, 0.5f))
        .Join(engine::Tweens::Scale(GetTransform(), 0.5f, 0.5f))
        .SetTarget(self)
        .OnComplete([self] {
          if (auto* star = dynamic_cast<DerodEdedItem*>(self.Get())) star->StartPulse();
        });
    if (engine::AudioClip* clip = activateSoundEff.Get()) AudioManager2::Instance()->PlaySFX(clip, "");
  }
  LuckyItem::OnActivate();
}

void DerodEdedItem::StartPulse() {
  StartStarPulse(GetTransform(), engine::Ref<engine::Object>(this));
}

void DerodEdedItem::OnFinishActivating() {
  LuckyItem::OnFinishActivating();
  GetGameObject()->SetActive(false);
  // Killing by target also ends a flight still under way, which happens when timeActivating is
  // shorter than its half second.
  engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

}  // namespace tapline
