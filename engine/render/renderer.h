#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"

namespace engine {

class Camera;
class Drawable;
class SdlWindow;
class SpriteMask;

// Draws the World in its Render phase. Each enabled camera (by depth) clears its target and draws the
// drawables of active objects whose layer it sees, plus what the draw sources add for it, sorted by
// sorting layer, order in layer, then hierarchy order. Then the overlay (draw sources with no camera) goes
// over everything, and the finished picture goes to the screen through the post material (a plain copy
// when there is none). With a window and no post material, the frame is drawn straight into the window:
// no screen target is made, cleared and copied for it.
//
// The device copies of the pictures go when the loaded scene is replaced, before the next is composed, so
// the pictures the previous scene showed (and the cache still holds) do not stay beside the new scene's;
// the new scene's first frame then hands the heap's free pages back.
//
// Without a window the same code draws with SDL's software renderer into memory, so tests and headless
// runs can Capture the frame. The screen is Screen::Width() × Screen::Height() pixels.
class Renderer : public WorldService {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the window from now on, until DetachWindow or the window closes. Render targets start
  // again empty on the new device.
  void AttachWindow(SdlWindow& window);
  void DetachWindow();
  bool HasWindow() const { return window_ != nullptr; }

  // While disabled, frames are not drawn (a headless run that needs no pictures).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // What the Render phase runs; callable outside a frame.
  void RenderFrame();
  // Everything of a frame but its drawing, for the screen as it is: the cameras' and the sources' lists
  // are made and dropped, so what they make on the way (the layout, the texts' textures, kept by their
  // cache) is ready for the frame that draws. Calls no device: a world built on a worker while the
  // window and its GL context are made does the first frame's CPU work there.
  void PrepareFrame();
  // One camera into its target now.
  void RenderCamera(Camera& camera);
  int FramesDrawn() const { return framesDrawn_; }
  // A picture about to be shown (a widget or sprite made active with it): before the current world's
  // first frame is drawn its kept file starts decoding on a worker, beside the rest of the start, and
  // what the first frame did not draw is let go after it. Later pictures decode at their first draw, so
  // a picture shown off the view or for later holds its file only, not its pixels too.
  static void DecodeAheadOfFirstFrame(Texture* texture);
  // How many textures the device holds a copy of (render targets among them).
  size_t DeviceCopies() const;
  // The bytes those copies of pictures take (render targets left out).
  size_t DevicePictureBytes() const;
  // What the current device has made and uploaded (a new window starts a new device).
  DeviceWork DeviceWorkDone() const;

  // The last finished frame (black before the first), top row first; one drawn into the window holds
  // until it is presented.
  Image Capture();
  Status SavePng(const std::filesystem::path& path);

  Material* PostMaterial() const { return postMaterial_.Get(); }
  void SetPostMaterial(Material* material) { postMaterial_ = material; }

  // Sources run once per camera and once for the overlay each frame, in the order they were added.
  int AddDrawSource(DrawSource source);
  void RemoveDrawSource(int id);

  // Null: the screen.
  RenderTexture* ActiveTarget() const { return activeTarget_.Get(); }
  void SetActiveTarget(RenderTexture* target) { activeTarget_ = target; }
  // Clears the active target (or the screen) at once.
  void Clear(Color color);
  // From the active target (or the last finished frame); rect in pixels from the lower left, top row first.
  Image ReadPixels(Rect rect);

 private:
  // What the cameras draw this frame, found in one walk of the scenes.
  struct Gathered {
    std::vector<Drawable*> drawables;
    std::vector<SpriteMask*> masks;
  };
  Gathered Gather() const;
  // A null target is the device's own output (the window).
  void DrawView(const Camera* camera, RenderTexture* target, const Gathered& scene);
  // The items of the view, sorted; `view.camera` null is the overlay.
  DrawList ListView(RenderView& view, const Gathered& scene);
  // The camera's view into its target (or `fallback`), through its post material when it has one.
  void DrawCamera(Camera& camera, RenderTexture* fallback, const Gathered& scene);
  // Whether a frame can go straight into the window: it is the screen's size.
  bool WindowTakesFrame() const;
  // Where the finished frame is: the window (null) or the screen target.
  RenderTexture* FrameTarget();
  // Fills `target` with `source` drawn through `material`.
  void DrawThrough(RenderTexture& source, const Material& material, RenderTexture& target);
  RenderTexture& Fit(std::unique_ptr<RenderTexture>& target, const char* name, int width, int height);
  RenderTexture& Fit(std::unique_ptr<RenderTexture>& target, const char* name);
  RenderTexture& ScreenTarget() { return Fit(screen_, "Screen"); }

  World& world_;
  int hookId_ = 0;
  int sceneGoneHookId_ = 0;
  std::unique_ptr<RenderDevice> device_;
  SdlWindow* window_ = nullptr;
  std::unique_ptr<RenderTexture> screen_;       // the finished frame, unless it went to the window
  std::unique_ptr<RenderTexture> scene_;        // the frame before the post pass, when there is one
  std::unique_ptr<RenderTexture> cameraImage_;  // a camera's image before its own pass
  Ref<Material> postMaterial_;
  Ref<RenderTexture> activeTarget_;
  std::map<int, DrawSource> sources_;
  int nextSourceId_ = 1;
  bool enabled_ = true;
  int framesDrawn_ = 0;
  std::vector<Ref<Texture2D>> decodedAhead_;  // until the first frame is drawn
  int drawnScene_ = 0;                        // the handle of the loaded scene the last frame drew
  bool toWindow_ = false;                     // the last frame was drawn straight into the window
};

}  // namespace engine
