#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/maker/character_maker_data.h"
#include "game/modes/maker/character_part_data.h"

namespace tapline {

// A figure assembled from catalogue parts: one object per visual kind under that kind's anchor (or the
// static one) and a music part whose clips it plays itself, one every DEFAULT_TIME_LOOP seconds of frame
// time, dancing to them. In a mixing slot the slot plays the clips and the figure stays silent.
class CharacterMakerController : public LoopCharacter {
 public:
  float DEFAULT_TIME_LOOP = 4.8f;
  engine::Ref<engine::Transform> headTransform;
  engine::Ref<engine::Transform> bodyTransform;
  engine::Ref<engine::Transform> accessoryTransform;
  engine::Ref<engine::Transform> eyesTransform;
  engine::Ref<engine::Transform> mouthTransform;
  engine::Ref<engine::Transform> staticTransform;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> headPart;
  engine::Ref<engine::GameObject> bodyPart;
  engine::Ref<engine::GameObject> accessoryPart;
  engine::Ref<engine::GameObject> eyesPart;
  engine::Ref<engine::GameObject> mouthPart;
  float loopTimer = 0;
  bool isMusicPlaying = false;
  int loopIndex = 0;

  static void Describe(engine::TypeBuilder<CharacterMakerController>& type);

  // A music part becomes the figure's loop (started at once with `startMusic`); a visual part replaces
  // the figure's part of its kind. A visual part without a template is logged and leaves the figure as it is.
  void AddCharacterPart(CharacterPartData& part, bool startMusic);
  // The whole figure from a record, silent; parts the catalogues no longer have are logged and skipped.
  void MakeCharacter(const CharacterMakerData& record);
  // The whole figure from a record, its loop running.
  void MakeCharacterForPreview(const CharacterMakerData& record);
  void PlayMusic(int loop);
  void StartMusicLoop();
  void ResetMusic();
  void ResetCharacter();
  // Tints every part: white at half alpha when muted, opaque white when not.
  void SetMute(bool muted) override;
  // The loop step, in place of the singing character's per-frame work.
  void Update() override;

  // The avatars of a made character, owned by the figure: `plain` shows while it is out of a slot
  // (`iconDie`), `darkened` while it is in one (`icon`). Null ones leave that icon empty.
  void AdoptIcons(std::unique_ptr<engine::Sprite> plain, std::unique_ptr<engine::Sprite> darkened);

  // The part object of a visual kind, or null.
  engine::GameObject* PartOf(CharacterPartType type) const;

 private:
  void AddParts(const CharacterMakerData& record, bool startMusic);
  engine::Ref<engine::GameObject>* PartField(CharacterPartType type);
  engine::Transform* AnchorOf(CharacterPartType type) const;

  // Shared by copies, which show the same pictures.
  std::shared_ptr<engine::Sprite> plainIcon_;
  std::shared_ptr<engine::Sprite> darkenedIcon_;
};

}  // namespace tapline
