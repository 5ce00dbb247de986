#include "engine/render/software_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
// source pixel is its premultiplied colour and that share, the share in all four bytes.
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

// Texels (RGBA32 bytes), modulated by `tint` unless it is white, as blended sources.
void BlendedTexels(const uint8_t* texels, int count, Color32 tint, uint32_t* premultiplied, uint32_t* keep) {
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i tints = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
  const auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
  // Two texels as 16-bit lanes r, g, b, a: their premultiplied lanes in ARGB8888's byte order (b, g, r, a)
  // and their keep.
  const auto blend = [&](__m128i lanes, __m128i& colour, __m128i& kept) {
    if (tinted) lanes = div255(_mm_mullo_epi16(lanes, tints));
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i product = div255(_mm_mullo_epi16(lanes, alpha));
    product = _mm_or_si128(_mm_andnot_si128(alphaLanes, product), _mm_and_si128(alphaLanes, lanes));
    colour =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(product, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    kept = _mm_sub_epi16(full, alpha);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + static_cast<size_t>(i) * 4));
    __m128i colourLo, colourHi, keptLo, keptHi;
    blend(_mm_unpacklo_epi8(v, zero), colourLo, keptLo);
    blend(_mm_unpackhi_epi8(v, zero), colourHi, keptHi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(premultiplied + i), _mm_packus_epi16(colourLo, colourHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keep + i), _mm_packus_epi16(keptLo, keptHi));
  }
#endif
  for (; i < count; ++i) {
    const uint8_t* t = texels + static_cast<size_t>(i) * 4;
    uint32_t r = t[0], g = t[1], b = t[2], a = t[3];
    if (tinted) {
      r = Div255(r * tint.r);
      g = Div255(g * tint.g);
      b = Div255(b * tint.b);
      a = Div255(a * tint.a);
    }
    const Blended blended = BlendOf(r, g, b, a);
    premultiplied[i] = blended.premultiplied;
    keep[i] = blended.keep;
  }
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
  const __m128i clear = _mm_set1_epi8(-1);
  for (; x + 4 <= width; x += 4) {
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + x));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(premultiplied + x));
    auto* at = reinterpret_cast<__m128i*>(row + x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(k, zero)) == 0xFFFF) {
      _mm_storeu_si128(at, p);  // four opaque texels
      continue;
    }
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(p, zero), _mm_cmpeq_epi8(k, clear))) == 0xFFFF)
      continue;  // four clear ones: the target stays
    const __m128i kept = KeptOf(_mm_loadu_si128(at), _mm_unpacklo_epi8(k, zero), _mm_unpackhi_epi8(k, zero));
    _mm_storeu_si128(at, _mm_add_epi8(kept, p));
  }
#endif
  for (; x < width; ++x) row[x] = BlendPixel(row[x], premultiplied[x], keep[x]);
}

// The same with one source for the whole row.
void BlendRowWith(uint32_t* row, int width, Blended source) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i p = _mm_set1_epi32(static_cast<int>(source.premultiplied));
  const __m128i k = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source.keep)), zero);
  for (; x + 4 <= width; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + x);
    _mm_storeu_si128(at, _mm_add_epi8(KeptOf(_mm_loadu_si128(at), k, k), p));
  }
#endif
  for (; x < width; ++x) row[x] = BlendPixel(row[x], source.premultiplied, source.keep);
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
  for (int y = 0; y < target.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(target.Row(y));
    if (colour.a == 255)
      std::fill(row, row + target.width, blended.premultiplied);
    else
      BlendRowWith(row, target.width, blended);
  }
}

void BlendStretched(const PixelRows& target, const PixelRows& picture, const int* columns, const int* rows,
                    Color32 tint, std::vector<uint32_t>& scratch) {
  const int width = target.width;
  if (width <= 0) return;
  // The columns only grow: an enlarged row blends each texel it spans once and repeats it; a shrunk one
  // blends the texels it samples, gathered.
  const int first = columns[0], span = columns[width - 1] - first + 1;
  const bool repeats = span < width;
  scratch.resize(static_cast<size_t>(width) * 2 + (repeats ? static_cast<size_t>(span) * 2 : width));
  uint32_t* premultiplied = scratch.data();
  uint32_t* keep = premultiplied + width;
  uint32_t* gathered = keep + width;  // a shrunk row's texels, or an enlarged row's blended span
  uint32_t* spanColour = gathered;
  uint32_t* spanKeep = spanColour + (repeats ? span : 0);
  int made = -1;  // the picture row the scratch holds, reused while an enlarged draw repeats it
  for (int y = 0; y < target.height; ++y) {
    if (rows[y] != made) {
      made = rows[y];
      const uint8_t* texels = picture.Row(made);
      if (repeats) {
        BlendedTexels(texels + static_cast<size_t>(first) * 4, span, tint, spanColour, spanKeep);
        for (int x = 0; x < width; ++x) {
          premultiplied[x] = spanColour[columns[x] - first];
          keep[x] = spanKeep[columns[x] - first];
        }
      } else {
        for (int x = 0; x < width; ++x)
          std::memcpy(gathered + x, texels + static_cast<size_t>(columns[x]) * 4, 4);
        BlendedTexels(reinterpret_cast<const uint8_t*>(gathered), width, tint, premultiplied, keep);
      }
    }
    BlendRow(reinterpret_cast<uint32_t*>(target.Row(y)), width, premultiplied, keep);
  }
}

}  // namespace engine
