/*
 * Downloads pictures into raw images, fits image heights to sprite proportions and places objects
 * under a parent. LoadImageFromUrl hands its arguments to a coroutine that sends the request,
 * waits under an optional loading cover, gives the texture to the image and ends in one of the two
 * callbacks. AddChild instantiates a copy and leaves the placing to AttachToParent, which also
 * works on existing objects.
 */
#include "game/ui/layout/image_util.h"

#include <memory>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/math/quaternion.h"
#include "engine/net/asset_download_handlers.h"
#include "engine/net/web_request.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/loading/alpha_loading.h"

namespace tapline {
namespace {

// The engine's vector equality: a squared distance below 1e-10.
bool Same(engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 d{a.x - b.x, a.y - b.y};
  // A difference of 0.000005 on one axis gives 2.5e-11 and counts as equal; 0.00002 gives 4e-10
  // and does not.
  return d.x * d.x + d.y * d.y < 1e-10f;
}

constexpr float kLoadingFade = 0.5f;

// The loading overlay for one download: ended once, at the latest when the routine's frame goes.
class LoadingCover {
 public:
  explicit LoadingCover(bool show) : overlay_(show ? AlphaLoading::Instance() : nullptr) {
    if (AlphaLoading* overlay = overlay_.Get()) overlay->StartLoading(kLoadingFade);
  }
  // Covers a routine dropped during its wait: destroying the coroutine frame destroys the cover in
  // it.
  ~LoadingCover() { End(); }
  // Not copyable, since a second cover would end the same overlay again.
  LoadingCover(const LoadingCover&) = delete;
  LoadingCover& operator=(const LoadingCover&) = delete;

  void End() {
    if (AlphaLoading* overlay = overlay_.Get()) overlay->EndLoading(kLoadingFade);
    // Emptying the handle makes the destructor's call after an explicit End do nothing.
    overlay_ = nullptr;
  }

 private:
  engine::Ref<AlphaLoading> overlay_;
};

void Invoke(const std::function<void()>& callback) {
  // Calling an empty std::function throws, so a missing callback is skipped.
  if (callback) engine::Guarded("ImageUtil.LoadImageFromUrl", callback);
}

// Takes the image as a handle: the body first runs at the first step, when the image may be gone.
engine::Routine LoadImageCor(engine::Ref<engine::RawImage> image, std::string imagePath,
                             std::function<void()> completeCb, std::function<void()> failCb,
                             bool showLoading) {
  engine::WebRequest request = engine::WebRequest::GetTexture(std::move(imagePath));
  const engine::AsyncOperationPtr download = request.Send();
  LoadingCover cover(showLoading);
  co_yield engine::Wait::For(download);
  // Ended by hand because the destructor would run only after the callbacks below.
  cover.End();

  if (!request.ErrorText().empty()) {
    engine::Log::Warning("ImageUtil.LoadImageFromUrl: download failed: " + request.ErrorText());
    Invoke(failCb);
    co_return;
  }
  // Resolved only after the wait, as the image may have been destroyed during it.
  engine::RawImage* raw = image.Get();
  // The unique_ptr owns the texture until AdoptTexture takes it, so the early return below
  // releases it.
  std::unique_ptr<engine::Texture2D> texture =
      request.HandlerAs<engine::DownloadHandlerTexture>()->TakeTexture();
  if (!raw || !texture) {
    engine::Log::Warning("ImageUtil.LoadImageFromUrl: the raw image was destroyed before its picture came");
    Invoke(failCb);
    co_return;
  }
  // Both sizes are read before the move below empties `texture`.
  const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
  raw->AdoptTexture(std::move(texture));
  auto* layout = raw->GetGameObject()->GetComponent<engine::LayoutElement>();
  auto* rect = raw->GetGameObject()->GetComponent<engine::RectTransform>();
  if (layout && rect) {
    // A 600 × 400 picture in an image 300 wide gets a preferred height of 300 / 600 * 400 = 200.
    layout->SetPreferredHeight(rect->SizeDelta().x / width * height);
  } else {
    engine::Log::Warning("ImageUtil.LoadImageFromUrl: " + raw->ObjectName() +
                         " has no layout element; its height stays as it is");
  }
  Invoke(completeCb);
}

}  // namespace

engine::Routine ImageUtil::LoadImageFromUrl(engine::RawImage* rawImage, std::string imagePath,
                                            std::function<void()> completeCb, std::function<void()> failCb,
                                            bool showLoading) {
  // This function is no coroutine itself, so the handle is made during the call and not at the
  // routine's first step.
  return LoadImageCor(engine::Ref<engine::RawImage>(rawImage), std::move(imagePath), std::move(completeCb),
                      std::move(failCb), showLoading);
}

void ImageUtil::FitHeightToSpriteAspect(engine::UiImage* image) {
  const engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
  if (!sprite) return;
  const engine::Vector3 size = sprite->LocalBounds().Size();
  // Zero width (a ratio of 0) changes nothing; nor does zero height, whose ratio is no number.
  if (!(size.x > 0) || !(size.y > 0)) return;
  auto* rect = image->GetGameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float width = rect->SizeDelta().x;
  // A sprite of 2 × 1 units at width 300 becomes 150 high.
  rect->SetSizeDelta({width, width * size.y / size.x});
}

engine::GameObject* ImageUtil::AddChild(const engine::GameObject* source, engine::Vector3 position,
                                        engine::Vector3 scale, engine::Transform* parent,
                                        bool keepWorldPosition) {
  if (!source) return nullptr;
  engine::GameObject* copy = engine::Instantiate(source, engine::Vector3{}, engine::Quaternion::Identity());
  return AttachToParent(copy, position, scale, parent, keepWorldPosition);
}

engine::GameObject* ImageUtil::AttachToParent(engine::GameObject* object, engine::Vector3 position,
                                              engine::Vector3 scale, engine::Transform* parent,
                                              bool keepWorldPosition) {
  if (!object) return nullptr;
  engine::Transform* transform = object->GetTransform();
  // Parenting comes first: the local scale and position set below are relative to the new parent
  // and replace what SetParent left.
  transform->SetParent(parent, keepWorldPosition);
  transform->SetLocalScale(scale);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition3D(position);
    if (Same(rect->AnchorMax(), {1, 1}) && Same(rect->AnchorMin(), {0, 0})) rect->SetSizeDelta({0, 0});
  } else {
    transform->SetLocalPosition(position);
  }
  return object;
}

}  // namespace tapline
