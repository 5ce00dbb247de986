#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Canvas;
class Graphic;

// The widget layer of one World: the live canvases, the layout pass, and the walk that both drawing and
// hit testing use, so what is hit is what is drawn. It draws through a Renderer draw source: overlay
// canvases into the overlay list, camera canvases into their camera's list.
class CanvasSystem : public WorldService {
 public:
  explicit CanvasSystem(World& world);
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  static CanvasSystem& Current();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Sizes each root canvas to its screen, fits content sizes (children first), then places every active
  // widget top down, layout groups arranging their children on the way. Runs before the frame's first
  // drawing and before pointer events are routed.
  void UpdateLayout();

  // The canvases with a sorting of their own (roots and overriding ones), bottom first: overlay canvases
  // over camera ones, cameras by depth, then sorting layer and order, then hierarchy order.
  std::vector<Canvas*> SortingCanvases() const;

  // The raycast targets under the point on canvases with a GraphicRaycaster, topmost first.
  std::vector<RaycastResult> Raycast(Vector2 screen);

  // What the walk carries down the tree: the alpha of the canvas groups, the clip of the masks (in view
  // pixels) and whether touches may stop here.
  struct WalkState {
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocksRaycasts = true;
  };
  // Visits the enabled graphics of the canvas in drawing order, with the state at each; canvases below
  // it that sort on their own are left out. `camera` maps clip rects to view pixels (null: the overlay).
  void WalkGraphics(Canvas& canvas, const Camera* camera,
                    const std::function<void(Graphic&, const WalkState&)>& visit);

 private:
  void Draw(const RenderView& view, DrawList& out);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  int64_t drawLayoutFrame_ = -1;
};

}  // namespace engine
