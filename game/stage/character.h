#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/sprite_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/text_asset.h"
#include "game/audio/sound_font_data.h"
#include "game/audio/sound_font_voice.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/stage/character_type.h"
#include "game/stage/vantor_color.h"
#include "game/ui/animation/i_beat_tick_listener.h"

namespace tapline {

class BoxBaseData;

// A singing figure on the stage. It drives its animator by named triggers: "Sing" + note index,
// "SingLongStart"/"SingLongEnd" + index (the start refired while a long note is held), "MissNote" + index
// with the miss material, and "Idle" / "danceLeft" / "danceRight" + `idleSuffix` on the beat. A swapped
// character exchanges indexes 0 and 3, 4 and 7. Every parameter is optional: what the controller lacks is
// skipped. Subclasses replace single steps; the base always calls the virtual forms.
class Character : public engine::Component, public IBeatTickListener, public ISoundFontVoice {
 public:
  static constexpr std::string_view kMissMaterialPath = "Effect/MissMaterial";
  // The animator states a character rests in.
  static constexpr std::array<std::string_view, 5> kIdleStates = {"idle", "Idle", "idle_stop", "idle_stop 1",
                                                                  "idle_stop 0"};

  engine::Ref<engine::Animator> animator;
  // Its length fits the idle to the tempo; unset while it has no name.
  engine::SpriteClip idleClip;
  // The hold clip of long-note index 0 to 7.
  std::vector<engine::SpriteClip> singLongClip;
  float idleSpeedScale = 1;
  int danceEveryNumBeats = 2;
  engine::Ref<engine::Sprite> icon;
  engine::Ref<engine::Sprite> iconDie;
  engine::Ref<engine::Sprite> iconFull;
  std::vector<engine::Ref<engine::Sprite>> iconAnimated;
  std::vector<engine::Ref<engine::Sprite>> iconDieAnimated;
  std::vector<engine::Ref<engine::Sprite>> iconFullAnimated;
  // The figure the game-over panel shows for this character; none shows its losing icon there.
  engine::Ref<engine::Sprite> gameOverSprite;
  // World units from the sprite centre to the left and right camera points.
  float offsetShowCam = 1;
  engine::Ref<engine::Transform> footTranform;
  engine::Ref<engine::Transform> focusCameraTranform;
  // Drawn for the player's side.
  bool isDorvinPrefab = false;
  float characterSelectionScale = 1;
  engine::Ref<VantorColor> color;
  engine::Color colorChangeWhenMiss{85.0f / 255, 40.0f / 255, 193.0f / 255, 1};
  // Stands on the side it was not drawn for: its outer poses are exchanged.
  bool isSwapCharacter = false;
  std::string tag;
  std::vector<std::string> tags;
  bool isCustomHealthBarColor = false;
  engine::Color healthBarColor = engine::Color::Clear();
  // The voice: every sample in one clip, and the description of its regions.
  engine::Ref<engine::AudioClip> SoundFontClip;
  engine::Ref<engine::TextAsset> SoundFontTextAsset;
  int soundFontSampleRate = 48000;
  // The voice built by InitSoundFont; none without voice data or when its regions do not read.
  std::shared_ptr<tapline::SoundFontData> SoundFontData;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Set by the loaders.
  std::shared_ptr<const CharacterResourceHandle> characterResource;
  // Length of a sing pose in units of 0.33 step.
  float singDuration = 4;
  // Which dance pose comes next.
  bool danced = false;
  std::string idleSuffix;
  bool danceIdle = false;
  // The last trigger fired or state played.
  std::string curAnim;
  std::string animComboName = "Hey";
  bool hasShadow = true;
  engine::Ref<engine::Material> materialMiss;

  Character() = default;
  Character(const Character& other) = default;

  static void Describe(engine::TypeBuilder<Character>& type);

  // --- Overridable, in slot order ---------------------------------------------------------------------
  void Awake() override;
  void Start() override {}
  virtual bool HasParameter(const std::string& name) const;
  virtual engine::Vector3 GetLeftPosition() const;
  virtual bool HasAnimation(const std::string& name) const;
  virtual void SetColor(const VantorColor* value);
  virtual engine::Transform* GetFocusTransform() const { return focusCameraTranform.Get(); }
  virtual void Sing(int index);
  virtual void SetPosition(engine::Vector3 point);
  virtual void PlayAnimationByName(const std::string& name);
  virtual void SetColor(engine::Color value);
  virtual void MissNote(int index);
  virtual engine::Vector3 GetRightPosition() const;
  virtual void SingLongEnd(int index);
  // Waits one frame; loaders step it to its end after creating the character.
  virtual engine::Routine LoadCharacterResource();
  virtual void SetPosition(const Character& other);
  void Tick(int bpm, float sinceBeat) override;
  virtual float GetAlpha() const;
  virtual engine::Vector3 GetFocusScale() const;
  virtual void SetTrigger(const std::string& name);
  // A trigger set by a beat heard `sinceBeat` seconds ago: the animation starts that far run.
  virtual void SetBeatTrigger(const std::string& name, float sinceBeat);
  void Update() override;
  virtual void SetSortingOrder(int order);
  virtual engine::Vector3 GetFootPosition() const;
  // The idle or dance of a beat heard `sinceBeat` seconds ago.
  virtual void Idle(int bpm, float sinceBeat);
  virtual engine::Vector3 GetBottomPosition() const;
  virtual void SetMaterial(engine::Material* material);
  virtual engine::Vector3 GetCenterPosition() const;
  virtual void SingLongStart(int index);
  virtual void SetAlpha(float alpha);
  virtual int GetSortingOrder() const;
  // Whether the pose shown now is the state `name`: the animator's current state on layer 0.
  virtual bool ShowsState(std::string_view name) const;

  void OnDisable() override;

  // --- Others -----------------------------------------------------------------------------------------
  bool HasTag(const std::string& value) const;
  void LoadSpriteRenderer();
  // Fills the icon frame lists from the single icons where they are empty.
  void PrepareCharacterIcon();
  engine::Sprite* GetSprite();
  void ResetSpritePosition();
  void PlayAnimation(const engine::SpriteClip& clip);
  void RandomAction();
  void ResetScale(bool mirrored);
  void SetFootTransform(engine::Transform* anchor);
  void SetFocusTransform(engine::Transform* anchor) { focusCameraTranform = anchor; }
  engine::Vector3 GetTopPosition() const;
  void SetSwapDirection(CharacterSide side);
  void ChangeAnimator(engine::AnimatorController* controller);
  void SetMissMaterial(engine::Material* material) { materialMiss = material; }
  // After a field copy from `source`: shares the miss material and colour `source` made for itself, so
  // they outlive its object.
  void ShareOwnedLook(const Character& source);
  // Reaches the miss material at the next creation step.
  void ChangeColorWhenMiss(engine::Color value) { colorChangeWhenMiss = value; }
  static bool CompareMaterial(const engine::Material* a, const engine::Material* b);

  // The voice plays through the piano player; without voice data it is silent.
  bool HasVoiceData() const { return SoundFontClip.Get() && SoundFontTextAsset.Get(); }
  bool IsVoiceEnabled() const override;
  const tapline::SoundFontData* VoiceRegions() const override { return SoundFontData.get(); }
  engine::AudioClip* VoiceClip() const override { return SoundFontClip.Get(); }
  void InitSoundFont(std::optional<int> chartAverageDvMidi, bool force);
  // The note on this character's voice, heard at `heardAt` (real seconds on the frame clock) when given.
  void Sing(const BoxBaseData& note, std::optional<double> heardAt = std::nullopt);
  // Seconds a sing pose counts for: the refire period of a held long note.
  float SingTime() const;

  // Chart names of characters: "sk"/"selka" 2, "tesk"/"opponent" 1, digits their value, else 0; case and
  // surrounding blanks ignored.
  static int GetCharacterType(std::string_view name);
  static std::string GetCharacterName(std::string_view name);

  bool IsPlayingNamedAnimation() const { return isPlayingNamedAnimation_; }
  bool IsHoldingLongNote() const { return isHoldingLongNote_; }
  int BeatsPerIdle() const { return beatsPerIdle_; }
  float IdleSpeed() const { return idleSpeed_; }
  engine::Material* NormalMaterial() const { return materialNormal_.Get(); }
  const std::vector<engine::Ref<engine::SpriteRenderer>>& SpriteRenderers() const { return spriteRenderers_; }

 protected:
  virtual int GetSwapIndex(int index) const;
  virtual void UpdateIdleSpeed(float bpm);
  void ResetSingTriggers();
  void ResetLongNoteTriggers();
  // Fires `prefix` + the mirrored index as Sing does: falls back to index & 3 above 3 and puts the normal
  // material back (`restoreMaterial`) whether or not a trigger fired.
  void FireSingFamily(const std::string& prefix, int index, bool restoreMaterial);

  float lastIdleBpm_ = 0;
  bool isPlayingNamedAnimation_ = false;

 private:
  float StepLength() const;
  void EndNamedAnimation() { isPlayingNamedAnimation_ = false; }
  void ResetTriggerIfPresent(const std::string& name);

  int beatsPerIdle_ = 2;
  float focusScale_ = 1;
  bool forceVoice_ = false;
  float idleSpeed_ = 1;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers_;
  bool isHoldingLongNote_ = false;
  float holdTimer_ = 0;
  float storedSingTime_ = 0;
  int heldNoteIndex_ = 0;
  engine::Ref<engine::Material> materialNormal_;
  // The miss material made at creation, owned here (shared by copies of a woken character).
  std::shared_ptr<engine::Material> ownMissMaterial_;
  std::shared_ptr<VantorColor> ownColor_;
  engine::RoutineHandle unlock_;
};

}  // namespace tapline
