/*
 * Assembles a figure from catalogue parts and runs its music loop. MakeCharacter and
 * MakeCharacterForPreview both go through AddParts, which looks up a record's ids in the maker
 * screen's catalogues and passes what it finds to AddCharacterPart. A visual part becomes a child
 * object there, while a music part becomes musicLoop. StartMusicLoop then plays the first clip,
 * and Update counts frame time and calls PlayMusic with a rising loopIndex until ResetMusic clears
 * isMusicPlaying.
 */
#include "game/modes/maker/character_maker_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/debug_logger.h"
#include "game/modes/maker/character_maker_game_controller.h"

namespace tapline {
namespace {

const char* PartName(CharacterPartType type) {
  switch (type) {
    case CharacterPartType::Head:
      return "head";
    case CharacterPartType::Eyes:
      return "eyes";
    case CharacterPartType::Mouth:
      return "mouth";
    case CharacterPartType::Body:
      return "body";
    case CharacterPartType::Accessory:
      return "accessory";
    case CharacterPartType::Music:
      break;
  }
  return "";
}

}  // namespace

// The period, the anchors and the audio source are registered; the part objects and the loop state
// are not, as they are filled while the figure is in use.
void CharacterMakerController::Describe(engine::TypeBuilder<CharacterMakerController>& type) {
  type.Inherit<LoopCharacter>()
      .Field("DEFAULT_TIME_LOOP", &CharacterMakerController::DEFAULT_TIME_LOOP)
      .Field("headTransform", &CharacterMakerController::headTransform)
      .Field("bodyTransform", &CharacterMakerController::bodyTransform)
      .Field("accessoryTransform", &CharacterMakerController::accessoryTransform)
      .Field("eyesTransform", &CharacterMakerController::eyesTransform)
      .Field("mouthTransform", &CharacterMakerController::mouthTransform)
      .Field("staticTransform", &CharacterMakerController::staticTransform)
      .Field("audioSource", &CharacterMakerController::audioSource);
}

// Returns the address of the reference, so AddCharacterPart and ResetCharacter can both read and
// replace it. Music has no object and gives null.
engine::Ref<engine::GameObject>* CharacterMakerController::PartField(CharacterPartType type) {
  switch (type) {
    case CharacterPartType::Head:
      return &headPart;
    case CharacterPartType::Eyes:
      return &eyesPart;
    case CharacterPartType::Mouth:
      return &mouthPart;
    case CharacterPartType::Body:
      return &bodyPart;
    case CharacterPartType::Accessory:
      return &accessoryPart;
    case CharacterPartType::Music:
      break;
  }
  return nullptr;
}

engine::GameObject* CharacterMakerController::PartOf(CharacterPartType type) const {
  const engine::Ref<engine::GameObject>* field = const_cast<CharacterMakerController*>(this)->PartField(type);
  return field ? field->Get() : nullptr;
}

// Null for music and for an anchor that is not set; AddCharacterPart then falls back to the
// figure's own transform.
engine::Transform* CharacterMakerController::AnchorOf(CharacterPartType type) const {
  switch (type) {
    case CharacterPartType::Head:
      return headTransform.Get();
    case CharacterPartType::Eyes:
      return eyesTransform.Get();
    case CharacterPartType::Mouth:
      return mouthTransform.Get();
    case CharacterPartType::Body:
      return bodyTransform.Get();
    case CharacterPartType::Accessory:
      return accessoryTransform.Get();
    case CharacterPartType::Music:
      break;
  }
  return nullptr;
}

void CharacterMakerController::AddCharacterPart(CharacterPartData& part, bool startMusic) {
  if (part.type == CharacterPartType::Music) {
    // A part made for the figure's own period says 0; it keeps the period from its first start on.
    if (startMusic && part.musicLoopData.timeLoop == 0) part.musicLoopData.timeLoop = DEFAULT_TIME_LOOP;
    // When the music is to start, a period of 0 has been replaced before this assignment, so the
    // figure takes the filled-in value.
    musicLoop = part.musicLoopData;
    animationDatas = part.animationDatas;
    animationDatas2 = part.animationDatas2;
    if (startMusic) StartMusicLoop();
    return;
  }
  // The part's own template comes first; the resource folder is searched by id when it has none.
  const engine::GameObject* prefab = part.partTemplate.Get();
  if (!prefab) prefab = engine::Templates::Load(CharacterPartData::kResourceFolder + part.id);
  engine::Ref<engine::GameObject>* field = PartField(part.type);
  if (!prefab || !field) {
    DebugLogger::LogError("Prefab is null");
    return;
  }
  engine::Transform* anchor = part.isStaticPosition ? staticTransform.Get() : AnchorOf(part.type);
  engine::GameObject* copy = engine::Instantiate(prefab, anchor ? anchor : GetTransform(), false);
  // The old part is destroyed at once, so it is gone before the animator rebinds below.
  if (engine::GameObject* old = field->Get()) engine::DestroyImmediate(old);
  *field = copy;
  copy->SetName(PartName(part.type));
  // The template's own placement is dropped, so the part sits exactly on its anchor.
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  copy->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  if (engine::Animator* dance = animator.Get()) {
    // Rebinding follows the swap and the naming, so the animator works with the new object; the
    // zero step adds no playing time.
    dance->Rebind();
    dance->Update(0);
  }
}

// Nothing is cleared first: where a part is skipped, the figure keeps what it already had of that
// kind. Call ResetCharacter beforehand for an empty figure.
void CharacterMakerController::AddParts(const CharacterMakerData& record, bool startMusic) {
  // The catalogues are reached through the maker screen's instance, which is set in its Awake;
  // without it no part is added.
  const CharacterMakerGameController* screen = CharacterMakerGameController::instance.Get();
  if (!screen) {
    DebugLogger::LogError("The made character " + record.headId + " needs the maker's catalogues");
    return;
  }
  // Music stands last, so the loop and its dance start on a figure whose visual parts are in
  // place. The entries point into the record and are used only during this call.
  const std::pair<CharacterPartType, const std::string*> order[] = {
      {CharacterPartType::Head, &record.headId},           {CharacterPartType::Body, &record.bodyId},
      {CharacterPartType::Accessory, &record.accessoryId}, {CharacterPartType::Eyes, &record.eyesId},
      {CharacterPartType::Mouth, &record.mouthId},         {CharacterPartType::Music, &record.musicId},
  };
  for (const auto& [type, id] : order) {
    ListCharacterPartData* catalogue = screen->CatalogueOf(type);
    CharacterPartData* part = catalogue ? catalogue->Find(*id) : nullptr;
    if (!part) {
      // The catalogue changed since the character was made: it goes without that part.
      engine::Log::Error("Made character: the catalogue has no part \"" + *id + "\"; it is left out");
      continue;
    }
    AddCharacterPart(*part, startMusic && type == CharacterPartType::Music);
  }
}

void CharacterMakerController::MakeCharacter(const CharacterMakerData& record) {
  AddParts(record, false);
  LoadSpriteRenderer();
}

void CharacterMakerController::MakeCharacterForPreview(const CharacterMakerData& record) {
  // The former loop is stopped first, so it does not play on when the new record's music part is
  // not found.
  ResetMusic();
  AddParts(record, true);
}

void CharacterMakerController::StartMusicLoop() {
  loopTimer = 0;
  isMusicPlaying = true;
  loopIndex = 0;
  // Covers a music part that was added without starting it and so may still carry a period of 0.
  if (musicLoop && musicLoop->timeLoop == 0) musicLoop->timeLoop = DEFAULT_TIME_LOOP;
  PlayMusic(0);
}

void CharacterMakerController::PlayMusic(int loop) {
  // A music part without clips has nothing to play.
  if (!HasMusic()) return;
  const auto& clips = musicLoop->musicLoops;
  const int count = static_cast<int>(clips.size());
  // Wraps any loop number into the clip list, negative ones included: with 3 clips, loop 4 gives
  // 1, and loop -1 gives (-1 + 3) % 3 = 2.
  engine::AudioClip* clip = clips[static_cast<size_t>(((loop % count) + count) % count)].Get();
  // Fits a clip of timeLoop seconds into the figure's period: 9.6 against 4.8 gives pitch 2, so
  // the clip runs at double speed and ends with the period. The animator gets the same factor
  // below, which keeps the dance in step. A period of 0 or less plays at normal speed.
  const float pitch = musicLoop->timeLoop > 0 ? musicLoop->timeLoop / DEFAULT_TIME_LOOP : 1.0f;
  if (engine::AudioSource* source = audioSource.Get()) {
    source->SetClip(clip);
    source->SetTime(0);
    source->SetPitch(pitch);
  }
  if (engine::Animator* dance = animator.Get()) dance->SetSpeed(pitch);
  if (engine::AudioSource* source = audioSource.Get()) source->Play();
  PlayAnimationLoop(loop);
}

void CharacterMakerController::Update() {
  if (!isMusicPlaying) return;
  loopTimer += engine::Time::DeltaTime();
  if (loopTimer < DEFAULT_TIME_LOOP) return;
  // The timer restarts in the same frame in which PlayMusic sets the clip back to time 0, so both
  // count from the same moment.
  loopTimer = 0;
  ++loopIndex;
  PlayMusic(loopIndex);
}

// Undoes the pitch and dance speed that PlayMusic set. musicLoop is kept, so StartMusicLoop can
// begin again from the first clip.
void CharacterMakerController::ResetMusic() {
  if (engine::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->SetPitch(1);
  }
  if (engine::Animator* dance = animator.Get()) dance->SetSpeed(1);
  loopTimer = 0;
  loopIndex = 0;
  isMusicPlaying = false;
}

void CharacterMakerController::ResetCharacter() {
  ResetMusic();
  for (CharacterPartType type :
       {CharacterPartType::Head, CharacterPartType::Body, CharacterPartType::Accessory,
        CharacterPartType::Eyes, CharacterPartType::Mouth}) {
    // The list above holds visual kinds alone, for which PartField does not return null.
    engine::Ref<engine::GameObject>* field = PartField(type);
    if (engine::GameObject* part = field->Get()) engine::DestroyImmediate(part);
    *field = {};
  }
}

void CharacterMakerController::AdoptIcons(std::unique_ptr<engine::Sprite> plain,
                                          std::unique_ptr<engine::Sprite> darkened) {
  plainIcon_ = std::move(plain);
  darkenedIcon_ = std::move(darkened);
  // The pointers are taken from the members, as the parameters are empty after the move.
  iconDie = plainIcon_.get();
  icon = darkenedIcon_.get();
}

// The tint replaces a renderer's colour rather than multiplying it, so unmuting gives white
// whatever the colour was before.
void CharacterMakerController::SetMute(bool muted) {
  const engine::Color tint = muted ? engine::Color(1, 1, 1, 0.5f) : engine::Color::White();
  for (const engine::Ref<engine::SpriteRenderer>& renderer : SpriteRenderers())
    if (engine::SpriteRenderer* drawn = renderer.Get()) drawn->SetColor(tint);
}

}  // namespace tapline
