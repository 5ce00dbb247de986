/*
 * Reveals and removes a set of icons over a panel with coroutines. StartLoading switches old icons
 * off, shows the panel and starts a reveal that shuffles the icons and pops them in at even
 * intervals. EndLoading runs the shrinking routine to its end and only then hides the panel. The
 * shared state is the loadingImage list, whose order Shuffle rewrites in place, and each icon's
 * scale, which tells the end routine whether there is something left to shrink.
 */
#include "game/ui/popups/loading/scene_loading_icon.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_extensions.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

engine::Ref<SceneLoadingIcon>& Current() {
  static engine::Ref<SceneLoadingIcon> instance;
  return instance;
}

// Counts listeners set in the layout as well as those added at run time; with neither, the event
// and its log line are skipped.
bool IsSet(const engine::EventList<>& list) {
  return list.PersistentListenerCount() + list.ListenerCount() > 0;
}

// Random picks take any entry of the array.
template <class T>
T* RandomEntry(const std::vector<engine::Ref<T>>& entries) {
  // An empty list gives null, which leaves a sound unplayed and hands an icon a null sprite.
  if (entries.empty()) return nullptr;
  return entries[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entries.size())))].Get();
}

}  // namespace

SceneLoadingIcon* SceneLoadingIcon::Instance() {
  if (!Current()) Current() = InstantiateKeptComponent<SceneLoadingIcon>(kTemplatePath);
  return Current().Get();
}

void SceneLoadingIcon::Awake() {
  if (!Current()) Current() = this;
}

void SceneLoadingIcon::StartLoading() {
  // Icons left active by an earlier loading would otherwise be visible before their turn in the
  // new reveal.
  for (const auto& icon : loadingImage)
    if (engine::UiImage* image = icon.Get()) image->GetGameObject()->SetActive(false);
  ShowPanel();
}

void SceneLoadingIcon::ShowPanel() {
  SetShown(bg, true);
  SetShown(content, true);
  if (IsSet(onShow)) {
    onShow.Invoke();
    DebugLogger::Log("On show sceneloadingIcon");
  }
  StartCoroutine(ShowLoadingImageCor());
}

void SceneLoadingIcon::HidePanel() {
  SetShown(bg, false);
  SetShown(content, false);
}

void SceneLoadingIcon::EndLoading() {
  StartCoroutine(EndLoadingCor());
}

// Gives each icon a random key and sorts by key: A, B, C with keys 0.7, 0.1, 0.4 become B, C, A.
// The list keeps its length and its entries, so an index held by a running routine stays in range.
void SceneLoadingIcon::Shuffle() {
  std::vector<std::pair<float, engine::Ref<engine::UiImage>>> keyed;
  keyed.reserve(loadingImage.size());
  for (const auto& icon : loadingImage) keyed.emplace_back(engine::Random::Value(), icon);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) loadingImage[i] = keyed[i].second;
}

engine::Sprite* SceneLoadingIcon::RandomSprite() const {
  return RandomEntry(loadingSprites);
}

void SceneLoadingIcon::PlayRandomSound() const {
  if (engine::AudioClip* clip = RandomEntry(soundFxIcons)) AudioManager2::Instance()->PlaySFX(clip, "");
}

engine::Routine SceneLoadingIcon::ShowLoadingImageCor() {
  // Spreads the icons evenly over animTime: four icons in 0.2 seconds start 0.05 seconds apart.
  // The test avoids dividing by zero for an empty list.
  const float interval = loadingImage.empty() ? 0 : animTime / static_cast<float>(loadingImage.size());
  Shuffle();
  for (size_t i = 0; i < loadingImage.size(); ++i) {
    if (engine::UiImage* image = loadingImage[i].Get()) {
      image->SetSprite(RandomSprite());
      engine::Transform* t = image->GetTransform();
      t->SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(0, 360))});
      image->GetGameObject()->SetActive(true);
      // Moves the icon to the end of its siblings, so the newest one is drawn over the earlier
      // ones.
      t->SetAsLastSibling();
      // The pop-in grows from nothing; an icon used before may still have its full scale.
      t->SetLocalScale({0, 0, 0});
      engine::Tweens::Scale(t, scaleTo, iconAnimTime).SetEase(engine::Ease::OutBack);
      PlayRandomSound();
    }
    // Outside the null check, so an unset entry still uses up its time and the reveal keeps its
    // total length.
    co_yield engine::Wait::Seconds(interval);
  }
}

engine::Routine SceneLoadingIcon::HideLoadingImageCor() {
  // With the panel already down there is nothing to shrink, and the caller goes straight on to
  // HidePanel.
  if (!bg || !bg->ActiveSelf()) co_return;
  const float interval = loadingImage.empty() ? 0 : animTime / static_cast<float>(loadingImage.size());
  for (size_t i = 0; i < loadingImage.size(); ++i) {
    engine::UiImage* image = loadingImage[i].Get();
    if (!image) continue;
    engine::Transform* t = image->GetTransform();
    const engine::Vector3 scale = t->LocalScale();
    // Skips an icon already shrunk to nothing, such as one that was tapped, without sound or wait.
    // The squared length is compared, so the limit is a scale length of 0.00001.
    if (scale.x * scale.x + scale.y * scale.y + scale.z * scale.z < 1e-10f) continue;
    engine::Tweens::Scale(t, 0, iconAnimTime).SetEase(engine::Ease::InBack);
    PlayRandomSound();
    co_yield engine::Wait::Seconds(interval);
  }
}

engine::Routine SceneLoadingIcon::EndLoadingCor() {
  if (IsSet(onHide)) {
    onHide.Invoke();
    DebugLogger::Log("On hide sceneloadingIcon");
  }
  // Waits for the whole nested routine; hiding the panel earlier would cut the shrinking short.
  co_yield HideLoadingImageCor();
  HidePanel();
}

void SceneLoadingIcon::OnClick() {
  if (IsSet(onBtnClick)) onBtnClick.Invoke();
  Shuffle();
  const auto first = std::find_if(loadingImage.begin(), loadingImage.end(), [](const auto& icon) {
    return icon && icon->GetGameObject()->ActiveSelf();
  });
  // No icon is active, for instance before the first reveal, so the tap only fires its event and
  // reshuffles.
  if (first == loadingImage.end()) return;
  engine::Tweens::Scale((*first)->GetTransform(), 0, iconAnimTime).SetEase(engine::Ease::InBack);
  PlayRandomSound();
}

void SceneLoadingIcon::Describe(engine::TypeBuilder<SceneLoadingIcon>& type) {
  type.Field("bg", &SceneLoadingIcon::bg)
      .Field("content", &SceneLoadingIcon::content)
      .Field("onShow", &SceneLoadingIcon::onShow)
      .Field("onHide", &SceneLoadingIcon::onHide)
      .Field("onBtnClick", &SceneLoadingIcon::onBtnClick)
      .Field("animTime", &SceneLoadingIcon::animTime)
      .Field("iconAnimTime", &SceneLoadingIcon::iconAnimTime)
      .Field("scaleTo", &SceneLoadingIcon::scaleTo)
      .Field("loadingImage", &SceneLoadingIcon::loadingImage)
      .Field("loadingSprites", &SceneLoadingIcon::loadingSprites)
      .Field("soundFxIcons", &SceneLoadingIcon::soundFxIcons)
      .Operation("StartLoading", &SceneLoadingIcon::StartLoading)
      .Operation("EndLoading", &SceneLoadingIcon::EndLoading)
      .Operation("OnClick", &SceneLoadingIcon::OnClick);
}

}  // namespace tapline
