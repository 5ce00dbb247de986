/*
 * Drives a stage character: note calls become animator triggers and a normal or miss material, and
 * beat ticks bring it back to idling. Three pieces of state decide what gets through: curAnim, the
 * last trigger or animation started, holds off idling after a sing; isHoldingLongNote_ makes
 * Update refire the held pose; isPlayingNamedAnimation_ locks out notes and idles until a timed
 * unlock. Awake collects the renderers and materials that the colour, material and sorting methods
 * work on. The rest covers foot-based placement, icons, sound-font voice and name parsing.
 */
#include "game/stage/character.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "game/audio/piano_sound_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/coroutine_function.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/stage/playing_game.h"

namespace tapline {

namespace {

// Long-note triggers carry the suffixes 0 to 7; the reset and the speed setup both walk this
// range.
constexpr int kLongNoteIndexes = 8;

// Null when the scene has no game, so callers need a fallback of their own.
BPMTick* RunningClock() {
  PlayingGame* game = PlayingGame::OfScene();
  return game ? game->SongClock() : nullptr;
}

bool GameIsRunning() {
  return PlayingGame::OfScene() != nullptr;
}

}  // namespace

void Character::Describe(engine::TypeBuilder<Character>& type) {
  type.Field("animator", &Character::animator)
      .Field("idleClip", &Character::idleClip)
      .Field("singLongClip", &Character::singLongClip)
      .Field("idleSpeedScale", &Character::idleSpeedScale)
      .Field("danceEveryNumBeats", &Character::danceEveryNumBeats)
      .Field("icon", &Character::icon)
      .Field("iconDie", &Character::iconDie)
      .Field("iconFull", &Character::iconFull)
      .Field("iconAnimated", &Character::iconAnimated)
      .Field("iconDieAnimated", &Character::iconDieAnimated)
      .Field("iconFullAnimated", &Character::iconFullAnimated)
      .Field("gameOverSprite", &Character::gameOverSprite)
      .Field("offsetShowCam", &Character::offsetShowCam)
      .Field("footTranform", &Character::footTranform)
      .Field("focusCameraTranform", &Character::focusCameraTranform)
      .Field("isDorvinPrefab", &Character::isDorvinPrefab)
      .Field("characterSelectionScale", &Character::characterSelectionScale)
      .Field("color", &Character::color)
      .Field("colorChangeWhenMiss", &Character::colorChangeWhenMiss)
      .Field("isSwapCharacter", &Character::isSwapCharacter)
      .Field("tag", &Character::tag)
      .Field("tags", &Character::tags)
      .Field("isCustomHealthBarColor", &Character::isCustomHealthBarColor)
      .Field("healthBarColor", &Character::healthBarColor)
      .Field("SoundFontClip", &Character::SoundFontClip)
      .Field("SoundFontTextAsset", &Character::SoundFontTextAsset)
      .Field("soundFontSampleRate", &Character::soundFontSampleRate)
      .Field("spriteRenderer", &Character::spriteRenderer)
      .Field("singDuration", &Character::singDuration)
      .Field("idleSuffix", &Character::idleSuffix)
      .Field("animComboName", &Character::animComboName)
      .Field("hasShadow", &Character::hasShadow)
      .Field("materialMiss", &Character::materialMiss);
}

// --- Creation -------------------------------------------------------------------------------------------

void Character::Awake() {
  // Only a starting value: for a character that dances, UpdateIdleSpeed replaces it on the first
  // idle.
  beatsPerIdle_ = danceEveryNumBeats;
  // Has to come first, since SetColor below walks the renderer list filled here.
  LoadSpriteRenderer();
  engine::SpriteRenderer* main = spriteRenderer.Get();
  // Without a renderer the rest is skipped, so danceIdle, the materials and the icon lists stay as
  // they were.
  if (!main) return;
  if (color.Get()) {
    SetColor(color.Get());
  } else {
    // `color` does not own what it points at, so ownColor_ keeps the default object alive. The
    // renderers are not recoloured here.
    auto white = std::make_shared<VantorColor>();
    color = white.get();
    ownColor_ = std::move(white);
  }
  materialNormal_ = main->SharedMaterial();
  if (!materialMiss.Get()) {
    // A private copy, so the miss colour written below does not reach the material loaded from
    // resources. A materialMiss that was already assigned is written to directly.
    engine::Material* shared = engine::Resources::Load<engine::Material>(kMissMaterialPath).Get();
    ownMissMaterial_ = std::make_shared<engine::Material>(shared ? *shared : engine::Material());
    ownMissMaterial_->SetName("MissMaterial");
    materialMiss = ownMissMaterial_.get();
  }
  engine::Material* miss = materialMiss.Get();
  for (std::string_view property : {engine::Material::kColor, engine::Material::kFlashColor})
    if (miss->HasProperty(property)) miss->SetColor(property, colorChangeWhenMiss);
  main->SetEnabled(GameConfig::IS_SHOW_CHARACTER > 0);
  // Dancing needs both clips; with just one of them the character uses the plain idle.
  danceIdle =
      animator.Get() && HasAnimation("danceLeft" + idleSuffix) && HasAnimation("danceRight" + idleSuffix);
  PrepareCharacterIcon();
}

// Lifts the lock of a named animation cut short, so the character takes notes again as soon as it
// is enabled.
void Character::OnDisable() {
  isPlayingNamedAnimation_ = false;
}

// --- Parameters -----------------------------------------------------------------------------------------

bool Character::HasParameter(const std::string& name) const {
  engine::Animator* a = animator.Get();
  return a && a->HasParameter(name);
}

bool Character::HasAnimation(const std::string& name) const {
  engine::Animator* a = animator.Get();
  return a && a->Controller() && a->HasAnimation(name);
}

// curAnim changes only when the animator has the trigger, so a missing one leaves Idle judging by
// the previous animation.
void Character::SetTrigger(const std::string& name) {
  if (isPlayingNamedAnimation_ || !HasParameter(name)) return;
  animator->SetTrigger(name);
  curAnim = name;
}

// Same lock and curAnim rule as SetTrigger, but hands the animator the time since the beat, as the
// frame usually lands a little after it.
void Character::SetBeatTrigger(const std::string& name, float sinceBeat) {
  if (isPlayingNamedAnimation_ || !HasParameter(name)) return;
  animator->SetTriggerFrom(name, sinceBeat);
  curAnim = name;
}

void Character::ResetTriggerIfPresent(const std::string& name) {
  if (HasParameter(name)) animator->ResetTrigger(name);
}

// Clears starts and ends alike, so a trigger left over from an earlier hold cannot fire into the
// next one.
void Character::ResetLongNoteTriggers() {
  for (int i = 0; i < kLongNoteIndexes; ++i) {
    ResetTriggerIfPresent("SingLongStart" + std::to_string(i));
    ResetTriggerIfPresent("SingLongEnd" + std::to_string(i));
  }
  holdTimer_ = 0;
}

void Character::ResetSingTriggers() {
  ResetLongNoteTriggers();
  for (int i = 0; i < 4; ++i) ResetTriggerIfPresent("Sing" + std::to_string(i));
  ResetTriggerIfPresent("Idle");
}

// --- Singing --------------------------------------------------------------------------------------------

int Character::GetSwapIndex(int index) const {
  // Mirrors left and right in both groups of four: 0 and 3 trade places, as do 4 and 7. Other
  // indexes pass through, and applying it twice gives the index back.
  if (!isSwapCharacter) return index;
  switch (index) {
    case 0:
      return 3;
    case 3:
      return 0;
    case 4:
      return 7;
    case 7:
      return 4;
    default:
      return index;
  }
}

// Falls back from the upper four indexes to the lower ones: without "SingLongStart6", index 6
// becomes 6 & 3 = 2 and tries "SingLongStart2". The unmirrored index is passed on, so mirroring
// happens once per attempt. An index up to 3 without a trigger changes no animation, but the
// material is still restored if asked for.
void Character::FireSingFamily(const std::string& prefix, int index, bool restoreMaterial) {
  const std::string trigger = prefix + std::to_string(GetSwapIndex(index));
  if (HasParameter(trigger)) {
    SetTrigger(trigger);
  } else if (index > 3) {
    // The inner call mirrors and restores on its own.
    FireSingFamily(prefix, index & 3, restoreMaterial);
    return;
  }
  if (restoreMaterial) SetMaterial(materialNormal_.Get());
}

void Character::Sing(int index) {
  if (isPlayingNamedAnimation_) return;
  // Ends a hold, otherwise Update would refire the long pose over this note.
  isHoldingLongNote_ = false;
  const std::string trigger = "Sing" + std::to_string(GetSwapIndex(index));
  if (HasParameter(trigger)) {
    SetTrigger(trigger);
    SetMaterial(materialNormal_.Get());
  } else if (index > 3) {
    // The call with the lower index restores the material, so this branch does not.
    Sing(index & 3);
  } else {
    SetMaterial(materialNormal_.Get());
  }
}

void Character::SingLongStart(int index) {
  if (isPlayingNamedAnimation_) return;
  // Must precede the new trigger, which it would otherwise clear.
  ResetLongNoteTriggers();
  // Stored before mirroring, because the refire from Update passes through GetSwapIndex again.
  heldNoteIndex_ = index;
  holdTimer_ = 0;
  isHoldingLongNote_ = true;
  FireSingFamily("SingLongStart", index, true);
}

void Character::SingLongEnd(int index) {
  if (isPlayingNamedAnimation_) return;
  ResetLongNoteTriggers();
  isHoldingLongNote_ = false;
  // The material is left alone, so a miss look put on during the hold lasts until the next sing or
  // idle.
  FireSingFamily("SingLongEnd", index, false);
}

// The miss material goes on even if the animator has no such trigger. "MissNote" does not begin
// with "Sing", so after a miss trigger the next Idle is not held off and restores the normal
// material.
void Character::MissNote(int index) {
  if (isPlayingNamedAnimation_) return;
  isHoldingLongNote_ = false;
  SetTrigger("MissNote" + std::to_string(GetSwapIndex(index)));
  SetMaterial(materialMiss.Get());
}

// Goes straight to the trigger: no mirroring, and the hold state and material stay as they are.
void Character::RandomAction() {
  SetTrigger("Sing" + std::to_string(engine::Random::Range(0, 4)));
}

// Seconds in a quarter beat, 0.125 at 120 bpm; a flat 0.5 when no clock is running.
float Character::StepLength() const {
  BPMTick* clock = RunningClock();
  return clock ? clock->stepCrochet() : 0.5f;
}

// Refire period of a held note. With singDuration 4 at 120 bpm it is 4 × 0.33 × 0.125 = 0.165 s. A
// stored value of 0 means the period is not fixed yet.
float Character::SingTime() const {
  return storedSingTime_ != 0 ? storedSingTime_ : singDuration * 0.33f * StepLength();
}

void Character::Update() {
  if (!isHoldingLongNote_) return;
  holdTimer_ += engine::Time::DeltaTime();
  if (holdTimer_ <= SingTime()) return;
  holdTimer_ = 0;
  // Goes through the full start again, which clears old triggers and puts the normal material
  // back.
  SingLongStart(heldNoteIndex_);
  // The first refire fixes the period for good, whatever the tempo does later.
  storedSingTime_ = SingTime();
}

// --- Beat -----------------------------------------------------------------------------------------------

void Character::Tick(int bpm, float sinceBeat) {
  // Outside a game there is no beat count to divide by, so the character idles on each tick.
  if (beatsPerIdle_ == 1 || !GameIsRunning()) {
    Idle(bpm, sinceBeat);
    return;
  }
  // Zero or a negative count means no idling during a game; it also keeps zero out of the modulo
  // below.
  if (beatsPerIdle_ < 2) return;
  BPMTick* clock = RunningClock();
  // BPMTick::Update advances beatIndex before ticking, so this is the coming boundary: with
  // beatsPerIdle_ 2, the tick for boundary 1 sees 2 and idles. Without a clock, 0 passes the test
  // on each tick.
  const int beat = clock ? clock->beatIndex : 0;
  if (beat % beatsPerIdle_ == 0) Idle(bpm, sinceBeat);
}

// Runs in two stages: decide whether the last sing is over, then choose between the plain idle and
// the alternating dance. A return in the first stage also skips the speed update and the material
// reset.
void Character::Idle(int bpm, float sinceBeat) {
  if (isPlayingNamedAnimation_ || !animator.Get()) return;
  // After "Sing2" or "SingLongStart2" the idle waits until the animator itself shows an idle
  // state, so a beat does not cut the pose short. "SingLongEnd" is exempt and may be followed by
  // an idle at once.
  const bool afterSing = curAnim.starts_with("Sing") && !curAnim.starts_with("SingLongEnd");
  if (afterSing && std::none_of(kIdleStates.begin(), kIdleStates.end(),
                                [&](std::string_view idle) { return ShowsState(idle); }))
    return;
  std::string trigger = "Idle";
  // The dance is entered only from a dance state or idle_stop; from elsewhere the plain idle comes
  // first. `danced` then alternates the sides: right when false, left on the next one.
  if (danceIdle && (ShowsState("danceLeft" + idleSuffix) || ShowsState("danceRight" + idleSuffix) ||
                    ShowsState("idle_stop"))) {
    trigger = danced ? "danceLeft" : "danceRight";
    danced = !danced;
  }
  SetBeatTrigger(trigger + idleSuffix, sinceBeat);
  UpdateIdleSpeed(static_cast<float>(bpm));
  SetMaterial(materialNormal_.Get());
}

bool Character::ShowsState(std::string_view name) const {
  const engine::Animator* a = animator.Get();
  return a && a->GetCurrentAnimatorStateInfo(0).IsName(name);
}

// Works once per tempo, so an edit to the clips or scales shows only after bpm changes. When
// dancing, beatsPerIdle_ becomes half of danceEveryNumBeats: 4 gives 2, while 1 halves to 0 and is
// raised to 1.
void Character::UpdateIdleSpeed(float bpm) {
  if (bpm == lastIdleBpm_) return;
  const float beat = 60 / bpm;
  // An unnamed idleClip has no length to fit to the beat, so the scale alone serves as the base
  // speed.
  const float base = idleClip.name.empty() ? idleSpeedScale
                                           : engine::ClipTimeline(idleClip).Length() * idleSpeedScale / beat;
  // At least one beat: a dance every beat would otherwise divide by a negative count.
  if (danceIdle) beatsPerIdle_ = std::max(1, danceEveryNumBeats / 2);
  // Fits the clip to slightly less than the idle interval. A 1 s clip at 120 bpm with scale 1 has
  // base 2; over 2 beats the speed is 2 / 1.85 ≈ 1.08, so the clip takes about 0.925 s, 0.15 of a
  // beat short of the full second.
  idleSpeed_ = base / (static_cast<float>(beatsPerIdle_) - 0.15f);
  if (HasParameter("IdleSpeed"))
    animator->SetFloat("IdleSpeed", idleSpeed_);
  else
    DebugLogger::LogError("Can not find parameter IdleSpeed in " + ObjectName());
  // Clip length over beat length makes a hold clip last one beat: 0.8 s at 120 bpm gives a speed
  // of 1.6.
  for (int i = 0; i < kLongNoteIndexes && i < static_cast<int>(singLongClip.size()); ++i) {
    const std::string name = "SingLongSpeed" + std::to_string(i);
    if (HasParameter(name)) animator->SetFloat(name, engine::ClipTimeline(singLongClip[i]).Length() / beat);
  }
  // Recorded even if IdleSpeed was missing, so that error is logged once per tempo change and not
  // on each idle.
  lastIdleBpm_ = bpm;
}

// --- Named animations -----------------------------------------------------------------------------------

void Character::PlayAnimationByName(const std::string& name) {
  // Looks for an exact clip name first and a name containing the text second, so a longer name
  // earlier in the list cannot win over the exact one.
  engine::Animator* a = animator.Get();
  if (!GetGameObject()->ActiveInHierarchy() || !a) return;
  const std::vector<engine::AnimationClipInfo> clips = a->Clips();
  auto match = std::find_if(clips.begin(), clips.end(), [&](const auto& clip) { return clip.name == name; });
  if (match == clips.end())
    match = std::find_if(clips.begin(), clips.end(),
                         [&](const auto& clip) { return clip.name.find(name) != std::string::npos; });
  // An unknown name returns before any state is touched, so a running hold or lock carries on.
  if (match == clips.end()) return;
  isHoldingLongNote_ = false;
  // From here notes and idles are refused. The hold is dropped first, so Update does not resume it
  // after the unlock.
  isPlayingNamedAnimation_ = true;
  // Sing and idle triggers still pending would otherwise pull the animator out of the named
  // animation.
  ResetSingTriggers();
  a->Play(name);
  curAnim = name;
  // The unlock runs on the persistent host, so it comes even when this character is disabled meanwhile; a
  // newer named animation replaces the pending unlock of an older one.
  CoroutineFunction* host = CoroutineFunction::Instance();
  host->StopCoroutine(unlock_);
  // The host can outlive the character, so the callback holds a Ref and checks it instead of
  // capturing `this`.
  engine::Ref<Character> self(this);
  unlock_ = host->StartCoroutine(DelayedCall::WaitThenInvoke(match->length, [self] {
    if (Character* c = self.Get()) c->EndNamedAnimation();
  }));
}

void Character::PlayAnimation(const engine::SpriteClip& clip) {
  if (!clip.name.empty()) PlayAnimationByName(clip.name);
}

void Character::ChangeAnimator(engine::AnimatorController* controller) {
  if (engine::Animator* a = animator.Get()) a->ChangeController(controller);
}

// --- Materials, colour, alpha ---------------------------------------------------------------------------

bool Character::CompareMaterial(const engine::Material* a, const engine::Material* b) {
  // Equality here means the same shader, not the same object or colours. Null equals nothing, not
  // even another null.
  return a && b && a->SameShader(*b);
}

// Switches the renderers to one material, judging by the main renderer what is showing now. Null
// or a missing main renderer changes nothing.
void Character::SetMaterial(engine::Material* material) {
  engine::SpriteRenderer* main = spriteRenderer.Get();
  if (!material || !main) return;
  engine::Material* current = main->SharedMaterial();
  if (!CompareMaterial(current, materialNormal_.Get()) && !CompareMaterial(current, materialMiss.Get())) {
    // Something else replaced the material: that one is the character's own from now on.
    if (material == materialNormal_.Get()) material = current;
    // Assigned after the test above, which needs the old normal material. If the miss material was
    // requested, the adopted one returns with the next normal request.
    materialNormal_ = current;
  }
  // A material with the shader already showing is not applied, so normal and miss need different
  // shaders for a switch to be seen.
  if (CompareMaterial(current, material)) return;
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers_)
    if (renderer.Get()) renderer->SetSharedMaterial(material);
}

// For a character whose references point at objects the source owns: sharing that ownership keeps
// them alive after the source is gone. Looks assigned from elsewhere are not taken over.
void Character::ShareOwnedLook(const Character& source) {
  if (source.ownMissMaterial_ && materialMiss.Get() == source.ownMissMaterial_.get())
    ownMissMaterial_ = source.ownMissMaterial_;
  if (source.ownColor_ && color.Get() == source.ownColor_.get()) ownColor_ = source.ownColor_;
}

// Fades each renderer from its present colour to the new one over value->time. The object is only
// referenced, not copied, so its owner must keep it alive.
void Character::SetColor(const VantorColor* value) {
  if (!value) return;
  color = const_cast<VantorColor*>(value);
  const engine::Color end = value->ToColor();
  for (const engine::Ref<engine::SpriteRenderer>& ref : spriteRenderers_) {
    engine::SpriteRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // The callbacks hold a raw renderer pointer, which is why the tween is given that renderer as
    // its target.
    engine::Tweens::To([renderer] { return renderer->GetColor(); },
                       [renderer](engine::Color c) { renderer->SetColor(c); }, end, value->time)
        .SetTarget(engine::Ref<engine::Object>(renderer));
  }
}

// Takes effect at once, and `color` keeps pointing at the earlier colour object.
void Character::SetColor(engine::Color value) {
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers_)
    if (renderer.Get()) renderer->SetColor(value);
}

void Character::SetAlpha(float alpha) {
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers_)
    if (renderer.Get()) renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
}

// Read from the main renderer alone; 1, fully opaque, when there is none.
float Character::GetAlpha() const {
  engine::SpriteRenderer* main = spriteRenderer.Get();
  return main ? main->GetColor().a : 1;
}

// --- Renderers, sorting, icons --------------------------------------------------------------------------

void Character::LoadSpriteRenderer() {
  // Prefers a renderer on the object itself, then one among its children, inactive ones included.
  // The list is a snapshot: a renderer added later is not coloured or sorted until this runs
  // again.
  engine::GameObject* self = GetGameObject();
  engine::SpriteRenderer* main = self->GetComponent<engine::SpriteRenderer>();
  if (!main) main = self->GetComponentInChildren<engine::SpriteRenderer>(true);
  spriteRenderer = main;
  spriteRenderers_.clear();
  for (engine::SpriteRenderer* renderer : self->GetComponentsInChildren<engine::SpriteRenderer>(true))
    spriteRenderers_.emplace_back(renderer);
}

engine::Sprite* Character::GetSprite() {
  // Loads on demand, so the sprite can be had before Awake has run.
  if (!spriteRenderer.Get()) LoadSpriteRenderer();
  return spriteRenderer.Get() ? spriteRenderer->GetSprite() : nullptr;
}

void Character::ResetSpritePosition() {
  if (engine::SpriteRenderer* main = spriteRenderer.Get()) main->GetTransform()->SetLocalPosition({});
}

// Moves the group so its lowest layer lands on `order` while the gaps stay: layers 3, 5, 4 set to
// 10 become 10, 12, 11.
void Character::SetSortingOrder(int order) {
  int lowest = std::numeric_limits<int>::max();
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers_)
    if (renderer.Get()) lowest = std::min(lowest, renderer->SortingOrder());
  // The starting maximum is still there when no renderer is alive, and subtracting it would give
  // meaningless orders.
  if (lowest == std::numeric_limits<int>::max()) return;
  for (const engine::Ref<engine::SpriteRenderer>& renderer : spriteRenderers_)
    if (renderer.Get()) renderer->SetSortingOrder(order + (renderer->SortingOrder() - lowest));
}

int Character::GetSortingOrder() const {
  if (spriteRenderers_.empty()) return 0;
  // Asks the hierarchy afresh, so renderers added since the last load count too.
  const std::vector<engine::SpriteRenderer*> all =
      GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  if (all.empty()) return 0;
  int lowest = std::numeric_limits<int>::max();
  for (const engine::SpriteRenderer* renderer : all) lowest = std::min(lowest, renderer->SortingOrder());
  // Held between 0 and 1000, so a lowest layer of -2 is reported as 0.
  return std::clamp(lowest, 0, 1000);
}

void Character::PrepareCharacterIcon() {
  if (!iconFull.Get()) iconFull = icon;
  // Must run before iconAnimated gets its single-icon default below; otherwise a character with
  // just `icon` and `iconFull` would show `icon` as its full icon.
  if (iconFullAnimated.empty()) {
    if (!iconAnimated.empty())
      iconFullAnimated = iconAnimated;
    else
      iconFullAnimated.push_back(iconFull);
  }
  if (iconAnimated.empty() && icon.Get()) iconAnimated.push_back(icon);
  if (iconDieAnimated.empty() && iconDie.Get()) iconDieAnimated.push_back(iconDie);
}

// --- Anchors and positions ------------------------------------------------------------------------------

engine::Vector3 Character::GetCenterPosition() const {
  engine::SpriteRenderer* main = spriteRenderer.Get();
  return main ? main->WorldBounds().center : GetTransform()->Position();
}

engine::Vector3 Character::GetTopPosition() const {
  engine::SpriteRenderer* main = spriteRenderer.Get();
  if (!main) return GetTransform()->Position();
  const engine::Bounds bounds = main->WorldBounds();
  return bounds.center + engine::Vector3{0, bounds.extents.y, 0};
}

engine::Vector3 Character::GetBottomPosition() const {
  engine::SpriteRenderer* main = spriteRenderer.Get();
  if (!main) return GetTransform()->Position();
  const engine::Bounds bounds = main->WorldBounds();
  return bounds.center - engine::Vector3{0, bounds.extents.y, 0};
}

engine::Vector3 Character::GetLeftPosition() const {
  // The sideways distance is offsetShowCam, not the sprite's half width, so it stays the same as
  // frames change size.
  if (!spriteRenderer.Get()) return GetTransform()->Position();
  return GetCenterPosition() - engine::Vector3{offsetShowCam, 0, 0};
}

engine::Vector3 Character::GetRightPosition() const {
  if (!spriteRenderer.Get()) return GetTransform()->Position();
  return GetCenterPosition() + engine::Vector3{offsetShowCam, 0, 0};
}

engine::Vector3 Character::GetFootPosition() const {
  engine::Transform* foot = footTranform.Get();
  return foot ? foot->Position() : GetTransform()->Position();
}

// The focus anchor only decides whether focusScale_ applies; its own scale is not read.
engine::Vector3 Character::GetFocusScale() const {
  return focusCameraTranform.Get() ? engine::Vector3::One() * focusScale_ : engine::Vector3::One();
}

// Places the foot, not the pivot, on the point. With the pivot at (2, 1) and the foot at (2, -1),
// the point (5, 0) puts the pivot at (5, 2).
void Character::SetPosition(engine::Vector3 point) {
  engine::Transform* self = GetTransform();
  self->SetPosition(point - (GetFootPosition() - self->Position()));
}

// Shifts this character by the gap between the two feet, so both end up on the same spot whatever
// their pivots.
void Character::SetPosition(const Character& other) {
  engine::Transform* self = GetTransform();
  self->SetPosition(self->Position() + (other.GetFootPosition() - GetFootPosition()));
}

// Copies the anchor's local position and keeps no link to it, so later moves of the anchor have no
// effect here.
void Character::SetFootTransform(engine::Transform* anchor) {
  if (!anchor) return;
  engine::Transform* self = GetTransform();
  if (footTranform.Get() && anchor->Parent() == self->Parent()) {
    footTranform->SetLocalPosition(anchor->LocalPosition());
    return;
  }
  // An existing child named "foot" is reused, so repeated calls do not pile up objects.
  engine::Transform* foot = self->Find("foot");
  if (!foot) {
    foot = engine::GameObject::Create("foot")->GetTransform();
    foot->SetParent(self, false);
  }
  foot->SetLocalPosition(anchor->LocalPosition());
  footTranform = foot;
}

void Character::ResetScale(bool mirrored) {
  const float s = characterSelectionScale;
  GetTransform()->SetLocalScale({mirrored ? -s : s, s, 0});
}

// Lanes are mirrored when the prefab stands on the side it was not made for: a Dorvin prefab as
// Opponent, or another prefab as Dorvin. GetSwapIndex reads the result on each note.
void Character::SetSwapDirection(CharacterSide side) {
  switch (side) {
    case CharacterSide::Opponent:
      isSwapCharacter = isDorvinPrefab;
      break;
    case CharacterSide::Dorvin:
      isSwapCharacter = !isDorvinPrefab;
      break;
    default:
      isSwapCharacter = false;
      break;
  }
}

bool Character::HasTag(const std::string& value) const {
  return tag == value || std::find(tags.begin(), tags.end(), value) != tags.end();
}

engine::Routine Character::LoadCharacterResource() {
  co_yield engine::Wait::NextFrame();
}

// --- Voice ----------------------------------------------------------------------------------------------

bool Character::IsVoiceEnabled() const {
  // Voice data is required even when the voice is forced; forcing only bypasses the resource's own
  // setting.
  if (!HasVoiceData()) return false;
  if (forceVoice_) return true;
  return characterResource && characterResource->IsVoiceEnabled();
}

void Character::InitSoundFont(std::optional<int> chartAverageDvMidi, bool force) {
  // Stored before the data check, so it reflects the latest call even when no voice gets loaded.
  forceVoice_ = force;
  if (!HasVoiceData()) return;
  // The type needs its namespace here because the member SoundFontData hides the name inside the
  // class.
  engine::Result<tapline::SoundFontData> voice =
      tapline::SoundFontData::Read(SoundFontClip.Get(), SoundFontTextAsset->Text());
  if (!voice) {
    engine::Log::Error(ObjectName() + ": " + voice.ErrorMessage());
    // A failed read also drops the previous voice, so the character does not go on with an
    // outdated one.
    SoundFontData.reset();
    return;
  }
  SoundFontData = std::make_shared<tapline::SoundFontData>(std::move(voice).Value());
  if (chartAverageDvMidi) SoundFontData->AlignOctaveToLevel(*chartAverageDvMidi);
  // The controller is shared, so the character initialised last sets the rate for all.
  PianoSoundController::Instance()->sampleRate = soundFontSampleRate;
}

// Only the sound of a note; the pose comes from the overload that takes an index.
void Character::Sing(const BoxBaseData& note, std::optional<double> heardAt) {
  if (HasVoiceData()) PianoSoundController::Instance()->PlaySound(note, this, note.Lane(), heardAt);
}

// --- Names ----------------------------------------------------------------------------------------------

std::string Character::GetCharacterName(std::string_view name) {
  // Taken as unsigned char because isspace and tolower are undefined for negative values, which
  // non-ASCII bytes can be as plain char.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Known names come first, then a number, then Dorvin as the default for everything else, the empty
// name included.
int Character::GetCharacterType(std::string_view name) {
  const std::string key = GetCharacterName(name);
  if (key == "sk" || key == "selka") return static_cast<int>(CharacterType::Selka);
  if (key == "tesk" || key == "opponent") return static_cast<int>(CharacterType::Opponent);
  int value = 0;
  const char* end = key.data() + key.size();
  const auto [at, error] = std::from_chars(key.data(), end, value);
  // The number must use up the whole key: "12" gives 12, while "12a" or a value too large for int
  // falls through to Dorvin. It is not checked against CharacterType, so callers may get a value
  // with no enumerator.
  if (error == std::errc() && at == end && !key.empty()) return value;
  return static_cast<int>(CharacterType::Dorvin);
}

}  // namespace tapline
