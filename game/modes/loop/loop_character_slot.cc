/*
 * Runs one stage slot: which character stands in it, how its track sounds and what touches on it
 * do. SetCharacter is the common path for player characters and defaults alike; it places the
 * character, sets layer and material, unmutes the slot, tells the scene and starts the countdown
 * bar. Update follows the first touch and ends in a tap, a swipe or a long press, which call back
 * into the slot, its icon or the scene. `character` and `icon` are shared by these paths, and
 * IsDefaultCharacter decides between them by comparing object names. Mute and solo toggles are
 * also passed to the action recorder.
 */
#include "game/modes/loop/loop_character_slot.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/core/delayed_call.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_placement.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

namespace {

MusicLoopGameController* Scene() {
  return MusicLoopGameController::instance.Get();
}

bool SameNameIgnoringCase(const engine::GameObject* a, const engine::GameObject* b) {
  return engine::Strings::EqualsIgnoreCase(a->Name(), b->Name());
}

}  // namespace

// `boxCollider2D` and `timeBarSlider` are not registered here because the slot finds them itself,
// in Start and in ShowTimeBar.
void LoopCharacterSlot::Describe(engine::TypeBuilder<LoopCharacterSlot>& type) {
  type.Field("defaultCharacter", &LoopCharacterSlot::defaultCharacter)
      .Field("index", &LoopCharacterSlot::index)
      .Field("character", &LoopCharacterSlot::character)
      .Field("icon", &LoopCharacterSlot::icon)
      .Field("gSelected", &LoopCharacterSlot::gSelected)
      .Field("audioSource", &LoopCharacterSlot::audioSource)
      .Field("isMute", &LoopCharacterSlot::isMute)
      .Field("isSolo", &LoopCharacterSlot::isSolo)
      .Field("offsetPosition", &LoopCharacterSlot::offsetPosition)
      .Field("offsetLayer", &LoopCharacterSlot::offsetLayer)
      .Field("isCustomCharacterColor", &LoopCharacterSlot::isCustomCharacterColor)
      .Field("customCharacterColor", &LoopCharacterSlot::customCharacterColor)
      .Field("customCharacterDefaultMaterial", &LoopCharacterSlot::customCharacterDefaultMaterial)
      .Field("customCharacterMaterial", &LoopCharacterSlot::customCharacterMaterial)
      .Field("longTouchDuration", &LoopCharacterSlot::longTouchDuration)
      .Field("swipeThreshold", &LoopCharacterSlot::swipeThreshold)
      .Operation("OnClick", &LoopCharacterSlot::OnClick)
      .Operation("RemoveCharacter", &LoopCharacterSlot::RemoveCharacter);
}

void LoopCharacterSlot::Start() {
  boxCollider2D = GetGameObject()->GetComponent<engine::BoxCollider2D>();
  if (OnTapSprite* tap = GetGameObject()->GetComponent<OnTapSprite>()) engine::Destroy(tap);
}

// An empty slot counts as showing its default, so a false result also guarantees that `character`
// is set. A held character with no default to compare with counts as the player's.
bool LoopCharacterSlot::IsDefaultCharacter() const {
  const LoopCharacter* held = character.Get();
  if (!held) return true;
  const LoopCharacter* fallback = defaultCharacter.Get();
  return fallback && SameNameIgnoringCase(held->GetGameObject(), fallback->GetGameObject());
}

bool LoopCharacterSlot::IsSelected() const {
  const engine::GameObject* marker = gSelected.Get();
  return marker && marker->ActiveSelf();
}

// A null character changes nothing, so the slot keeps what it holds. `icon` is not set here, and
// the countdown bar starts only if it was set before the call.
void LoopCharacterSlot::SetCharacter(LoopCharacter* newCharacter) {
  if (!newCharacter) return;
  const engine::Vector3 scale = GetTransform()->LossyScale();
  LoopCharacter* placed = PlaceLoopCharacter(
      newCharacter, GetTransform(), newCharacter->customScale,
      GetTransform()->Position() +
          engine::Vector3(offsetPosition.x, offsetPosition.y * scale.y, offsetPosition.z),
      [this, newCharacter] {
        // Placing the character the slot already holds must not release it first, or it would be
        // hidden or destroyed just before being reused.
        if (LoopCharacter* previous = character.Get(); previous && previous != newCharacter)
          ReleaseLoopCharacter(previous, offsetLayer);
      });
  character = placed;
  engine::GameObject* object = placed->GetGameObject();

  MusicLoopGameController* scene = Scene();
  engine::Material* material = nullptr;
  // Asked after `character` has been replaced, so the answer is about the newcomer and not the one
  // that left.
  const bool isDefault = IsDefaultCharacter();
  if (isDefault) {
    material = customCharacterDefaultMaterial.Get();
  } else {
    placed->SetSortingOrder(placed->GetSortingOrder() + offsetLayer +
                            (scene ? scene->GetNumCharacterOnSlot() : 0));
    // The colour is applied after a wait as long as the last frame. ApplyCustomCharacterColor
    // looks up `character` when it fires, so it colours whoever stands in the slot by then.
    if (isCustomCharacterColor)
      StartCoroutine(
          DelayedCall::WaitThenInvoke(engine::Time::DeltaTime(), [this] { ApplyCustomCharacterColor(); }));
    material = customCharacterMaterial.Get();
  }
  if (material) placed->SetMaterial(material);
  if (scene) scene->UpdateLoopCharacterLayer();

  engine::Transform* moved = object->GetTransform();
  // The character rises half a unit in its parent's space, overshoots a little because of OutBack,
  // and stays up there. A foot placed at 0.25 under a slot of scale 1 comes to rest at 0.75.
  engine::Tweens::LocalMoveY(moved, moved->LocalPosition().y + 0.5f, 0.5f).SetEase(engine::Ease::OutBack);
  SetMute(false);
  if (!isDefault && scene) scene->OnAddCharacter(placed, this);
  if (icon.Get()) ShowTimeBar();
}

void LoopCharacterSlot::ApplyCustomCharacterColor() {
  if (LoopCharacter* held = character.Get()) held->SetColor(customCharacterColor);
}

// The bar is built on first use and kept as a child of the slot. Later calls restart its
// countdown.
void LoopCharacterSlot::ShowTimeBar() {
  MusicLoopGameController* scene = Scene();
  if (!scene) return;
  if (!timeBarSlider.Get()) {
    const engine::GameObject* prefab = engine::Templates::Load(kTimeBarResource);
    if (!prefab) return;
    engine::GameObject* bar = engine::Instantiate(prefab, GetTransform(), false);
    if (auto* canvas = bar->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(scene->mapCamera.Get());
    bar->GetTransform()->SetLocalScale({0.05f, 0.05f, 0.05f});
    const engine::Camera* main = scene->mainCamera.Get();
    const engine::Camera* map = scene->mapCamera.Get();
    const float zoom = main && map ? main->OrthographicSize() / map->OrthographicSize() : 1.0f;
    // The foot position is scaled by the ratio of the two cameras' view sizes. With sizes 5 and
    // 2.5 the factor is 2, so a foot at (1, -1.75) puts the bar at (2, -3.5).
    if (character.Get()) bar->GetTransform()->SetPosition(character->GetFootPosition() * zoom);
    engine::Transform* first =
        bar->GetTransform()->ChildCount() > 0 ? bar->GetTransform()->GetChild(0) : nullptr;
    timeBarSlider = first ? first->GetGameObject()->GetComponent<engine::Slider>() : nullptr;
  }
  engine::Slider* slider = timeBarSlider.Get();
  const LoopMusicController* clock = scene->loopMusicController.Get();
  if (!slider || !clock) return;
  // A countdown still running from an earlier character would write to the same slider and hide it
  // when it ended, so it is stopped before the new one starts.
  engine::Tweens::Kill(engine::Ref<engine::Object>(slider));
  slider->GetGameObject()->SetActive(!IsDefaultCharacter());
  const float remaining = clock->GetLoopTimeRemaining();
  // The bar starts at the share of the loop still to come. With a loop of 8 s and 6 s left it
  // starts at 0.75 and reaches 0 after 6 s, at the boundary.
  slider->SetValue(remaining / clock->TIME_LOOP);
  // The tween can outlive the bar, so its callbacks hold a reference and test it on each use.
  engine::Ref<engine::Slider> bar(slider);
  engine::Tweens::To([bar] { return bar.Get() ? bar->Value() : 0.0f; },
                     [bar](float value) {
                       if (bar.Get()) bar->SetValue(value);
                     },
                     0.0f, remaining)
      .SetTarget(engine::Ref<engine::Object>(slider))
      .OnComplete([bar] {
        if (bar.Get()) bar->GetGameObject()->SetActive(false);
      });
}

// `icon` is cleared only after SetCharacter, which needs it to reach ShowTimeBar; there the
// default character switches the bar off.
void LoopCharacterSlot::RemoveCharacter() {
  SetCharacter(defaultCharacter.Get());
  icon = nullptr;
  if (MusicLoopGameController* scene = Scene()) scene->OnRemoveCharacter(character.Get(), this);
}

void LoopCharacterSlot::SetDefaultCharacter(LoopCharacter* value) {
  defaultCharacter = value;
  SetCharacter(value);
}

void LoopCharacterSlot::SetDefaultCharacter(bool horror) {
  LoopCharacter* current = defaultCharacter.Get();
  // Nothing happens when the default already matches the wanted state or has no partner to swap
  // with.
  if (!current || current->isGlitch == horror || !current->swapCharacter.Get()) return;
  LoopCharacter* partner = current->swapCharacter.Get();
  if (IsDefaultCharacter()) SetCharacter(partner);
  defaultCharacter = partner;
}

void LoopCharacterSlot::ChangeDefaultCharacter(LoopCharacter* value) {
  // Read before the default changes. Afterwards the held character would be compared with the new
  // default's name and look like one the player added.
  const bool showedDefault = IsDefaultCharacter();
  defaultCharacter = value;
  if (showedDefault) SetCharacter(value);
}

// The default is shown at once. A caller that waits for the routine goes on 0.1 s later.
engine::Routine LoopCharacterSlot::InitRoutine() {
  SetDefaultCharacter(defaultCharacter.Get());
  co_yield engine::Wait::Seconds(0.1f);
}

void LoopCharacterSlot::PlayMusic(int loopIndex, float loopLength, double startDsp) {
  if (LoopCharacter* held = character.Get())
    held->PlayLoopMusic(audioSource.Get(), loopIndex, loopLength, startDsp);
}

void LoopCharacterSlot::SetMute(bool muted) {
  engine::AudioSource* source = audioSource.Get();
  // Without an audio source nothing changes, not even `isMute` or the character's look.
  if (!source) return;
  isMute = muted;
  // Muting only lowers the volume. The track runs on, so an unmuted character is still in step
  // with the loop.
  source->SetVolume(muted ? 0.0f : 1.0f);
  if (LoopCharacter* held = character.Get()) held->SetMute(muted);
}

void LoopCharacterSlot::RecordAction(int actionType) const {
  MusicLoopGameController* scene = Scene();
  // With a scene present Instance() can create the recorder when there is none yet, so its result
  // is used directly. The recorder drops the action unless it is tracking.
  if (!scene) return;
  LoopGameActionTrackingController::Instance()->AddActionTrackingData(
      static_cast<LoopGameActionType>(actionType), scene->IndexOfSlot(this), scene->IndexOfIcon(icon.Get()));
}

void LoopCharacterSlot::ToggleMute() {
  if (!character.Get()) return;
  SetMute(!isMute);
  RecordAction(static_cast<int>(LoopGameActionType::ToggleMute));
}

// Flips and records the flag only; no volume is changed here.
void LoopCharacterSlot::ToggleSolo() {
  isSolo = !isSolo;
  RecordAction(static_cast<int>(LoopGameActionType::ToggleSolo));
}

void LoopCharacterSlot::SaveCurrentState() {
  savedMute_ = isMute;
  savedSolo_ = isSolo;
}

void LoopCharacterSlot::RestoreLastState() {
  // Goes through SetMute and not ToggleMute, so volume and drawing are applied again but no player
  // action is recorded.
  SetMute(savedMute_);
  isSolo = savedSolo_;
}

void LoopCharacterSlot::SetHighlight(bool highlighted) {
  // This calls the character's SetMute, not the slot's, so `isMute` and the track's volume stay as
  // they are.
  if (LoopCharacter* held = character.Get()) held->SetMute(!highlighted);
}

void LoopCharacterSlot::Select() {
  if (engine::GameObject* marker = gSelected.Get()) marker->SetActive(true);
  if (IsDefaultCharacter() && character.Get()) character->PlayAnimationByName("select");
  if (MusicLoopGameController* scene = Scene()) scene->selectedSlot = this;
}

void LoopCharacterSlot::UnSelect() {
  if (engine::GameObject* marker = gSelected.Get()) marker->SetActive(false);
}

// A tap on a slot without an icon selects it. With an icon it marks the slot and toggles mute, so
// a second tap brings the sound back.
void LoopCharacterSlot::OnClick() {
  MusicLoopGameController* scene = Scene();
  if (!icon.Get()) {
    if (scene) scene->UnSelectAll();
    Select();
    return;
  }
  if (scene) {
    scene->UnSelectAll();
    scene->selectedSlot = this;
  }
  if (engine::GameObject* marker = gSelected.Get()) marker->SetActive(true);
  ToggleMute();
}

void LoopCharacterSlot::PlayAnimationSelect() {
  if (LoopCharacter* held = character.Get()) held->PlayAnimationByName("select");
}

void LoopCharacterSlot::SetCustomCharacterDefaultMaterial(engine::Material* material) {
  customCharacterDefaultMaterial = material;
  // A null material is stored but not applied, so the character on stage keeps the one it has.
  if (IsDefaultCharacter() && character.Get() && material) character->SetMaterial(material);
}

void LoopCharacterSlot::SetCustomCharacterMaterial(engine::Material* material) {
  customCharacterMaterial = material;
  // `character` needs no test of its own: IsDefaultCharacter is true for an empty slot.
  if (!IsDefaultCharacter() && material) character->SetMaterial(material);
}

bool LoopCharacterSlot::IsOnSlot(engine::Vector2 screen) const {
  const MusicLoopGameController* scene = Scene();
  const engine::Camera* camera =
      scene && scene->mapCamera.Get() ? scene->mapCamera.Get() : engine::Camera::Main();
  if (!camera) return false;
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
  // Several colliders may lie under the point, so the whole list is searched for this slot's own
  // object.
  for (const engine::PointHit2D& hit : engine::Physics2D::OverlapPointAll({world.x, world.y}))
    if (hit.collider && hit.collider->GetGameObject() == GetGameObject()) return true;
  return false;
}

void LoopCharacterSlot::Update() {
  const MusicLoopGameController* scene = Scene();
  if (!scene || !scene->IsPlaying() || scene->IsDraggingIcon()) return;
  if (LoopGameActionTrackingController::IsPreviewing()) return;
  if (engine::Input::TouchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (engine::EventSystem::Current().IsPointerOverUI(touch.fingerId)) {
    // A finger over the UI belongs to the UI. The press is forgotten without Release, so it ends
    // in neither a tap nor a swipe.
    isPressed_ = false;
    return;
  }
  const bool onSlot = IsOnSlot(touch.position);
  if (isPressed_ && !onSlot) {
    // Leaving the slot counts as lifting the finger at that point. A press from (100, 300) that
    // leaves at (100, 240) has moved 60 pixels and is a swipe; one that leaves after 30 is a tap.
    Release(touch.position);
    return;
  }
  if (!onSlot) return;
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      isPressed_ = true;
      touchStartPosition_ = touch.position;
      isLongPressed_ = false;
      touchStartTime_ = engine::Time::GameTime();
      break;
    case engine::TouchPhase::Moved:
      if (isPressed_ && !isLongPressed_) {
        touchEndPosition_ = touch.position;
        // A swipe acts while the finger is still down. Exactly 50 pixels is not enough here, but
        // Release treats that distance as a swipe.
        if ((touchEndPosition_ - touchStartPosition_).Magnitude() > swipeThreshold)
          OnSwipe(touchStartPosition_, touchEndPosition_);
      }
      break;
    case engine::TouchPhase::Stationary:
      if (isPressed_ && !isLongPressed_ && engine::Time::GameTime() - touchStartTime_ >= longTouchDuration) {
        // Set before the call so that a press is reported as long only once. It stays set until
        // the next touch begins and turns the release into the end of the solo.
        isLongPressed_ = true;
        OnLongTouch();
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (isPressed_) Release(touch.position);
      break;
  }
}

void LoopCharacterSlot::Release(engine::Vector2 at) {
  isPressed_ = false;
  touchEndPosition_ = at;
  if (isLongPressed_) {
    if (MusicLoopGameController* scene = Scene()) scene->SetCharacterSoloState(this, false);
  } else if ((at - touchStartPosition_).Magnitude() < swipeThreshold) {
    OnClick();
  } else {
    OnSwipe(touchStartPosition_, at);
  }
}

void LoopCharacterSlot::OnSwipe(engine::Vector2 start, engine::Vector2 end) {
  // Screen y grows upward: any downward part takes the character out.
  LoopCharacterIcon* held = icon.Get();
  // A level or upward swipe is ignored. From (100, 400) to (180, 399) the finger drops by one
  // pixel, and that is enough.
  if (!held || end.y >= start.y) return;
  // The removal goes through the icon's own click handler, not through RemoveCharacter directly.
  held->OnClick();
  if (MusicLoopGameController* scene = Scene()) scene->SelectSlot(this);
}

void LoopCharacterSlot::OnLongTouch() {
  if (!icon.Get()) return;
  if (MusicLoopGameController* scene = Scene()) scene->SetCharacterSoloState(this, true);
}

}  // namespace tapline
