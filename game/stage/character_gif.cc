/*
 * Turns the stage character's triggers into GIF playback. The loading routine takes each file from
 * the package or the download client, decodes it through the GIF player onto a cloned child, and
 * then sets `isLoaded`; until that moment Show drops triggers. Afterwards both trigger entry
 * points meet in Show, which swaps the visible child and keeps `curAnim`, `spriteRenderer` and
 * `currentPlayer` in step, while beats and state queries read `curAnim`. A delayed tween brings
 * poses back to "Idle" under an id made in Awake, so Awake has to run before the first pose.
 */
#include "game/stage/character_gif.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/instantiate.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/tween/tweens.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/local_file_urls.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"

namespace tapline {

namespace {

// Steps a download to its end, passing its values on; `last` receives the last one.
engine::Routine PassOn(engine::Routine download, std::shared_ptr<std::optional<HttpResponse>> last) {
  // `last` is overwritten at each step, so a later value that is no response empties it again:
  // only what the download yields last counts. Steps without a value are still passed on, which
  // keeps the caller waiting as long as the download does.
  while (download.MoveNext()) {
    const engine::YieldValue& value = download.Current().Value();
    const HttpResponse* response = value.As<HttpResponse>();
    *last = response ? std::optional<HttpResponse>(*response) : std::nullopt;
    if (value.HasValue()) {
      engine::YieldValue copy = value;
      co_yield copy;
    } else {
      co_yield nullptr;
    }
  }
}

// A shipped GIF character's addresses carry no scheme: they name files of the package, read as they are.
engine::Routine ReadShipped(std::filesystem::path file, std::shared_ptr<std::optional<HttpResponse>> last) {
  // A failed read leaves `last` empty and yields nothing, which callers treat like a failed
  // download.
  auto bytes = engine::Files::ReadAllBytes(file);
  *last = bytes ? std::optional<HttpResponse>(HttpResponse{200, {}, std::move(bytes).Value()}) : std::nullopt;
  if (*last) co_yield engine::Yield::Value(**last);
}

// Not a coroutine itself: it picks the routine and returns it. ReadShipped takes its path by value
// because its body runs only when the caller steps it, after this local is gone.
engine::Routine Fetch(const std::string& url, bool clearExpired,
                      std::shared_ptr<std::optional<HttpResponse>> last) {
  if (std::optional<std::filesystem::path> shipped = LocalFileUrls::ShippedFile(url))
    return ReadShipped(*shipped, std::move(last));
  ApplicationClient* client = ApplicationClient::Instance();
  return PassOn(
      client->AssetClient().Download(url, client->FileDownloaderClient().GetLocalPath(url),
                                     GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, true, {}, clearExpired),
      std::move(last));
}

std::string Lower(std::string text) {
  // The parameter is unsigned because std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Reads two elements unchecked, so callers test the size first; a missing anchor is skipped.
void SetLocal(engine::Transform* anchor, const std::vector<float>& xy) {
  if (anchor) anchor->SetLocalPosition({xy[0], xy[1], 0});
}

}  // namespace

void CharacterGif::Describe(engine::TypeBuilder<CharacterGif>& type) {
  type.Field("characterData", &CharacterGif::characterData);
}

// One player service serves the whole world, which is why player names carry the character's id.
engine::GifPlayer& CharacterGif::Gifs() {
  return engine::World::Current().Service<engine::GifPlayer>();
}

void CharacterGif::Awake() {
  static int next = 0;
  // The counter gives each instance an id of its own, so killing a return by id cannot cancel
  // another character's.
  returnId_ = "CharacterGif.ReturnToIdle." + std::to_string(++next);
  Character::Awake();
}

void CharacterGif::OnDestroy() {
  CancelReturnToIdle();
  ClearGifPlayer();
}

// The result is both the key of the GIF player and the name of the child object showing it: id "a"
// with "Idle" gives "a_Idle" for both.
std::string CharacterGif::GetPlayerName(const std::string& animation) const {
  return characterData.id + "_" + animation;
}

// The description's animation list takes the place of the animator's parameters, so the checks
// answer by GIF entry.
bool CharacterGif::HasParameter(const std::string& name) const {
  return characterData.FindAnimation(name) != nullptr;
}

bool CharacterGif::HasAnimation(const std::string& name) const {
  return HasParameter(name);
}

// --- Returns to Idle ------------------------------------------------------------------------------------

void CharacterGif::CancelReturnToIdle() {
  engine::Tweens::KillById(returnId_);
}

void CharacterGif::ScheduleReturnToIdle(float seconds, bool unlock) {
  CancelReturnToIdle();
  // The callback holds a reference it checks, since the character may be gone when the interval
  // ends.
  engine::Ref<CharacterGif> self(this);
  engine::Tweens::NewSequence()
      .AppendInterval(seconds)
      .AppendCallback([self, unlock] {
        CharacterGif* c = self.Get();
        if (!c) return;
        c->SetTrigger("Idle");
        if (unlock) c->isPlayingNamedAnimation_ = false;
      })
      .SetUnscaledTime()
      .SetId(returnId_)
      .SetTarget(engine::Ref<engine::Object>(this));
}

bool CharacterGif::IsReturnToIdlePending() const {
  return engine::Tweens::IsTweening(returnId_);
}

// --- Poses ----------------------------------------------------------------------------------------------

void CharacterGif::Sing(int index) {
  Character::Sing(index);
  ScheduleReturnToIdle(SingTime());
}

void CharacterGif::MissNote(int index) {
  Character::MissNote(index);
  const std::string lane = std::to_string(GetSwapIndex(index));
  // Without a miss GIF the sing pose of the same lane stands in. The lane is the swapped one: a
  // miss on 0 by a swapped character looks for "MissNote3" and falls back to "Sing3".
  if (!HasParameter("MissNote" + lane)) SetTrigger("Sing" + lane);
  ScheduleReturnToIdle(SingTime());
}

void CharacterGif::SingLongEnd(int index) {
  Character::SingLongEnd(index);
  ScheduleReturnToIdle(SingTime());
}

void CharacterGif::SingLongStart(int index) {
  // A return left from an earlier note would otherwise put "Idle" over the held pose. None is
  // scheduled here; SingLongEnd does that.
  CancelReturnToIdle();
  Character::SingLongStart(index);
}

void CharacterGif::Idle(int bpm, float sinceBeat) {
  // A beat may replace only an idle or dance pose. While "Sing0" shows, beats are ignored until
  // the scheduled return sets "Idle"; the lower-casing lets "danceLeft" pass as "danceleft".
  const std::string shown = Lower(curAnim);
  if (shown == "idle" || shown.starts_with("dance")) Character::Idle(bpm, sinceBeat);
}

bool CharacterGif::ShowsState(std::string_view name) const {
  if (name == "idle_stop") return danceIdle && curAnim == "Idle" + idleSuffix;
  return curAnim == name;
}

void CharacterGif::PlayAnimationByName(const std::string& name, float duration) {
  Character::PlayAnimationByName(name);
  // Scheduled after the base call with `unlock` set, so the callback that shows "Idle" also clears
  // the named-animation flag.
  ScheduleReturnToIdle(duration, true);
}

void CharacterGif::SetTrigger(const std::string& name) {
  Show(name, 0);
}

void CharacterGif::SetBeatTrigger(const std::string& name, float sinceBeat) {
  Show(name, sinceBeat);
}

void CharacterGif::Show(const std::string& name, float alreadyRun) {
  // Triggers during loading are dropped, not queued; LoadCharacterResource sets "Idle" itself at
  // its end.
  if (!isLoaded) return;
  const GifAnimation* animation = characterData.FindAnimation(name);
  if (!animation) {
    DebugLogger::LogWarning("Character " + characterData.id + " does not have animation " + name);
    return;
  }
  if (engine::GifPlayback* playing = currentPlayer.Get()) {
    engine::GameObject* shown = currentAnimationTransform.Get();
    // A repeated trigger leaves the running GIF alone, so a second "Sing0" merely moves the return
    // to Idle later. The active check matters: a hidden child has to be started again even under
    // the same name.
    if (curAnim == name && shown && shown->ActiveInHierarchy()) return;
    playing->Stop();
  }
  curAnim = name;
  // On the first show no child is recorded yet, so the renderer left by loading is the one to
  // hide.
  if (!currentAnimationTransform.Get() && spriteRenderer.Get())
    currentAnimationTransform = spriteRenderer->GetGameObject();
  // Hidden before the lookup, so that if the old and new child are the same object it still ends
  // up active.
  if (engine::GameObject* previous = currentAnimationTransform.Get()) previous->SetActive(false);
  const std::string player = GetPlayerName(name);
  engine::SpriteRenderer* renderer = GetOrCreateAnimationRenderer(player);
  if (!renderer) return;
  spriteRenderer = renderer;
  Gifs().Play(animation->bytes, renderer, player);
  currentPlayer = Gifs().Get(player);
  // A beat heard 0.05 s ago starts its GIF 0.05 s in, keeping the motion on the beat; ordinary
  // triggers pass 0 and skip this.
  if (engine::GifPlayback* started = currentPlayer.Get(); started && alreadyRun > 0)
    started->Restart(renderer, alreadyRun);
  currentAnimationTransform = renderer->GetGameObject();
  renderer->GetGameObject()->SetActive(true);
}

// --- Renderers ------------------------------------------------------------------------------------------

engine::SpriteRenderer* CharacterGif::GetOrCreateAnimationRenderer(const std::string& childName) {
  engine::Transform* self = GetTransform();
  for (engine::Transform* child : self->Children()) {
    if (child->GetGameObject()->Name() != childName) continue;
    child->GetGameObject()->SetActive(true);
    return child->GetGameObject()->GetComponent<engine::SpriteRenderer>();
  }
  engine::SpriteRenderer* model = spriteRenderer.Get();
  // The model must be a separate object: cloning the character's own object would copy the whole
  // character into itself.
  if (!model || model->GetGameObject() == GetGameObject()) return nullptr;
  engine::GameObject* copy = engine::Instantiate(model->GetGameObject(), self);
  copy->SetName(childName);
  copy->SetActive(true);
  return copy->GetComponent<engine::SpriteRenderer>();
}

void CharacterGif::SetColor(engine::Color value) {
  if (engine::SpriteRenderer* shown = spriteRenderer.Get()) shown->SetColor(value);
}

void CharacterGif::SetSortingOrder(int order) {
  // Hidden children get the order too, since a later trigger may show one of them.
  for (engine::Transform* child : GetTransform()->Children())
    if (auto* renderer = child->GetGameObject()->GetComponent<engine::SpriteRenderer>())
      renderer->SetSortingOrder(order);
}

void CharacterGif::UpdateIdleSpeed(float bpm) {
  // An unchanged tempo needs no work. Before loading ends the tempo is not recorded either, so the
  // first call afterwards still fits the idle.
  if (bpm == lastIdleBpm_ || !isLoaded) return;
  const float beat = 60 / bpm;
  const std::string name = GetPlayerName("Idle");
  engine::GifPlayback* idle = Gifs().Get(name);
  if (idle && idle->TimeLength() > 0) {
    const float length = idle->TimeLength();
    // Makes one run of the GIF last `danceEveryNumBeats` beats. At 120 bpm a beat is 0.5 s; a 1.5
    // s GIF over 2 beats gets 1.5 / 0.5 / 2 = 1.5, and so runs in 1 s. This replaces the speed set
    // at loading.
    const float speed = length / beat / static_cast<float>(danceEveryNumBeats);
    idle->SetSpeed(speed);
    DebugLogger::Log("Set speed for " + name + " to " + DebugLogger::TextOf(speed) +
                     " time : " + DebugLogger::TextOf(length) + " bpm : " + DebugLogger::TextOf(bpm) +
                     " timePerBeat : " + DebugLogger::TextOf(beat));
    DebugLogger::Log("Time length : " + DebugLogger::TextOf(length));
  }
  lastIdleBpm_ = bpm;
}

// --- Loading --------------------------------------------------------------------------------------------

engine::Routine CharacterGif::LoadCharacterResource() {
  co_yield Character::LoadCharacterResource();
  co_yield DownloadAllGif();
  characterSelectionScale = characterData.scale;
  isDorvinPrefab = characterData.is_dorvin;
  if (characterData.footPosition.size() == 2) SetLocal(footTranform.Get(), characterData.footPosition);
  const std::vector<float>& camera = characterData.camera_position;
  // A zero in either coordinate counts as no camera position, and the existing focus point stays.
  if (camera.size() == 2 && camera[0] != 0 && camera[1] != 0) {
    if (!focusCameraTranform.Get()) focusCameraTranform = GetTransform()->Find("focus");
    SetLocal(focusCameraTranform.Get(), camera);
  }
  if (std::optional<engine::Color> bar = CharacterGifData::ColorOf(characterData.healthbar_colors)) {
    isCustomHealthBarColor = true;
    healthBarColor = *bar;
  }
  if (std::optional<engine::Color> miss = CharacterGifData::ColorOf(characterData.miss_colors))
    colorChangeWhenMiss = *miss;
  // The health icon comes first because its image may hold a die frame; a separate die icon
  // fetched afterwards then replaces that frame.
  if (!characterData.health_icon_url.empty()) co_yield FetchIcon(characterData.health_icon_url, false);
  if (!characterData.health_icon_die_url.empty()) co_yield FetchIcon(characterData.health_icon_die_url, true);
  PrepareCharacterIcon();
  LoadSpriteRenderer();
  // Zero or negative values in the description keep the character's own settings.
  if (characterData.sing_duration > 0) singDuration = characterData.sing_duration;
  if (characterData.danceEveryNumBeats > 0) danceEveryNumBeats = characterData.danceEveryNumBeats;
  // Besides showing the first pose, this sets `curAnim` to "Idle", without which Idle would turn
  // away every beat.
  SetTrigger("Idle");
}

engine::Sprite* CharacterGif::IconSprite(engine::Texture2D* texture, int x, int width, int height) {
  // The shared pointers in the list keep the sprites alive, and growing the list does not move the
  // sprites, so pointers handed out earlier stay valid.
  iconSprites_.push_back(engine::Sprite::Create(
      texture, engine::Rect(static_cast<float>(x), 0, static_cast<float>(width), static_cast<float>(height)),
      {0.5f, 0.5f}, 100));
  return iconSprites_.back().get();
}

engine::Routine CharacterGif::FetchIcon(std::string url, bool dieIcon) {
  auto last = std::make_shared<std::optional<HttpResponse>>();
  co_yield Fetch(url, false, last);
  // A failed download, like a failed decode below, leaves the present icons as they are.
  if (!last->has_value()) co_return;
  engine::Result<engine::Image> image = engine::DecodeImage((*last)->bytes);
  if (!image) {
    DebugLogger::LogError("Error when decode icon " + url + " error " + image.ErrorMessage());
    co_return;
  }
  engine::Texture2D* texture = iconTextures_.emplace_back(engine::Texture2D::FromImage(image.Value())).get();
  const int w = texture->Width();
  const int h = texture->Height();
  if (dieIcon) {
    iconDie = IconSprite(texture, 0, w, h);
    co_return;
  }
  // The widest case is tested first, as it would also pass the second. A 300x100 image gives
  // normal, die and full frames at x 0, 100 and 200; 200x100 gives normal and die, with full
  // reusing normal; a narrower one leaves `iconDie` untouched.
  if (w >= 3 * h) {
    icon = IconSprite(texture, 0, w / 3, h);
    iconDie = IconSprite(texture, w / 3, w / 3, h);
    iconFull = IconSprite(texture, (2 * w) / 3, w / 3, h);
  } else if (w >= 2 * h) {
    icon = IconSprite(texture, 0, w / 2, h);
    iconDie = IconSprite(texture, w / 2, w / 2, h);
    iconFull = icon;
  } else {
    icon = IconSprite(texture, 0, w, h);
    iconFull = icon;
  }
  // Emptied so that PrepareCharacterIcon, which fills only empty lists, builds them from the new
  // icons.
  iconAnimated.clear();
  iconDieAnimated.clear();
  iconFullAnimated.clear();
}

engine::Routine CharacterGif::DownloadAllGif() {
  if (engine::SpriteRenderer* model = spriteRenderer.Get()) model->GetGameObject()->SetActive(false);
  for (int i = 0; i < kLongNoteCopies; ++i) {
    const std::string lane = std::to_string(i);
    const GifAnimation* sing = characterData.FindAnimation("Sing" + lane);
    // Lanes 0 to 4 without a hold GIF borrow their sing GIF. The copy keeps the address but drops
    // the bytes, so the loop below loads it under its own name with its own child and player.
    if (!sing || characterData.FindAnimation("SingLongStart" + lane)) continue;
    GifAnimation copy = *sing;
    copy.name = "SingLongStart" + lane;
    copy.bytes.clear();
    characterData.animations.push_back(std::move(copy));
  }
  // By index: the list may not move while an entry waits for its download.
  for (size_t i = 0; i < characterData.animations.size(); ++i) {
    if (characterData.animations[i].url.empty()) continue;
    const std::string url = characterData.animations[i].url;
    auto last = std::make_shared<std::optional<HttpResponse>>();
    co_yield Fetch(url, true, last);
    if (!last->has_value()) continue;
    GifAnimation& entry = characterData.animations[i];
    entry.bytes = std::move((*last)->bytes);
    // Shared with the callbacks, because RefreshGif can stop this routine while a decode is still
    // running, and a late callback must not write to a dead local.
    auto decoded = std::make_shared<bool>(false);
    const std::string player = GetPlayerName(entry.name);
    engine::SpriteRenderer* renderer = GetOrCreateAnimationRenderer(player);
    if (!renderer) continue;
    // The newest renderer also becomes the model for the next clone; the scale and offset a clone
    // inherits are overwritten below for its own entry.
    spriteRenderer = renderer;
    engine::Ref<CharacterGif> self(this);
    const std::string name = entry.name;
    Gifs().Play(
        entry.bytes, renderer, player,
        [decoded, self, player](float progress) {
          if (progress < 1) return;
          *decoded = true;
          if (self.Get()) Gifs().Stop(player);
        },
        [decoded, name, url](const std::string& message) {
          // An error also ends the wait; otherwise one unreadable GIF would hold up loading
          // forever.
          DebugLogger::LogError("Error when decode gif " + name + " error " + message + " url " + url);
          *decoded = true;
        });
    while (!*decoded) co_yield engine::Wait::EndOfFrame();
    currentPlayer = Gifs().Get(player);
    renderer->GetGameObject()->SetActive(false);
    if (engine::GifPlayback* playback = currentPlayer.Get())
      playback->SetSpeed(entry.speed * characterData.speed);
    renderer->GetTransform()->SetLocalScale({entry.scale, entry.scale, 1});
    renderer->GetTransform()->SetLocalPosition({entry.xOffset, entry.yOffset, 0});
  }
  // Set even when single GIFs failed, so the rest can play.
  isLoaded = true;
}

void CharacterGif::ClearOldGif() {
  Gifs().ClearAll();
  for (engine::Transform* child : GetTransform()->Children())
    if (child->GetGameObject()->GetComponent<engine::SpriteRenderer>())
      child->GetGameObject()->SetActive(false);
}

void CharacterGif::ClearGifPlayer() {
  DebugLogger::Log("Clear gif player " + characterData.id);
  // Gifs() needs a current world, and this runs from OnDestroy, when there may be none left.
  if (!engine::World::HasCurrent()) return;
  for (const GifAnimation& animation : characterData.animations) Gifs().Clear(GetPlayerName(animation.name));
}

void CharacterGif::RefreshGif() {
  // The flag falls first so triggers, including a pending return to Idle, do nothing during the
  // reload. A load still running is stopped before the new one starts, so two never fill the same
  // entries.
  isLoaded = false;
  StopAllCoroutines();
  ClearOldGif();
  StartCoroutine(LoadCharacterResource());
}

}  // namespace tapline
