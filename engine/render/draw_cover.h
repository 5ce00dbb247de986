#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine {

// True when `item` lies unrotated and unfaded over the whole of `area`, unclipped there: drawn in one
// opaque colour, nothing drawn before it shows.
inline bool CoversWhole(const DrawItem& item, const Rect& area) {
  auto covers = [&](const Rect& r) {
    return r.x <= area.x && r.y <= area.y && r.XMax() >= area.XMax() && r.YMax() >= area.YMax();
  };
  return item.rotation == 0 && item.color.a >= 1 && covers(item.dest) && (!item.clip || covers(*item.clip));
}

}  // namespace engine
