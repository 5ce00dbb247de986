/*
 * Composes a frame in three steps: the scene's drawables and masks are gathered once, listed and
 * sorted for each camera and for the overlay, and each list is handed to the device. RenderFrame
 * first settles where the frame goes (the window, the screen target, or an intermediate image for
 * the post pass) and records it in toWindow_, which Capture, Clear, ReadPixels and RenderCamera
 * read through FrameTarget to find that frame again. PrepareFrame runs the same listing without a
 * device. Attaching or detaching a window replaces the device.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/guard.h"
#include "engine/image/image_codec.h"
#include "engine/io/atomic_write.h"
#include "engine/io/files.h"
#include "engine/platform/heap_settings.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// The corners are reordered with min and max, so the rectangle keeps a non-negative size even if
// the projection swaps them.
Rect ToScreen(const Camera& camera, Rect world) {
  const Vector3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
  const Vector3 b = camera.WorldToScreenPoint({world.XMax(), world.YMax(), 0});
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

Renderer::Renderer(World& world) : world_(world), device_(RenderDevice::CreateSoftware()) {
  hookId_ = world_.AddPhaseHook(World::Phase::Render, [this] {
    if (enabled_) RenderFrame();
  });
  // The previous scene's pictures go before the next scene is built beside them.
  sceneGoneHookId_ = world_.AddPhaseHook(World::Phase::SceneGone, [this] {
    if (device_) device_->ReleasePictures();
  });
}

Renderer::~Renderer() {
  // The window's callback and both hooks capture this, so none of them may outlive the renderer.
  if (window_) window_->SetBeforeClose(nullptr);
  device_.reset();
  world_.RemovePhaseHook(hookId_);
  world_.RemovePhaseHook(sceneGoneHookId_);
}

void Renderer::DecodeAheadOfFirstFrame(Texture* texture) {
  // Called on every sprite change (a sheet's animation, each frame): after the first frame it ends at
  // the renderer's frame count.
  if (!texture || !World::HasCurrent()) return;
  Renderer* renderer = World::Current().FindService<Renderer>();
  if (!renderer || renderer->framesDrawn_ > 0 || !renderer->device_ || !renderer->enabled_) return;
  auto* picture = dynamic_cast<Texture2D*>(texture);
  if (!picture) return;
  picture->DecodeAhead();
  // Kept only while a decode is pending, so that RenderFrame can let go of the pixels the first
  // frame left unused.
  if (picture->DecodingAhead()) renderer->decodedAhead_.emplace_back(picture);
}

void Renderer::AttachWindow(SdlWindow& window) {
  // Leaves window_ null and a software device in place, so a failed borrow below needs only a new
  // software device to go on offscreen.
  DetachWindow();
  device_.reset();
  device_ = RenderDevice::Borrow(window.NativeRenderer());
  if (!device_) {
    Log::Error("The window has no renderer: drawing offscreen");
    device_ = RenderDevice::CreateSoftware();
    return;
  }
  window_ = &window;
  toWindow_ = false;
  // The device borrows the window's own renderer, so it has to be dropped before the window
  // closes.
  window.SetBeforeClose([this] { DetachWindow(); });
}

void Renderer::DetachWindow() {
  if (!window_) return;
  window_->SetBeforeClose(nullptr);
  window_ = nullptr;
  toWindow_ = false;
  device_.reset();
  device_ = RenderDevice::CreateSoftware();
}

RenderTexture& Renderer::Fit(std::unique_ptr<RenderTexture>& target, const char* name) {
  return Fit(target, name, std::max(1, Screen::Width()), std::max(1, Screen::Height()));
}

// Resizes only on a real change, because SetSize marks the content as lost. The reference is to
// the one cached target, so a later Fit of the same slot changes what it refers to.
RenderTexture& Renderer::Fit(std::unique_ptr<RenderTexture>& target, const char* name, int w, int h) {
  if (!target) {
    target = std::make_unique<RenderTexture>(w, h, 0);
    target->SetName(name);
  } else if (target->Width() != w || target->Height() != h) {
    target->SetSize(w, h);
  }
  return *target;
}

// The pointers are borrowed from live components, so a result serves one drawing pass and is not
// kept.
Renderer::Gathered Renderer::Gather() const {
  Gathered scene;
  world_.WalkSceneObjects(false, [&](const GameObject& go) {
    for (Drawable* d : go.GetComponents<Drawable>())
      if (d->Enabled()) scene.drawables.push_back(d);
    for (SpriteMask* m : go.GetComponents<SpriteMask>())
      if (m->Enabled()) scene.masks.push_back(m);
    return true;
  });
  return scene;
}

void Renderer::DrawView(const Camera* camera, RenderTexture* target, const Gathered& scene) {
  device_->SetTarget(target);
  if (camera && camera->GetClearFlags() == Camera::ClearFlags::SolidColor)
    device_->Clear(camera->BackgroundColor());
  // The size is read after SetTarget, so the view matches the target being drawn, the window's
  // output included.
  RenderView view{camera, device_->TargetWidth(), device_->TargetHeight(), {}, {}};
  device_->Draw(ListView(view, scene));
}

DrawList Renderer::ListView(RenderView& view, const Gathered& scene) {
  const Camera* camera = view.camera;
  DrawList list;
  if (camera) {
    std::vector<Rect> masks;
    // Mask rectangles are worked out per camera, as the same world rectangle lands elsewhere in
    // each view.
    for (const SpriteMask* mask : scene.masks) masks.push_back(ToScreen(*camera, mask->WorldRect()));
    view.insideMasks = MaskClipRects(masks, view.Area(), true);
    view.outsideMasks = MaskClipRects(masks, view.Area(), false);
    for (const Drawable* d : scene.drawables)
      if (camera->Sees(d->GetGameObject()->Layer()))
        Guarded("Drawable::Submit", [&] { d->Submit(view, list); });
  }
  // A source may remove itself while it runs.
  for (auto& [id, source] : std::map(sources_)) Guarded("draw source", [&] { source(view, list); });
  // Sorted after the sources have run, so their items take their place among the drawables instead
  // of always lying on top.
  list.Sort();
  return list;
}

void Renderer::PrepareFrame() {
  const std::vector<Camera*> cameras = Camera::AllCameras();
  const Gathered scene = cameras.empty() ? Gathered{} : Gather();
  const int width = std::max(1, Screen::Width()), height = std::max(1, Screen::Height());
  for (Camera* camera : cameras) {
    const RenderTexture* target = camera->TargetTexture();
    // No device is asked for the size here: it comes from the camera's texture or else the screen,
    // where a 0 × 0 screen counts as 1 × 1.
    RenderView view{camera, target ? target->Width() : width, target ? target->Height() : height, {}, {}};
    ListView(view, scene);
  }
  RenderView overlay{nullptr, width, height, {}, {}};
  ListView(overlay, {});
}

void Renderer::RenderFrame() {
  if (!device_) return;
  device_->Collect();
  if (const int scene = world_.ActiveScene().handle; scene != drawnScene_) {
    // The previous scene is gone by now (SceneGone): its objects, its pictures' copies and its font sizes.
    HeapSettings::HandBackFreePages();
    drawnScene_ = scene;
  }
  Material* post = postMaterial_.Get();
  const std::vector<Camera*> cameras = Camera::AllCameras();
  // Settled anew each frame: a 1280 × 720 screen in a 2560 × 1440 window output goes through the
  // screen target and is copied, while equal sizes draw directly.
  toWindow_ = window_ && !post && WindowTakesFrame();
  RenderTexture* canvas = toWindow_ ? nullptr : post ? &Fit(scene_, "Scene") : &ScreenTarget();
  device_->SetTarget(canvas);
  // A first camera that clears the frame to its colour leaves nothing of this clear.
  const Camera* first = cameras.empty() ? nullptr : cameras.front();
  // The clear is skipped only if the first camera both draws into the canvas and clears it; one
  // with its own texture never touches the canvas.
  if (!first || first->TargetTexture() || first->GetClearFlags() != Camera::ClearFlags::SolidColor)
    device_->Clear(Color::Black());

  // Without a camera nothing of the scene is drawn, so the walk over it is skipped.
  const Gathered scene = cameras.empty() ? Gathered{} : Gather();
  for (Camera* camera : cameras) DrawCamera(*camera, canvas, scene);
  // The overlay comes before the post pass, so the post material applies to it too.
  DrawView(nullptr, canvas, {});

  // A post material rules out toWindow_, so canvas is not null here.
  if (post) DrawThrough(*canvas, *post, ScreenTarget());
  if (window_ && !toWindow_) {
    device_->SetTarget(nullptr);
    device_->Copy(ScreenTarget());
  }
  // Counted before the release below: from here on DecodeAheadOfFirstFrame returns early and adds
  // nothing to the list that exchange empties.
  ++framesDrawn_;
  for (const Ref<Texture2D>& picture : std::exchange(decodedAhead_, {}))
    if (picture && picture->DecodingAhead()) picture->ReleaseDecodedPixels();
}

bool Renderer::WindowTakesFrame() const {
  int width = 0, height = 0;
  device_->OutputSize(width, height);
  return width == Screen::Width() && height == Screen::Height();
}

// Follows the last RenderFrame; before the first one toWindow_ is false, so this is the screen
// target even with a window attached.
RenderTexture* Renderer::FrameTarget() {
  return toWindow_ ? nullptr : &ScreenTarget();
}

size_t Renderer::DeviceCopies() const {
  return device_ ? device_->CachedTextures() : 0;
}

size_t Renderer::DevicePictureBytes() const {
  return device_ ? device_->PictureBytes() : 0;
}

DeviceWork Renderer::DeviceWorkDone() const {
  return device_ ? device_->Work() : DeviceWork{};
}

void Renderer::RenderCamera(Camera& camera) {
  if (!device_) return;
  DrawCamera(camera, FrameTarget(), Gather());
}

// A camera without a texture draws into the fallback and is shaded in place. One with a texture
// draws straight into it, or through cameraImage_ when it has a pass, as the pass needs a source
// apart from its target.
void Renderer::DrawCamera(Camera& camera, RenderTexture* fallback, const Gathered& scene) {
  RenderTexture* target = camera.TargetTexture();
  const Material* pass = camera.PostMaterial();
  if (!target) {
    DrawView(&camera, fallback, scene);
    // The frame (the screen target or the window) is opaque throughout, cleared black, so its pass is
    // worked in place, without a copy of the whole frame to draw through.
    if (pass) device_->Shade(pass->Tint(), pass->Flash());
    return;
  }
  if (!pass) {
    DrawView(&camera, target, scene);
    return;
  }
  // The image starts as what the target holds, so a camera that clears nothing still draws over it.
  RenderTexture& image = Fit(cameraImage_, "CameraImage", target->Width(), target->Height());
  device_->SetTarget(&image);
  device_->Copy(*target);
  DrawView(&camera, &image, scene);
  DrawThrough(image, *pass, *target);
}

void Renderer::DrawThrough(RenderTexture& source, const Material& material, RenderTexture& target) {
  device_->SetTarget(&target);
  device_->Clear(Color::Black());
  DrawItem item;
  item.texture = &source;
  // The source is stretched over the whole target, whatever its own size.
  item.dest = Rect(0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height()));
  item.color = material.Tint();
  item.flash = material.Flash();
  device_->Draw(item);
}

Image Renderer::Capture() {
  if (!device_) return {};
  // The target is set first, since the width and height read below are those of the current
  // target.
  device_->SetTarget(FrameTarget());
  return device_->Read(
      Rect(0, 0, static_cast<float>(device_->TargetWidth()), static_cast<float>(device_->TargetHeight())));
}

Status Renderer::SavePng(const std::filesystem::path& path) {
  Image frame = Capture();
  // Encoded in full before anything is written, so a failed encode leaves an existing file at the
  // path untouched.
  auto png = EncodePng(frame);
  if (!png) return Error{"cannot save the screenshot: " + png.ErrorMessage()};
  return AtomicWrite(path, png.Value(), Files::FolderOf(path));
}

int Renderer::AddDrawSource(DrawSource source) {
  // Ids only grow and are not reused; as the map is ordered by id, sources run in the order they
  // were added.
  const int id = nextSourceId_++;
  sources_[id] = std::move(source);
  return id;
}

void Renderer::RemoveDrawSource(int id) {
  sources_.erase(id);
}

void Renderer::Clear(Color color) {
  if (!device_) return;
  // The device is left on this target, which is harmless to later frames because each drawing path
  // sets its own.
  device_->SetTarget(activeTarget_ ? activeTarget_.Get() : FrameTarget());
  device_->Clear(color);
}

Image Renderer::ReadPixels(Rect rect) {
  if (!device_) return {};
  device_->SetTarget(activeTarget_ ? activeTarget_.Get() : FrameTarget());
  return device_->Read(rect);
}

}  // namespace engine
