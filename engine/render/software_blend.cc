#include "engine/render/software_blend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Past this a float rectangle is left to SDL (and a NaN with it): its cut to an int is not defined.
constexpr float kLargest = 1 << 24;

bool Representable(const SDL_FRect& r) {
  for (const float v : {r.x, r.y, r.w, r.h})
    if (!(std::fabs(v) <= kLargest)) return false;
  return true;
}

// floor(v / 255) for v up to 255 * 255, as SDL divides.
inline uint32_t Div255(uint32_t v) {
  return (v * 0x8081u) >> 23;
}

// SDL's blend works every byte of an ARGB8888 pixel alike: the premultiplied source byte (alpha itself for
// the alpha byte) plus the target's byte times what the source leaves of it (255 - alpha) over 255. So a
// pixel is its premultiplied source and that share, the share in all four bytes.
struct Blended {
  uint32_t premultiplied;
  uint32_t keep;  // 255 - alpha in each byte
};

inline Blended BlendOf(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return {(a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a), (255 - a) * 0x01010101u};
}

inline uint32_t BlendPixel(uint32_t target, uint32_t premultiplied, uint32_t keep) {
  const uint32_t share = keep & 0xFF;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((premultiplied >> shift) & 0xFF) + Div255(((target >> shift) & 0xFF) * share)) << shift;
  return out;
}

#if defined(__SSE2__)
// The target's bytes times the keep bytes over 255, eight 16-bit lanes at a time (each product fits).
inline __m128i KeptOf(__m128i target, __m128i keepLo, __m128i keepHi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), keepLo);
  const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), keepHi);
  return _mm_packus_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7),
                          _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7));
}
#endif

// One row: pixel i of `row` blends with premultiplied[i] and keep[i]. The sum never carries out of a byte
// (premultiplied <= alpha, the kept part <= 255 - alpha).
void BlendRow(uint32_t* row, int width, const uint32_t* premultiplied, const uint32_t* keep) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= width; x += 4) {
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + x));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(premultiplied + x));
    auto* at = reinterpret_cast<__m128i*>(row + x);
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(k, zero));
    if (opaque == 0xFFFF) {
      _mm_storeu_si128(at, p);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(p, zero)) == 0xFFFF &&
        _mm_movemask_epi8(_mm_cmpeq_epi8(k, _mm_set1_epi8(-1))) == 0xFFFF)
      continue;  // all four clear: the target stays
    const __m128i kept = KeptOf(_mm_loadu_si128(at), _mm_unpacklo_epi8(k, zero), _mm_unpackhi_epi8(k, zero));
    _mm_storeu_si128(at, _mm_add_epi8(kept, p));
  }
#endif
  for (; x < width; ++x) row[x] = BlendPixel(row[x], premultiplied[x], keep[x]);
}
}  // namespace

SDL_Rect TruncatedRect(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

StretchAxis CutStretch(const StretchAxis& whole, int from, int to, int texels) {
  const double scale = static_cast<double>(whole.length) / whole.size;
  const double span = to - from;
  double d0 = whole.at - from, d1 = whole.at + whole.length - from;
  double s0 = whole.first, s1 = whole.first + whole.size;
  if (d0 < 0) {
    s0 -= d0 / scale;
    d0 = 0;
  }
  if (d1 > span) {
    s1 -= (d1 - span) / scale;
    d1 = span;
  }
  StretchAxis cut{static_cast<int>(std::round(s0)), static_cast<int>(std::round(s1 - s0)),
                  from + static_cast<int>(std::round(d0)), static_cast<int>(std::round(d1 - d0))};
  // Rounded, the texels may reach one past the picture's; SDL cuts them to it and steps over the rest.
  const int end = std::min(cut.first + cut.size, texels);
  cut.first = std::max(cut.first, 0);
  cut.size = end - cut.first;
  return cut;
}

std::optional<StretchPlan> PlanStretch(const SDL_Rect& src, const SDL_FRect& dst, SDL_Point texels,
                                       SDL_Point target, const SDL_Rect& visible) {
  if (!Representable(dst)) return std::nullopt;
  const SDL_Rect to = TruncatedRect(dst);
  if (to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0) return std::nullopt;
  if (to.w == src.w && to.h == src.h) return std::nullopt;
  if (src.x < 0 || src.y < 0 || src.x + src.w > texels.x || src.y + src.h > texels.y) return std::nullopt;
  if (to.x < 0 || to.y < 0 || to.x + to.w > target.x || to.y + to.h > target.y) return std::nullopt;
  StretchPlan plan;
  plan.x = CutStretch({src.x, src.w, to.x, to.w}, visible.x, visible.x + visible.w, texels.x);
  plan.y = CutStretch({src.y, src.h, to.y, to.h}, visible.y, visible.y + visible.h, texels.y);
  return plan;
}

bool FillPart(const SDL_FRect& dst, const SDL_Rect& visible, SDL_Rect& part) {
  // SDL fills at least one pixel on each axis, however thin (or turned inside out) the rectangle.
  SDL_Rect r = TruncatedRect(dst);
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  return SDL_IntersectRect(&r, &visible, &part) == SDL_TRUE;
}

void BlendFill(const PixelRows& target, Color32 colour) {
  if (colour.a == 0 || target.width <= 0) return;
  const Blended blended = BlendOf(colour.r, colour.g, colour.b, colour.a);
  if (colour.a == 255) {
    for (int y = 0; y < target.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(target.Row(y));
      std::fill(row, row + target.width, blended.premultiplied);
    }
    return;
  }
  // The row blend reads a pixel's own source and share; a fill's are one, so one row of them serves all.
  const std::vector<uint32_t> premultiplied(target.width, blended.premultiplied),
      keep(target.width, blended.keep);
  for (int y = 0; y < target.height; ++y)
    BlendRow(reinterpret_cast<uint32_t*>(target.Row(y)), target.width, premultiplied.data(), keep.data());
}

void BlendStretched(const PixelRows& target, const PixelRows& picture, const std::vector<int>& columns,
                    const std::vector<int>& rows, Color32 tint, std::vector<uint32_t>& scratch) {
  const int width = target.width;
  scratch.resize(static_cast<size_t>(width) * 2);
  uint32_t* premultiplied = scratch.data();
  uint32_t* keep = premultiplied + width;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  int made = -1;  // the picture row the scratch holds, reused while an enlarged draw repeats it
  for (int y = 0; y < target.height; ++y) {
    if (rows[y] != made) {
      made = rows[y];
      const uint8_t* texels = picture.Row(made);
      for (int x = 0; x < width; ++x) {
        const uint8_t* t = texels + static_cast<size_t>(columns[x]) * 4;
        uint32_t r = t[0], g = t[1], b = t[2], a = t[3];
        if (tinted) {
          r = Div255(r * tint.r);
          g = Div255(g * tint.g);
          b = Div255(b * tint.b);
          a = Div255(a * tint.a);
        }
        const Blended blended = BlendOf(r, g, b, a);
        premultiplied[x] = blended.premultiplied;
        keep[x] = blended.keep;
      }
    }
    BlendRow(reinterpret_cast<uint32_t*>(target.Row(y)), width, premultiplied, keep);
  }
}

}  // namespace engine
