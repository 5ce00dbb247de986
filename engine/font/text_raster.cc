/*
 * Paints an already laid-out text into an image, and can trim a picture to its visible part.
 * RasterizeText places the lines by the style's anchor, DrawRun renders and blends their runs
 * through SDL_ttf, and one InkBounds rectangle collects the area touched along the way. AddEffects
 * has to come after the last run, because it takes its shape from the finished alpha channel and
 * uses that rectangle to limit its work. CutToInk stands apart and finds the ink again from a
 * picture's alpha alone.
 */
#include "engine/font/text_raster.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Straight-alpha "source over destination".
void BlendOver(uint8_t* dst, int r, int g, int b, int a) {
  // A fully clear source leaves the destination bytes untouched. Past this point outA is at least
  // a, so the divisions below have a nonzero divisor.
  if (a <= 0) return;
  const int da = dst[3];
  const int outA = a + da * (255 - a) / 255;
  if (outA <= 0) return;
  // Straight colours are weighted by coverage and divided by the resulting alpha. Half-opaque
  // white (a = 128) over opaque black gives dstWeight 127, outA 255 and a channel of 255 * 128 /
  // 255 = 128.
  const int dstWeight = da * (255 - a) / 255;
  dst[0] = static_cast<uint8_t>((r * a + dst[0] * dstWeight) / outA);
  dst[1] = static_cast<uint8_t>((g * a + dst[1] * dstWeight) / outA);
  dst[2] = static_cast<uint8_t>((b * a + dst[2] * dstWeight) / outA);
  dst[3] = static_cast<uint8_t>(outA);
}

struct InkBounds {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  void Add(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    // The first rectangle replaces the zeros; taking the minimum with them would stretch the
    // bounds to the picture's upper left corner.
    if (Empty()) {
      *this = {l, t, r, b};
    } else {
      *this = {std::min(left, l), std::min(top, t), std::max(right, r), std::max(bottom, b)};
    }
  }
};

// Blits one shaped run at (x, y) of `image` and adds the area it touched to `ink`.
void DrawRun(Image& image, const LayoutRun& run, int x, int y, InkBounds& ink, FontPool& pool) {
  if (x >= image.width || x + run.width <= 0) return;
  TTF_Font* font = FontOf(run, pool);
  if (!font) return;
  // Rendered with full alpha; the run's own alpha is multiplied in per pixel below.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{run.color.r, run.color.g, run.color.b, 255});
  if (!rendered) return;
  SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                             ? rendered
                             : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (surface) {
    // The part of the surface that lands inside the image. With x = -5, a surface 20 wide and an
    // image 10 wide, columns 5 to 14 go to 0 to 9.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(surface->w, image.width - x), y1 = std::min(surface->h, image.height - y);
    for (int row = y0; row < y1; ++row) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<size_t>(row) * surface->pitch);
      for (int col = x0; col < x1; ++col) {
        const uint32_t p = src[col];
        const int a = static_cast<int>(p >> 24) * run.color.a / 255;
        BlendOver(image.At(x + col, y + row), (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a);
      }
    }
    // Adds the clipped surface rectangle, clear pixels included, so AddEffects can read the whole
    // ink area without bounds checks.
    if (x1 > x0 && y1 > y0) ink.Add(x + x0, y + y0, x + x1, y + y1);
    if (surface != rendered) SDL_FreeSurface(surface);
  }
  SDL_FreeSurface(rendered);
}

// A line wider than the box makes `free` negative and sticks out: 100 - 120 = -20 gives -10 when
// centred and -20 when right-aligned.
int HorizontalOffset(TextAnchor anchor, int free) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return free / 2;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return free;
    default:
      return 0;
  }
}

int VerticalOffset(TextAnchor anchor, int free) {
  switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return free / 2;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return free;
    default:
      return 0;
  }
}

// The alpha of the text's shape moved by each offset and merged, inside `area` of a width-wide picture.
std::vector<uint8_t> ShiftedShape(const std::vector<uint8_t>& shape, int width, int height, InkBounds area,
                                  std::span<const std::pair<int, int>> offsets) {
  std::vector<uint8_t> out(shape.size(), 0);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      uint8_t a = 0;
      for (auto [dx, dy] : offsets) {
        // Looks back from the target: with offset (3, 3), pixel (10, 10) reads (7, 7), which moves
        // the shape right and down. Taking the maximum keeps overlapping copies from adding up.
        const int sx = x - dx, sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < width && sy < height)
          a = std::max(a, shape[static_cast<size_t>(sy) * width + sx]);
      }
      out[static_cast<size_t>(y) * width + x] = a;
    }
  }
  return out;
}

// Whole pixels, at least one for any positive distance; NaN is none and absurd distances are capped.
int EffectPixels(float distance) {
  constexpr float kMaxDistance = 32;
  // The cap is applied before rounding, so even infinity becomes 32. 0.3 gives 1 and 2.5 gives 3.
  return distance > 0 ? std::max(1, static_cast<int>(std::lround(std::min(distance, kMaxDistance)))) : 0;
}

// Puts the black outline and shadow under the glyphs already drawn into `image`.
void AddEffects(Image& image, const TextStyle& style, InkBounds ink) {
  const int outline = EffectPixels(style.outlineDistance);
  const int shadow = EffectPixels(style.shadowDistance);
  if ((outline == 0 && shadow == 0) || ink.Empty()) return;
  const int w = image.width, h = image.height;
  // The shadow is cast by the outlined shape, so the distances add up: an outline of 2 and a
  // shadow of 3 reach 5 pixels from the ink.
  const int reach = outline + shadow;
  const InkBounds area{std::max(0, ink.left - reach), std::max(0, ink.top - reach),
                       std::min(w, ink.right + reach), std::min(h, ink.bottom + reach)};
  std::vector<uint8_t> shape(static_cast<size_t>(w) * h, 0);
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) shape[static_cast<size_t>(y) * w + x] = image.At(x, y)[3];

  std::vector<uint8_t> under(shape.size(), 0);  // black alpha below the glyphs
  if (outline > 0) {
    const int d = outline;
    const std::pair<int, int> around[] = {{-d, -d}, {0, -d}, {d, -d}, {-d, 0},
                                          {d, 0},   {-d, d}, {0, d},  {d, d}};
    under = ShiftedShape(shape, w, h, area, around);
    // From here on `shape` is glyphs plus outline, which is what the shadow copies.
    for (size_t i = 0; i < shape.size(); ++i) shape[i] = std::max(shape[i], under[i]);
  }
  if (shadow > 0) {
    const std::pair<int, int> down[] = {{shadow, shadow}};  // right and down
    const std::vector<uint8_t> cast = ShiftedShape(shape, w, h, area, down);
    // The shadow lies under the outline and fills only what that leaves clear: 128 under 128 gives
    // 128 + 128 * 127 / 255 = 191.
    for (size_t i = 0; i < under.size(); ++i)
      under[i] = static_cast<uint8_t>(under[i] + cast[i] * (255 - under[i]) / 255);
  }
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint8_t a = under[static_cast<size_t>(y) * w + x];
      if (a == 0) continue;
      uint8_t* px = image.At(x, y);
      // The glyph pixel is set aside, replaced by black and blended back on top, which puts the
      // effect below it after the fact.
      uint8_t glyph[4] = {px[0], px[1], px[2], px[3]};
      px[0] = px[1] = px[2] = 0;
      px[3] = a;
      BlendOver(px, glyph[0], glyph[1], glyph[2], glyph[3]);
    }
  }
}

}  // namespace

Image RasterizeText(const TextLayout& layout, const TextStyle& style, int width, int height, FontPool& pool) {
  Image image(width, height);
  InkBounds ink;
  const int top = VerticalOffset(style.alignment, height - layout.height);
  for (const LayoutLine& line : layout.lines) {
    const int left = HorizontalOffset(style.alignment, width - line.width);
    const int y = top + line.top;
    if (y >= height || y + line.height <= 0) continue;
    for (const LayoutRun& run : line.runs) DrawRun(image, run, left + run.x, y + run.top, ink, pool);
  }
  // Done once for the whole text, so one run's outline can't cover a neighbouring run's glyphs.
  AddEffects(image, style, ink);
  return image;
}

InkedPart CutToInk(const Image& picture) {
  InkBounds ink;
  for (int y = 0; y < picture.height; ++y) {
    int left = 0, right = picture.width;
    while (left < right && picture.At(left, y)[3] == 0) ++left;
    while (right > left && picture.At(right - 1, y)[3] == 0) --right;
    // A row without ink ends with left == right, and Add ignores it. Ink at columns 3 and 6 adds 3
    // up to, not including, 7.
    ink.Add(left, y, right, y + 1);
  }
  if (ink.Empty()) return {};
  InkedPart part{Image(ink.right - ink.left, ink.bottom - ink.top), ink.left, ink.top};
  for (int y = 0; y < part.image.height; ++y)
    std::copy_n(picture.At(ink.left, ink.top + y), part.image.width * 4, part.image.At(0, y));
  return part;
}

}  // namespace engine
