#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/material.h"
#include "engine/ui/slider.h"

namespace tapline {

class LoopCharacter;
class LoopCharacterIcon;

// One place on the loop stage. It shows its default character until the player puts one in from the icon
// list, plays that character's clip on its own track at every loop boundary, mutes and solos, and reads
// touches on itself: a tap selects it or toggles its mute, a held press solos it, a swipe down takes the
// character out. A bar under a new character counts down the wait for the next boundary.
//
// The slot shows its default character when it holds none or one whose object name equals the default's,
// ignoring case: added characters are copies named after their templates.
class LoopCharacterSlot : public engine::Component {
 public:
  engine::Ref<LoopCharacter> defaultCharacter;
  // Left-to-right number for the combination triggers; -1 until the scene numbers the slots.
  int index = -1;
  engine::Ref<LoopCharacter> character;
  // The icon whose character the slot holds; none while it shows its default.
  engine::Ref<LoopCharacterIcon> icon;
  engine::Ref<engine::GameObject> gSelected;
  engine::Ref<engine::AudioSource> audioSource;
  bool isMute = false;
  bool isSolo = false;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Vector3 offsetPosition{0, -1.75f, 0};
  int offsetLayer = 0;
  bool isCustomCharacterColor = false;
  engine::Color customCharacterColor = engine::Color::White();
  engine::Ref<engine::Material> customCharacterDefaultMaterial;
  engine::Ref<engine::Material> customCharacterMaterial;
  float longTouchDuration = 0.5f;
  // Screen pixels of travel that make a press a swipe.
  float swipeThreshold = 50;
  engine::Ref<engine::Slider> timeBarSlider;

  static constexpr const char* kTimeBarResource = "Prefabs/Wumbix/TimeBarCanvas";

  static void Describe(engine::TypeBuilder<LoopCharacterSlot>& type);

  void Start() override;
  void Update() override;

  void SetCharacter(LoopCharacter* newCharacter);
  void RemoveCharacter();
  void SetDefaultCharacter(LoopCharacter* value);
  // Takes the default's partner of the other stage state when the default does not belong to `horror`.
  void SetDefaultCharacter(bool horror);
  void ChangeDefaultCharacter(LoopCharacter* value);
  engine::Routine InitRoutine();
  bool IsDefaultCharacter() const;
  bool IsSelected() const;

  // Puts clip loopIndex mod count on the track and plays it from 0 on the mixer sample at `startDsp`, at
  // the pitch that fits the clips' loop length to `loopLength`.
  void PlayMusic(int loopIndex, float loopLength, double startDsp);
  void SetMute(bool muted);
  void ToggleMute();
  void ToggleSolo();
  void SetSolo(bool solo) { isSolo = solo; }
  void SaveCurrentState();
  void RestoreLastState();
  // Only the drawing changes: a dimmed character keeps playing.
  void SetHighlight(bool highlighted);

  void Select();
  void UnSelect();
  void OnClick();
  void PlayAnimationSelect();

  void SetCustomCharacterDefaultMaterial(engine::Material* material);
  void SetCustomCharacterMaterial(engine::Material* material);

  bool IsPressed() const { return isPressed_; }
  bool IsLongPressed() const { return isLongPressed_; }

 private:
  bool IsOnSlot(engine::Vector2 screen) const;
  void Release(engine::Vector2 at);
  void OnSwipe(engine::Vector2 start, engine::Vector2 end);
  void OnLongTouch();
  void ShowTimeBar();
  void ApplyCustomCharacterColor();
  void RecordAction(int actionType) const;

  bool savedMute_ = false;
  bool savedSolo_ = false;
  engine::Vector2 touchStartPosition_;
  engine::Vector2 touchEndPosition_;
  float touchStartTime_ = 0;
  bool isLongPressed_ = false;
  bool isPressed_ = false;
};

}  // namespace tapline
