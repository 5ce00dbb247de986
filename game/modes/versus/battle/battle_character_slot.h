#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class LoopCharacter;
class MusicBattleCharacter;

// One place on the battle field, on the player's side or the enemy's. It holds at most one loop character,
// shows its fighter's health on a slider and the damage it takes as a rising text, spawns its attack effect
// on a target and plays its loop clip on the slot's own track. The controller numbers the slots and says
// what enters, attacks and leaves; the battle clock gives each slot its track.
class BattleCharacterSlot : public engine::Component {
 public:
  int slotIndex = 0;
  engine::Ref<LoopCharacter> character;
  engine::Ref<engine::AudioSource> audioSource;
  int offsetLayer = 0;
  // The character's foot point from the slot, scaled by the slot's world y scale on all three axes.
  engine::Vector3 offsetPosition{0, 0, 0};
  engine::EventList<> onAttackEvent;
  engine::EventList<> onDieEvent;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::UiText> damageReceivedText;
  // How far the damage text rises, in its parent's units.
  float damageRise = 2;
  bool isMyPlayer = false;
  engine::Ref<engine::GameObject> attackEffect;

  static constexpr float kEntranceDistance = 3;
  static constexpr float kEntranceSeconds = 0.5f;
  static constexpr float kEffectSeconds = 1;

  static void Describe(engine::TypeBuilder<BattleCharacterSlot>& type);

  // Puts a copy of the template in (or the template itself when it lives in the scene), mirrored when the
  // side differs from the character's facing, with a full slider and an entrance from the side's edge.
  void SetCharacter(LoopCharacter* source);
  // Hides or destroys the character as its `dontDestroy` says, hides the slider and stops the track; an
  // empty slot changes nothing.
  void DestroyCharacter();
  // Plays the character's clip of `loopIndex` from its start on the mixer sample at `startDsp`, at the
  // pitch that fits its clips to `loopLength`.
  void PlayMusic(int loopIndex, float loopLength, double startDsp = 0);
  void PlayAttackEffect(engine::Transform* target);
  void PlayDamageReceived(int damage);
  void OnClickSlot() {}
  void HideDamageText();

  // The fighter standing here; null for an empty slot.
  MusicBattleCharacter* Fighter() const;
  // Whether a living fighter stands here; a dead one's slot counts as free.
  bool HasLivingFighter() const;
};

}  // namespace tapline
