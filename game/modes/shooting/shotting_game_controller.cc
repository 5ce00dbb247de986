/*
 * Lets the player hit notes with a dragged gun sight. LoadGameCor lets the base load, then makes
 * the gun and puts its sight at the tap line's height, while LoadNoteThemeCor swaps the theme's
 * tap line for the default one. In play, HandleTouch steps the drag first and then passes the
 * trigger on: HandleTriggerDown walks the note pools twice, with the strict test and then the
 * margin test, and HandleTriggerUp lets go of long notes. Within one such walk handled_ tells the
 * second pass which notes the first has dealt with.
 */
#include "game/modes/shooting/shotting_game_controller.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/catalogue/level_controller.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

constexpr float kPulseAlpha = 0.2f;
constexpr float kPulseSeconds = 1;

// Gives null for a dead reference, an object without a BoxBase, an opponent's note and a note not
// shown, so callers test one pointer.
BoxBase* NoteOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  BoxBase* note = o ? o->GetComponent<BoxBase>() : nullptr;
  return note && !note->isOpponent && note->isShowNote ? note : nullptr;
}

// Every note of the pool's in-use list that takes part in shooting (shown player notes), in list order.
template <class F>
void ForEachPlayerNote(const GameObjectPool* pool, F&& f) {
  if (!pool) return;
  for (const engine::Ref<engine::GameObject>& object : pool->InUseList())
    if (BoxBase* note = NoteOf(object)) f(note);
}

}  // namespace

void ShottingGameController::Describe(engine::TypeBuilder<ShottingGameController>& type) {
  type.Inherit<GameController>()
      .Field("gunContainerTrans", &ShottingGameController::gunContainerTrans)
      .Field("gunsConfig", &ShottingGameController::gunsConfig)
      .Field("tapAreaSprite", &ShottingGameController::tapAreaSprite)
      .Field("sightMarginFactor", &ShottingGameController::sightMarginFactor)
      .Field("gun", &ShottingGameController::gun);
}

void ShottingGameController::Start() {
  GameController::Start();
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(GameMode::FreePlayShottingGame);
}

void ShottingGameController::LoadTapAreaPositionConfig() {
  // Both heights are kept unscaled; the code that places the sight multiplies by sizeChangeRatio
  // itself.
  tapAreaPositionY = GameConfig::SHOTTING_GAME_LINE_POS_Y;
  tapArea2PositionY = GameConfig::PERFECT_LINE_POS_Y;
}

float ShottingGameController::CalculateTapAreaPositionY() {
  return GameConfig::SHOTTING_GAME_LINE_POS_Y;
}

void ShottingGameController::UpdateTapAreaPosition(float duration) {
  GameController::UpdateTapAreaPosition(duration);
  GunController* current = gun.Get();
  engine::Transform* sight = current ? current->gunSightTrans.Get() : nullptr;
  if (!sight) return;
  const engine::Ref<engine::Object> target(sight);
  // The new tween carries the sight as its target so that this Kill can find it: a second call
  // during a move replaces the move instead of leaving two tweens writing the same y.
  engine::Tweens::Kill(target);
  engine::Tweens::MoveY(sight, tapAreaPositionY * sizeChangeRatio, duration).SetTarget(target);
}

int ShottingGameController::GetDefaultCoinBonus(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_EASY;
    case DifficultMode::hard:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HARD;
    case DifficultMode::hell:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HELL;
    default:
      return GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME;
  }
}

// Asked anew at each use, through the static ins and not the gun field, so a gun that is hidden,
// for instance behind the start animations, gives no hits from that moment on.
GunController* ShottingGameController::ActiveGun() const {
  GunController* current = GunController::ins.Get();
  if (!current || !current->gunSightTrans.Get() || !current->GetGameObject()->ActiveInHierarchy())
    return nullptr;
  return current;
}

bool ShottingGameController::IsNoteUnderSight(const BoxBase* note) const {
  const GunController* current = ActiveGun();
  if (!current) return false;
  const engine::Vector3 s = current->gunSightTrans->Position();
  const engine::Vector3 n = note->boxPosition;
  // The window reaches half a box below the note's position and, above it, half a box or sizeY,
  // whichever is more. With a half box of 1, a note at y 2 with sizeY 5 takes a sight from y 1 to
  // 7, both ends included.
  const float half = GameConfig::DEFAULT_BOX_SIZE * 0.5f;
  return n.x - kLaneHalfWidth <= s.x && s.x <= n.x + kLaneHalfWidth && n.y - half <= s.y &&
         s.y <= n.y + std::max(half, note->sizeY);
}

float ShottingGameController::SightMargin() const {
  // With the factor at 0.3 the margin is 0.3 at the default speed and 0.6 at twice that; at four
  // times, 1.2 is cut to 1.
  return std::clamp(sightMarginFactor * boxSpeed / GameConfig::DEFAULT_BOX_SPEED, 0.0f, 1.0f);
}

bool ShottingGameController::IsNoteNearSight(const BoxBase* note) const {
  const GunController* current = ActiveGun();
  if (!current) return false;
  const engine::Vector3 s = current->gunSightTrans->Position();
  const engine::Vector3 n = note->boxPosition;
  // Sideways the margin is added to the half lane; vertically it takes the place of the strict
  // test's half box.
  const float m = SightMargin();
  return n.x - kLaneHalfWidth - m <= s.x && s.x <= n.x + kLaneHalfWidth + m && n.y - m <= s.y &&
         s.y <= n.y + std::max(m, note->sizeY);
}

void ShottingGameController::HandleTouch() {
  // The sight moves before the hit tests of the same frame, whichever of the two the frame runs first.
  if (GunController* current = ActiveGun()) current->StepDrag();
  // This branch returns on every path, so with touch support the mouse is not read. Only the first
  // touch in the list works the trigger.
  if (engine::Input::TouchSupported()) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) return;
    const engine::Touch& touch = touches.front();
    // A canceled touch counts as a release, so long notes are let go then too.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      HandleTriggerUp();
      return;
    }
    // A press's first hits are judged when the finger went down; a held trigger's at the frame.
    if (touch.phase == engine::TouchPhase::Began) SetInputTime(touch.time);
    HandleTriggerDown();
    // Cleared at once, so the press time does not carry over to hits judged in later frames.
    SetInputTime(std::nullopt);
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    // Same rule as for a finger: only the frame of the press is judged at the recorded press time.
    if (engine::Input::GetMouseButtonDown(0)) SetInputTime(engine::Input::State().LastPressTime());
    HandleTriggerDown();
    SetInputTime(std::nullopt);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    HandleTriggerUp();
  }
}

bool ShottingGameController::Handled(const BoxBase* note) const {
  return std::find(handled_.begin(), handled_.end(), note) != handled_.end();
}

void ShottingGameController::Shoot(BoxBase* note, bool loop) {
  TouchBoxAtLine(note, 0, {}, {});
  // The gun is looked up again after the hit, so if it is gone by then the hit still stands and
  // only the animation is missed.
  if (GunController* current = ActiveGun()) {
    if (loop)
      current->PlayShotEffLoop();
    else
      current->PlayShotEff();
  }
}

void ShottingGameController::HandleTriggerDown() {
  // Without a gun there is no sight to hit with.
  if (!ActiveGun()) return;
  handled_.clear();
  // longActive tells that a long note was hit or held this frame, loopStarted that the looping
  // shot has been asked for, which keeps pass 2 from asking again.
  bool longActive = false, loopStarted = false;
  const auto eachSpecial = [this](auto&& f) {
    for (const auto& [tag, pool] : specialBoxPoolHash) ForEachPlayerNote(pool.get(), f);
  };
  // Pass 1, under the sight: short and special notes are shot or, once touched and left behind, released.
  const auto strictShort = [this](BoxBase* note) {
    // A note acted on in either branch is recorded, so pass 2 cannot act on it a second time in
    // the same frame. The other two combinations stay open for pass 2.
    const bool under = IsNoteUnderSight(note);
    if (!note->isTouched && under) {
      Shoot(note, false);
      handled_.push_back(note);
    } else if (note->isTouched && !under) {
      ReleaseNote(note, 0);
      handled_.push_back(note);
    }
  };
  ForEachPlayerNote(boxSquarePool.get(), strictShort);
  eachSpecial(strictShort);
  ForEachPlayerNote(boxSquareLongPool.get(), [&](BoxBase* note) {
    // A held long note that has slipped out of the strict window is not released here. Pass 2
    // decides, so with a margin of 0.3 the sight may drift sideways to 0.3 beyond the half lane
    // before the hold ends.
    if (!IsNoteUnderSight(note)) return;
    if (note->isTouched) {
      HoldLongNote(note, 0, {});
    } else {
      Shoot(note, true);
      loopStarted = true;
    }
    handled_.push_back(note);
    longActive = true;
  });

  // Pass 2, near the sight, for what pass 1 left alone. Short notes shot here are not recorded: nothing
  // later in the frame looks at them again.
  ForEachPlayerNote(boxSquarePool.get(), [this](BoxBase* note) {
    // What remains here is either untouched and outside the strict window, or touched and still
    // under the sight.
    if (Handled(note)) return;
    const bool near = IsNoteNearSight(note);
    if (!note->isTouched && near)
      Shoot(note, false);
    else if (note->isTouched && !near)
      ReleaseNote(note, 0);
  });
  eachSpecial([this](BoxBase* note) {
    if (Handled(note)) return;
    const bool near = IsNoteNearSight(note);
    if (!note->isTouched && near) {
      Shoot(note, false);
      // Recorded so that a note met again in another tag's pool during this walk is left alone.
      handled_.push_back(note);
    } else if (note->isTouched && !near) {
      ReleaseNote(note, 0);
    }
  });
  ForEachPlayerNote(boxSquareLongPool.get(), [&](BoxBase* note) {
    if (Handled(note)) return;
    if (IsNoteNearSight(note)) {
      if (note->isTouched) {
        HoldLongNote(note, 0, {});
      } else {
        // Hit directly and not through Shoot, which would ask for the loop once per note: two long
        // notes reached here in one frame are both hit, but the loop starts once.
        TouchBoxAtLine(note, 0, {}, {});
        if (!loopStarted)
          if (GunController* current = ActiveGun()) current->PlayShotEffLoop();
        loopStarted = true;
      }
      longActive = true;
    } else if (note->isTouched && !note->IsTouchEnd()) {
      ReleaseNote(note, 0);
    }
  });
  if (!longActive && !loopStarted)
    if (GunController* current = ActiveGun()) current->StopShotEffLoop();
}

void ShottingGameController::HandleTriggerUp() {
  // Short and special notes need no release here; only a hold depends on the trigger staying down.
  ForEachPlayerNote(boxSquareLongPool.get(), [this](BoxBase* note) {
    if (note->isTouched && !note->IsTouchEnd()) ReleaseNote(note, 0);
  });
  // Taken from ins and not ActiveGun, so a gun hidden while its loop plays is stopped as well.
  if (GunController* current = GunController::ins.Get()) current->StopShotEffLoop();
}

GunController* ShottingGameController::FindGunTemplate() const {
  const std::string& current = PlayerDataStore::CurrentGunId();
  if (GunController* found = GunsConfig::LoadTemplate(current)) return found;
  engine::Log::Error("Shooting: no gun \"" + current + "\"; the default gun is used");
  if (GunController* fallback = GunsConfig::LoadTemplate(GameConfig::DEFAULT_GUN_ID)) return fallback;
  const GunsConfig* config = gunsConfig.Get();
  if (config)
    for (const engine::Ref<GunController>& listed : config->listGuns)
      if (listed.Get()) return listed.Get();
  engine::Log::Error("Shooting: no gun to play with; notes cannot be shot");
  return nullptr;
}

engine::Routine ShottingGameController::LoadGameCor(Song song) {
  // The steps below read the camera, the map and sizeChangeRatio, so they come after the base's
  // load.
  co_yield GameController::LoadGameCor(song);
  GunController* gunTemplate = FindGunTemplate();
  if (!gunTemplate) co_return;
  engine::GameObject* copy = engine::Instantiate(gunTemplate->GetGameObject(), gunContainerTrans.Get());
  copy->GetTransform()->SetPosition({0, 0, 0});
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  // Active whatever state the template was saved in; the delayed call below then settles whether
  // it shows.
  copy->SetActive(true);
  gun = copy->GetComponent<GunController>();
  const engine::Camera* camera = mainCamera.Get();
  // A size of 5 lets the sight run from -2.5 to 2.5. Without a camera both limits are 0, the range
  // without width that YawForSightX allows for.
  const float size = camera ? camera->OrthographicSize() : 0;
  gun->SetGunPosXConfig(-0.5f * size, 0.5f * size);
  // The body stands under the tap line wherever the screen fitting puts the line.
  gun->gunHomePosition.y *= sizeChangeRatio;
  if (engine::Transform* sight = gun->gunSightTrans.Get()) {
    engine::Vector3 p = sight->Position();
    // The same height UpdateTapAreaPosition moves the sight to, so a later call starts from a
    // matching place; x and z are kept.
    p.y = tapAreaPositionY * sizeChangeRatio;
    sight->SetPosition(p);
  }
  if (GameUI* ui = gameUI.Get()) ui->AddPlayObject(copy);
  // A gun behind the stage's start animations stays hidden until they end (the HUD shows it then).
  const engine::Ref<ShottingGameController> self(this);
  const engine::Ref<engine::GameObject> made(copy);
  // Waits about one frame. The callback holds references and checks them, since the controller or
  // the gun may be destroyed in the meantime.
  StartCoroutine(DelayedCall::WaitThenInvoke(static_cast<float>(engine::Time::DeltaTime()), [self, made] {
    const ShottingGameController* controller = self.Get();
    engine::GameObject* object = made.Get();
    if (!controller || !object) return;
    const MapData* map = controller->mapData.Get();
    // No map counts as no start animations, so the gun shows.
    object->SetActive(!map || map->listStartAnimation.empty());
  }));
}

engine::Routine ShottingGameController::LoadNoteThemeCor() {
  // The base puts the note templates and their colours in place; the tap line is then always the game's
  // own, a plain marker with no lane animations and no see-through setting.
  co_yield GameController::LoadNoteThemeCor();
  MusicController* music = musicController.Get();
  if (engine::Transform* placed = tTapArea.Get()) {
    // Taken off the music controller's list before it is destroyed, so the list is not left with a
    // dead object.
    if (music) music->Remove(placed->GetGameObject());
    placed->GetGameObject()->SetActive(false);
    engine::Destroy(placed->GetGameObject());
  }
  tapAreaController.Reset();
  listTouchEffect.clear();
  // Overwritten as well, so whatever reads the map's tap area gets the default line.
  if (MapData* map = mapData.Get()) map->tapArea = gDefaultTapArea;
  tTapArea = nullptr;
  if (const engine::GameObject* line = gDefaultTapArea.Get()) {
    engine::Transform* tap =
        engine::Instantiate(line, {0, tapAreaPositionY, 0}, engine::Quaternion::Identity(), GetTransform())
            ->GetTransform();
    tTapArea = tap;
    // Before the game starts the line stays hidden; a theme loaded during play shows it at once.
    tap->GetGameObject()->SetActive(isGameStarted);
    if (music) music->Add(tap->GetGameObject());
    // Inactive objects are included, because the line may just have been hidden above.
    const std::vector<engine::SpriteRenderer*> sprites =
        tap->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    tapAreaSprite = sprites.empty() ? nullptr : sprites.front();
  }
  UseTapAreaAsPerfectArea();
  if (engine::SpriteRenderer* sprite = tapAreaSprite.Get()) {
    const engine::Ref<engine::SpriteRenderer> pulsing(sprite);
    // Both callbacks check the reference each time, as the endless pulse can outlast the sprite.
    const auto get = [pulsing] { return pulsing.Get() ? pulsing->GetColor() : engine::Color(); };
    const auto set = [pulsing](engine::Color c) {
      if (engine::SpriteRenderer* s = pulsing.Get()) s->SetColor(c);
    };
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::Tweens::ToAlpha(get, set, kPulseAlpha, kPulseSeconds));
    pulse.Append(engine::Tweens::ToAlpha(get, set, 1, kPulseSeconds));
    // Alpha falls to 0.2 in one second and climbs back to 1 in the next, a two-second cycle
    // repeated without end.
    pulse.SetLoops(-1).SetTarget(engine::Ref<engine::Object>(sprite));
  }
  co_yield engine::Wait::NextFrame();
}

engine::Routine ShottingGameController::ReturnToMenuCor() {
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  // ChallengePlay takes a filled eventId as an entered event and returns to the event screen, so
  // it is emptied before leaving for mode select.
  if (LevelController* level = LevelController::ins.Get()) level->eventId.clear();
  LeaveThroughInterstitial(SceneNames::SCENE_MODE_SELECT());
}

}  // namespace tapline
