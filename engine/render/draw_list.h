#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// Where an item sorts: by sorting layer order, then order in layer. Items of equal keys draw in the
// order they were added.
struct SortKey {
  int layer = 0;
  int order = 0;
  auto operator<=>(const SortKey&) const = default;
};

// One textured (or solid) rectangle in the pixels of the target, origin at the lower left, y up. Both world
// sprites and widgets come down to these, so there is one drawing path.
struct DrawItem {
  Ref<Texture> texture;  // null: a solid rectangle of `color`
  Rect source;           // texels from the texture's lower left (past its edges: clear); empty: all of it
  // The only texels the source reads (a trimmed frame's stored part), the rest of it clear; none: the
  // whole texture. The source is sampled as a whole, so the pixels match a copy of it stored whole.
  std::optional<Rect> texels;
  Rect dest;           // before rotation
  float rotation = 0;  // degrees counter-clockwise about the centre of `dest`
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();  // multiplies the texels, alpha included
  Color flash = Color::Clear();  // rgb added inside the texture's shape (scaled by the item's alpha)
  std::optional<Rect> clip;      // nothing is drawn outside it
  SortKey key;

  // Places the item on the parallelogram whose texture corners land on `lowerLeft`, `lowerRight` and
  // `upperLeft`: size, rotation and mirroring follow. Skew cannot be drawn and is dropped.
  void SetQuad(Vector2 lowerLeft, Vector2 lowerRight, Vector2 upperLeft);
  // The screen area the item may touch, rotation included.
  Rect Extent() const;
};

// What a camera (or the screen overlay) is drawing into, handed to everything that submits items.
struct RenderView {
  const Camera* camera = nullptr;  // null: the overlay drawn over every camera, in screen pixels
  int width = 0;
  int height = 0;
  // The areas inside and outside every sprite mask, as clip rects, for renderers that interact with masks.
  std::vector<Rect> insideMasks;
  std::vector<Rect> outsideMasks;

  Rect Area() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
};

// The items of one view, collected, then sorted and drawn.
class DrawList {
 public:
  void Add(DrawItem item) { items_.push_back(std::move(item)); }
  // Stable: equal keys keep their order of addition.
  void Sort();
  const std::vector<DrawItem>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<DrawItem> items_;
};

// Adds the items of one system (widgets, debug overlays…) to a view; called once per camera and once for
// the overlay each frame.
using DrawSource = std::function<void(const RenderView& view, DrawList& out)>;

}  // namespace engine
