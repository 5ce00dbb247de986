#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/color32.h"

namespace engine {

// SDL's software renderer blends a filled rectangle and a stretched picture one pixel at a time; these
// loops give the same pixels, byte for byte, a row at a time. Targets are ARGB8888 rows (SDL's render
// targets), pictures RGBA32 rows (the device's copies), both as `PixelRows`.

// The whole-pixel rectangle SDL draws for a float one: each value cut toward zero.
SDL_Rect TruncatedRect(const SDL_FRect& r);

// One axis of SDL's nearest stretch: `size` texels from `first` spread over `length` pixels from `at`, in
// 16.16 steps, each pixel sampling the texel under its middle.
struct StretchAxis {
  int first = 0;
  int size = 0;
  int at = 0;
  int length = 0;

  bool Empty() const { return size <= 0 || length <= 0; }
  // The texel that pixel `pixel` (counted from `at`) samples.
  int Texel(int pixel) const {
    const uint32_t step = (static_cast<uint32_t>(size) << 16) / static_cast<uint32_t>(length);
    return first + static_cast<int>((step / 2 + static_cast<uint32_t>(pixel) * step) >> 16);
  }
};

// The axis SDL stretches once the pixels outside [from, to) are cut off: it finds the texels left in
// doubles and rounds them, so the cut stretch steps on its own (not as the whole one would over the part).
// The texels stay within [0, texels).
StretchAxis CutStretch(const StretchAxis& whole, int from, int to, int texels);

// What a stretched, blended copy of `src` (texels of a picture `texels` wide and high) over `dst` changes in
// a target `target` in size whose pixels outside `visible` (the clip, within the target) stay: the two axes
// as SDL stretches them. None when SDL draws it another way (at its size, or across the target's edge
// through a surface of its own); empty axes when nothing shows.
struct StretchPlan {
  StretchAxis x, y;
  bool Empty() const { return x.Empty() || y.Empty(); }
  SDL_Rect Part() const { return {x.at, y.at, x.length, y.length}; }
};
std::optional<StretchPlan> PlanStretch(const SDL_Rect& src, const SDL_FRect& dst, SDL_Point texels,
                                       SDL_Point target, const SDL_Rect& visible);

// The pixels a blended fill of `dst` changes within `visible`; false when none.
bool FillPart(const SDL_FRect& dst, const SDL_Rect& visible, SDL_Rect& part);

// SDL_BLENDMODE_BLEND of `colour` over every pixel of `target`.
void BlendFill(const PixelRows& target, Color32 colour);

// SDL_BLENDMODE_BLEND over `target` of texels of `picture` (RGBA32) modulated by `tint` (the texture's
// colour and alpha mod): pixel (x, y) of the target takes the texel at column columns[x], row rows[y], the
// columns in growing order. `scratch` holds a row's blended texels between calls.
void BlendStretched(const PixelRows& target, const PixelRows& picture, const int* columns, const int* rows,
                    Color32 tint, std::vector<uint32_t>& scratch);

}  // namespace engine
