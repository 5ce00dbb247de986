// GameController: the camera focus on the singer or an object, the zooms of the stage camera, the stage,
// the main camera and the HUD, screen shakes and slow motion.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "engine/tween/tweens.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// The tap area zooms run under these ids instead of under their transforms, so AddCameraHudZoom55
// can end an earlier tap zoom with KillById.
constexpr const char* kTapArea1HudZoomId = "AddHudZoom_TapArea1";
constexpr const char* kTapArea2HudZoomId = "AddHudZoom_TapArea2";
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
// ScreenShake multiplies the strength by this for rotation only: a strength of 0.5 shakes by up to
// 45 degrees but moves or scales by 0.5.
constexpr float kShakeRotationDegrees = 90;

Character* FirstOf(const std::vector<Character*>& characters) {
  return characters.empty() ? nullptr : characters.front();
}

// "duration,strength": each part trimmed and read in the invariant culture; a missing or unreadable part
// is 0.
std::array<float, 2> ShakeValues(std::string_view text) {
  // "0.5, 0.2" gives {0.5, 0.2}; "0.5" alone gives {0.5, 0}, which ScreenShake skips because the
  // strength is 0. Anything after a second comma is ignored.
  std::array<float, 2> values{0, 0};
  for (size_t i = 0; i < values.size(); ++i) {
    const size_t comma = text.find(',');
    values[i] = engine::NumberParse::FloatOr(engine::Strings::Trim(text.substr(0, comma)), 0,
                                             engine::CultureInfo::Invariant());
    // Must come before the remove_prefix: npos + 1 wraps to 0, so nothing would be cut off and a
    // lone "0.5" would be read again as the strength.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

// A shake in a sequence of its own under `id`, whose completion (or completing kill) puts the target back.
void ShakeThenRestore(const engine::Tween& shake, const std::string& id, std::function<void()> restore) {
  // The restore hangs on completion, so whoever ends the shake early has to kill it with the
  // completing flag, or the target stays where the shake left it.
  engine::Tweens::NewSequence().Append(shake).SetId(id).OnComplete(std::move(restore));
}

// A uniform scale that jumps to `from` and eases back to `to`, under `id` or the transform.
void PunchScaleBack(engine::Transform* t, float from, float to, float duration, engine::Ease ease,
                    const engine::TweenId& id) {
  // The first step has no duration and only sets the starting scale; the second then eases from
  // there.
  engine::Sequence punch = engine::Tweens::NewSequence()
                               .Append(engine::Tweens::Scale(t, from, 0))
                               .Append(engine::Tweens::Scale(t, to, duration).SetEase(ease));
  // With no id the sequence is tied to the transform, so Kill(t) ends it; with an id, KillById
  // does.
  if (std::holds_alternative<std::monostate>(id))
    punch.SetTarget(t);
  else
    punch.SetId(id);
}

// The HUD container the HUD zooms scale; none while camera effects are off.
engine::Transform* HudForZoom(const GameController& game) {
  if (!SettingsStore::IsCameraEffectEnable()) return nullptr;
  const GameUI* ui = game.gameUI.Get();
  return ui ? ui->hudContainer.Get() : nullptr;
}

}  // namespace

// The stage moves, not the camera: shifting it by the opposite of the character's position brings
// the character to the origin. With the stage at x 2 and the framed point at x 5, the stage goes
// to -3 and the point, carried along, to 0. An object focus takes precedence and makes this return
// at once.
void GameController::FocusCharacter(Character* character) {
  if (isFocusingObject) return;
  timeSinceFocusChange = 0;
  engine::GameObject* stage = background.Get();
  if (!stage) return;
  engine::Transform* t = stage->GetTransform();
  // Ends the previous move first, so that two tweens don't pull the stage to different places.
  engine::Tweens::Kill(t);
  // Without a character, or while locked, the stage only glides back to x 0; focusedCharacter
  // keeps its last value.
  if (!character || isFocusLocked) {
    engine::Tweens::MoveX(t, 0, cameraSpeed);
    return;
  }
  focusedCharacter = character;
  engine::Vector3 point =
      FacesLeft(*character) ? character->GetLeftPosition() : character->GetRightPosition();
  // A y of 0 stands for "no vertical framing" and sends the stage to y 0 below. Only a focus
  // anchor can supply another height: with the stage at y -1 and the anchor at y 2, the stage goes
  // to -3.
  point.y = 0;
  if (const engine::Transform* anchor = character->GetFocusTransform()) {
    point.x = anchor->Position().x;
    point.y = anchor->Position().y;
  }
  const engine::Vector3 at = t->Position();
  engine::Tweens::Move(t, {at.x - point.x, point.y == 0 ? 0 : at.y - point.y, 0}, cameraSpeed);
}

bool GameController::FacesLeft(const Character& character) const {
  const MapData* map = mapData.Get();
  const Character* me = map ? map->myPlayer.Get() : nullptr;
  const Character* op = map ? map->opPlayer.Get() : nullptr;
  // Only the two main characters are compared, and both must exist. With the player's centre at x
  // 4 and the opponent's at x 1, the player faces left and the opponent doesn't; equal centres
  // count as facing right for both.
  const float centre = character.GetCenterPosition().x;
  // A character right of its counterpart faces left, so its left side is framed; everyone else's right.
  return (&character == me && op && centre > op->GetCenterPosition().x) ||
         (&character == op && me && centre > me->GetCenterPosition().x);
}

// Picks the character to frame from the note's side and tag. Selka sections are handled first and
// apart; other notes change the focus only if the side or character differs and enough time has
// passed.
void GameController::CheckFocusCharacterChange(BoxBase* note) {
  MapData* map = mapData.Get();
  if (!map || !note) return;
  const float now = engine::Time::TimeSinceLevelLoad();
  const BoxBaseData* record = note->boxBaseData;
  // This branch skips the comparison and the minimum time below, so each such note focuses again.
  // It still records the time, which holds back an ordinary change that follows closely.
  if (map->isUseSkSection && record && record->skSection && map->selkaPlayer) {
    FocusCharacter(FirstOf(map->GetSelkaPlayer(record->note_tag)));
    lastFocusChangeTime = now;
    isFocusOnOpponent = record->mustHitSection;
    return;
  }
  const Character* focused = focusedCharacter.Get();
  // Worked out anew from the focused character, since FocusCharacter can change it without
  // touching this flag.
  isFocusOnOpponent =
      focused && (focused == map->opPlayer.Get() ||
                  std::any_of(map->opPlayers.begin(), map->opPlayers.end(),
                              [focused](const engine::Ref<Character>& op) { return op.Get() == focused; }));
  const Character* tagged = FirstOf(map->GetPlayer(note->GetGameObject()->Tag()));
  // Characters are compared by tag, not by pointer. With nobody focused yet this is true and the
  // flag above is false, so a player's note changes nothing while an opponent's note goes on to
  // the time check.
  const bool sameCharacter = !focused || (tagged && focused->tag == tagged->tag);
  if (sameCharacter && isFocusOnOpponent == note->isOpponent) return;
  // A change that comes too early is dropped, not queued; a later note has to ask again. The bound
  // itself is still too early: were the minimum 1 and the last change at 10, a note at 11 would be
  // refused.
  if (now - lastFocusChangeTime <= GameConfig::MIN_TIME_CHANGE_FOCUS) return;
  FocusCharacter(
      FirstOf(note->isOpponent ? map->GetOpPlayer(note->noteTag) : map->GetMyPlayer(note->noteTag)));
  isFocusOnOpponent = note->isOpponent;
  lastFocusChangeTime = now;
}

// While the lock is set, FocusCharacter sends the stage to x 0 whichever character it is given.
void GameController::LockFocusCharacter() {
  isFocusLocked = true;
  FocusCharacter(nullptr);
}

// Moves nothing by itself; the next FocusCharacter call frames a character again.
void GameController::UnlockFocusCharacter() {
  isFocusLocked = false;
}

// Centres the stage on an object the way FocusCharacter does on a character, then starts following
// it on arrival. Setting isFocusingObject makes FocusCharacter calls return without effect.
void GameController::FocusObject(engine::GameObject* object) {
  engine::GameObject* stage = background.Get();
  if (!object || !stage) return;
  focusObject = object;
  isFocusingObject = true;
  engine::Transform* t = stage->GetTransform();
  engine::Tweens::Kill(t);
  const engine::Vector3 at = t->Position();
  const engine::Vector3 target = object->GetTransform()->Position();
  focusObjectElapsed = 0;
  // The tween can outlive the controller, so the callback holds a reference it can test instead of
  // a bare this.
  const engine::Ref<GameController> self(this);
  engine::Tweens::Move(t, {at.x - target.x, at.y - target.y, 0}, cameraSpeed).OnComplete([self] {
    GameController* controller = self.Get();
    if (!controller) return;
    const engine::GameObject* stageNow = controller->background.Get();
    const engine::GameObject* followed = controller->focusObject.Get();
    if (!stageNow || !followed) return;
    // Following begins only once the move is complete, and these two positions are its baseline:
    // the stage's in world space, the object's in its parent's space. If either object is gone by
    // then, following stays off.
    controller->isFocusObjectFollowed = true;
    controller->focusStagePosition = stageNow->GetTransform()->Position();
    controller->focusObjectStartPosition = followed->GetTransform()->LocalPosition();
  });
}

void GameController::SetTimeCameraFocusObject(float seconds) {
  focusObjectHoldTime = seconds;
}

// Despite the name this is a duration: a larger value makes the focus moves slower.
void GameController::SetCameraSpeed55(float seconds) {
  cameraSpeed = seconds;
}

void GameController::AddCameraSpeed55(float seconds) {
  cameraSpeed += seconds;
}

// A zoom kick: the size jumps, then returns to mapCameraSize over the duration. With mapCameraSize
// 5 and an amount of 0.2 it jumps to 4 and grows back to 5; a negative amount starts wider
// instead.
void GameController::AddCameraZoom(float amount, float hudAmount, float duration) {
  if (!SettingsStore::IsCameraEffectEnable()) return;
  engine::Camera* camera = mapCamera.Get();
  if (!camera) return;
  engine::Tweens::Kill(camera);
  const float size = mapCameraSize - mapCameraSize * amount;
  if (size <= 0) return;
  camera->SetOrthographicSize(size);
  // Runs from the size just set to the resting size. SetTarget is what lets the Kill above find
  // this tween on the next call.
  engine::Tweens::To([camera] { return camera->OrthographicSize(); },
                     [camera](float value) { camera->SetOrthographicSize(value); }, mapCameraSize, duration)
      .SetTarget(camera);
  if (hudAmount != 0) AddCameraHudZoom55(hudAmount, duration, engine::Ease::Linear);
}

void GameController::SetMapZoom(float zoom, float duration) {
  if (!SettingsStore::IsCameraEffectEnable()) return;
  MapData* map = mapData.Get();
  if (!map) return;
  engine::Transform* t = map->GetTransform();
  engine::Tweens::Kill(t);
  // The argument is an offset from normal, so 0 means a factor of 1.
  mapZoom = zoom + 1;
  const float base = baseMapScale * SettingsStore::GetMapZoomSetting(songID);
  // Factors from 0 up multiply the base, negative ones divide it by their magnitude: a zoom of 0.5
  // gives 1.5 times the base, a zoom of -3 gives a factor of -2 and so half the base.
  const float scale = mapZoom >= 0 ? mapZoom * base : -base / mapZoom;
  engine::Tweens::NewSequence().Append(engine::Tweens::Scale(t, scale, duration)).SetTarget(t);
}

// Unlike AddCameraZoom, this eases from the current size to a new one and stays there. A size of 0
// or less only stops the running zoom.
void GameController::SetMainCamZoom46(float size, float duration) {
  if (!SettingsStore::IsCameraEffectEnable()) return;
  engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  engine::Tweens::Kill(camera);
  if (size <= 0) return;
  engine::Tweens::To([camera] { return camera->OrthographicSize(); },
                     [camera](float value) { camera->SetOrthographicSize(value); }, size, duration)
      .SetTarget(camera);
}

void GameController::SetCameraHudZoom54(float scale, float duration, engine::Ease ease) {
  engine::Transform* hud = HudForZoom(*this);
  if (!hud || scale == 0) return;
  engine::Tweens::Kill(hud);
  // The resting scale that both Add methods start from and return to. A negative value is stored
  // too, and AddCameraHudZoom54 then starts no zoom until a positive one is set.
  hudZoom = scale;
  if (scale <= 0) return;
  engine::Tweens::Scale(hud, scale, duration).SetEase(ease).SetTarget(hud);
}

void GameController::AddCameraHudZoom55(float amount, float duration, engine::Ease ease) {
  engine::Transform* hud = HudForZoom(*this);
  const float scale = hudZoom + amount;
  if (!hud || scale <= 0) return;
  engine::Tweens::Kill(hud);
  PunchScaleBack(hud, scale, hudZoom, duration, ease, {});
  engine::Tweens::KillById(std::string(kTapArea1HudZoomId));
  if (engine::Transform* tap = tTapArea.Get())
    PunchScaleBack(tap, scale, hudZoom, duration, ease, std::string(kTapArea1HudZoomId));
  if (engine::Transform* tap2 = tTapArea2.Get()) {
    engine::Tweens::KillById(std::string(kTapArea2HudZoomId));
    PunchScaleBack(tap2, scale, hudZoom, duration, ease, std::string(kTapArea2HudZoomId));
  }
}

// Eases out to the larger scale and then back, where AddCameraHudZoom55 jumps. The way back is a
// second tween created when the first completes.
void GameController::AddCameraHudZoom54(float amount, float duration, float backTime, engine::Ease ease) {
  engine::Transform* hud = HudForZoom(*this);
  if (!hud) return;
  engine::Tweens::Kill(hud);
  if (hudZoom <= 0) return;
  const engine::Ref<GameController> self(this);
  const engine::Ref<engine::Transform> target(hud);
  engine::Tweens::Scale(hud, hudZoom + amount, duration)
      .SetEase(ease)
      .SetTarget(hud)
      .OnComplete([self, target, backTime] {
        const GameController* controller = self.Get();
        engine::Transform* live = target.Get();
        if (controller && live) engine::Tweens::Scale(live, controller->hudZoom, backTime).SetTarget(live);
      });
}

void GameController::ScreenShake(const std::string& stageValue, const std::string& cameraValue, bool position,
                                 bool rotation, bool scale) {
  const MapData* map = mapData.Get();
  const engine::Camera* camera = mainCamera.Get();
  const std::array<engine::Transform*, 2> targets{map ? map->GetTransform() : nullptr,
                                                  camera ? camera->GetTransform() : nullptr};
  const std::array<const std::string*, 2> values{&stageValue, &cameraValue};
  // Index 0 is the stage and 1 the main camera, each with its own text, so one can shake while the
  // other is skipped. The index is part of the id, which keeps their shakes apart.
  for (size_t i = 0; i < targets.size(); ++i) {
    engine::Transform* t = targets[i];
    const auto [duration, strength] = ShakeValues(*values[i]);
    // Written as a negation so that a NaN duration is refused as well.
    if (!t || !(duration > 0) || strength == 0) continue;
    const std::string id = "ScreenShake" + std::to_string(i);
    // The running shake of each kind snaps back first, so its restore step runs.
    if (position) engine::Tweens::KillById(id + "position", true);
    if (rotation) engine::Tweens::KillById(id + "rotation", true);
    if (scale) engine::Tweens::KillById(id + "scale", true);
    const engine::Ref<engine::Transform> target(t);
    // Read after the kills above: taken earlier, these could be mid-shake values, and the restore
    // would then leave the target displaced.
    const engine::Vector3 localPosition = t->LocalPosition();
    // The rotation is kept in world space, unlike position and scale, so it has to be put back
    // with SetRotation.
    const engine::Quaternion worldRotation = t->Rotation();
    const engine::Vector3 localScale = t->LocalScale();
    if (position)
      ShakeThenRestore(engine::Tweens::ShakePosition(t, duration, strength, kShakeVibrato, kShakeRandomness),
                       id + "position", [target, localPosition] {
                         if (engine::Transform* live = target.Get()) live->SetLocalPosition(localPosition);
                       });
    if (rotation)
      ShakeThenRestore(engine::Tweens::ShakeRotation(t, duration, strength * kShakeRotationDegrees,
                                                     kShakeVibrato, kShakeRandomness),
                       id + "rotation", [target, worldRotation] {
                         if (engine::Transform* live = target.Get()) live->SetRotation(worldRotation);
                       });
    if (scale)
      ShakeThenRestore(engine::Tweens::ShakeScale(t, duration, strength, kShakeVibrato, kShakeRandomness),
                       id + "scale", [target, localScale] {
                         if (engine::Transform* live = target.Get()) live->SetLocalScale(localScale);
                       });
  }
}

void GameController::ScreenShakePosition(const std::string& stageValue, const std::string& cameraValue) {
  ScreenShake(stageValue, cameraValue, true, false, false);
}

void GameController::ScreenShakeRotation(const std::string& stageValue, const std::string& cameraValue) {
  ScreenShake(stageValue, cameraValue, false, true, false);
}

void GameController::ScreenShakeScale(const std::string& stageValue, const std::string& cameraValue) {
  ScreenShake(stageValue, cameraValue, false, false, true);
}

void GameController::SetSlowMotionInTime(int seconds) {
  slowMotionTime = static_cast<float>(seconds);
  StartSlowMotion();
  const engine::Ref<GameController> self(this);
  // The wait may outlast the controller, hence the check before finishing.
  StartCoroutine(DelayedCall::WaitThenInvoke(static_cast<float>(seconds), [self] {
    if (GameController* controller = self.Get()) controller->FinishSlowMotion();
  }));
}

}  // namespace tapline
