#include "engine/font/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/text/utf8.h"

namespace engine {

namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\u3000';
}

bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x3099 || c == 0x309A;
}

// Scripts written without spaces between words, where a line may break between any two characters.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x31FF) ||
         (c >= 0x3200 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U".,!?:;)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\uFF3D\u300D\u300F\u3011\u3009"
      U"\u300B\u3015\u30FC\u30FB\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5"
      U"\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\uFF08\uFF3B\u300C\u300E\u3010\u3008\u300A\u3014";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t a, char32_t b) {
  if (IsSpace(b) || IsCombining(b)) return false;
  if (IsSpace(a)) return true;
  return (IsCjk(a) || IsCjk(b)) && !NoBreakBefore(b) && !NoBreakAfter(a);
}

// Invisible characters the fonts would draw as boxes: zero-width spaces, soft hyphens, byte-order marks.
bool IsDropped(char32_t c) {
  return (c < 0x20 && c != U'\n' && c != U'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x00AD || c == 0x200B ||
         c == 0x2060 || c == 0xFEFF;
}

constexpr size_t kMaxRunGlyphs = 256;
constexpr float kMaxLineSpacing = 16;

struct Attr {
  int size;
  bool bold, italic;
  Color32 color;
  bool operator==(const Attr&) const = default;
};

struct Glyph {
  char32_t codePoint;
  int attr;
  int face;
};

// What a line may break after: a word (or one CJK character) and the spaces after it.
struct Unit {
  size_t begin, end;
  int visible;  // width without the trailing spaces
  int spaces;
};

class Layouter {
 public:
  Layouter(const LayoutOptions& options, FontChain& chain, FontPool& pool)
      : options_(options), chain_(chain), pool_(pool), primary_(chain.Primary(pool)) {}

  TextLayout Run(std::span<const TextRun> runs) {
    TextLayout layout;
    if (primary_ < 0) return layout;
    Collect(runs);
    for (auto [begin, end] : paragraphs_) {
      for (auto [lineBegin, lineEnd] : BreakParagraph(begin, end))
        layout.lines.push_back(Line(lineBegin, lineEnd));
    }
    int top = 0;
    // NaN and negative spacing stack lines on each other; absurd spacing is capped.
    const float spacing = options_.lineSpacing > 0 ? std::min(options_.lineSpacing, kMaxLineSpacing) : 0.0f;
    for (LayoutLine& line : layout.lines) {
      line.top = top;
      layout.width = std::max(layout.width, line.width);
      layout.height = top + line.height;
      top += static_cast<int>(std::lround(line.height * spacing));
    }
    layout.brokeWord = brokeWord_;
    return layout;
  }

 private:
  int AttrOf(const TextRun& run) {
    Attr attr{std::clamp(run.size.value_or(options_.fontSize), 1, FontPool::kMaxFontSize),
              options_.bold || run.bold, options_.italic || run.italic,
              run.color ? ToColor32(*run.color) : Color32{255, 255, 255, 255}};
    auto it = std::find(attrs_.begin(), attrs_.end(), attr);
    if (it != attrs_.end()) return static_cast<int>(it - attrs_.begin());
    attrs_.push_back(attr);
    return static_cast<int>(attrs_.size() - 1);
  }

  void Collect(std::span<const TextRun> runs) {
    size_t paragraph = 0;
    for (const TextRun& run : runs) {
      const int attr = AttrOf(run);
      for (size_t pos = 0; pos < run.text.size();) {
        const Utf8Char decoded = Utf8::Decode(run.text, pos);
        pos += std::max<size_t>(decoded.length, 1);
        char32_t c = decoded.valid ? decoded.codePoint : U'\uFFFD';
        if (c == U'\n' || c == 0x2028 || c == 0x2029) {
          paragraphs_.emplace_back(paragraph, glyphs_.size());
          paragraph = glyphs_.size();
          continue;
        }
        if (IsDropped(c)) continue;
        if (c == U'\t') c = U' ';
        // A combining mark stays with its base letter's face when it can, so they shape together.
        int face = -1;
        if (IsCombining(c) && glyphs_.size() > paragraph && pool_.Provides(glyphs_.back().face, c))
          face = glyphs_.back().face;
        if (face < 0) face = chain_.FaceFor(c, pool_);
        glyphs_.push_back({c, attr, face});
      }
    }
    paragraphs_.emplace_back(paragraph, glyphs_.size());
  }

  TTF_Font* FontOf(int attr, int face) {
    const Attr& a = attrs_[attr];
    return pool_.Get(face, a.size, a.bold, a.italic);
  }

  // Calls `visit(begin, end)` for each stretch of glyphs with one attribute set and face. Stretches are
  // cut after kMaxRunGlyphs (never before a combining mark) so no single drawing gets huge.
  template <class F>
  void ForEachSegment(size_t begin, size_t end, F&& visit) const {
    while (begin < end) {
      size_t stop = begin + 1;
      while (stop < end && glyphs_[stop].attr == glyphs_[begin].attr &&
             glyphs_[stop].face == glyphs_[begin].face &&
             (stop - begin < kMaxRunGlyphs || IsCombining(glyphs_[stop].codePoint)))
        ++stop;
      visit(begin, stop);
      begin = stop;
    }
  }

  std::string Utf8Of(size_t begin, size_t end) const {
    std::string text;
    for (size_t i = begin; i < end; ++i) Utf8::Append(text, glyphs_[i].codePoint);
    return text;
  }

  int Measure(size_t begin, size_t end) {
    int total = 0;
    ForEachSegment(begin, end, [&](size_t s, size_t e) {
      int w = 0, h = 0;
      TTF_Font* font = FontOf(glyphs_[s].attr, glyphs_[s].face);
      if (font && TTF_SizeUTF8(font, Utf8Of(s, e).c_str(), &w, &h) == 0) total += w;
    });
    return total;
  }

  size_t VisibleEnd(size_t begin, size_t end) const {
    while (end > begin && IsSpace(glyphs_[end - 1].codePoint)) --end;
    return end;
  }

  void AddUnit(std::vector<Unit>& units, size_t begin, size_t end) {
    const size_t visibleEnd = VisibleEnd(begin, end);
    const int visible = Measure(begin, visibleEnd);
    const int spaces = Measure(visibleEnd, end);
    const int wrap = options_.wrapWidth;
    if (wrap <= 0 || visible <= wrap) {
      units.push_back({begin, end, visible, spaces});
      return;
    }
    // Too wide for any line: break between characters (a letter keeps its combining marks).
    brokeWord_ = true;
    for (size_t s = begin; s < visibleEnd;) {
      size_t e = s + 1;
      while (e < visibleEnd && IsCombining(glyphs_[e].codePoint)) ++e;
      const bool last = e == visibleEnd;
      units.push_back({s, last ? end : e, Measure(s, e), last ? spaces : 0});
      s = e;
    }
  }

  // Whether the line from `lineBegin` still fits with `unit` at its end. `estimate` sums the widths of the
  // line's `pieces`, each measured on its own, but a line is set whole from fractional advances: within
  // two pixels a piece of the wrap width the line is measured as it will be set.
  bool Fits(size_t lineBegin, const Unit& unit, int estimate, int pieces) {
    const int wrap = options_.wrapWidth;
    if (estimate > wrap) return false;
    if (estimate + 2 * pieces < wrap) return true;
    return Measure(lineBegin, VisibleEnd(lineBegin, unit.end)) <= wrap;
  }

  std::vector<std::pair<size_t, size_t>> BreakParagraph(size_t begin, size_t end) {
    // Unwrapped, a paragraph is one line: its words need no measuring of their own.
    if (begin == end || options_.wrapWidth <= 0) return {{begin, end}};
    std::vector<Unit> units;
    size_t start = begin;
    for (size_t i = begin + 1; i <= end; ++i) {
      if (i < end && !CanBreakBetween(glyphs_[i - 1].codePoint, glyphs_[i].codePoint)) continue;
      AddUnit(units, start, i);
      start = i;
    }
    std::vector<std::pair<size_t, size_t>> lines;
    size_t lineBegin = units.front().begin;
    int width = 0, pendingSpaces = 0, pieces = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      const Unit& unit = units[i];
      const bool first = unit.begin == lineBegin;
      if (!first && !Fits(lineBegin, unit, width + pendingSpaces + unit.visible, pieces + 2)) {
        lines.emplace_back(lineBegin, unit.begin);
        lineBegin = unit.begin;
        width = pendingSpaces = pieces = 0;
      }
      width += pendingSpaces + unit.visible;
      pendingSpaces = unit.spaces;
      pieces += 2;
    }
    lines.emplace_back(lineBegin, end);
    return lines;
  }

  LayoutLine Line(size_t begin, size_t end) {
    end = VisibleEnd(begin, end);
    LayoutLine line;
    int ascent = 0;
    auto grow = [&](int attr) {
      TTF_Font* metrics = FontOf(attr, primary_);
      if (!metrics) return;
      ascent = std::max(ascent, TTF_FontAscent(metrics));
      line.height = std::max(line.height, TTF_FontLineSkip(metrics));
    };
    std::vector<int> ascents;  // of each run's font
    ForEachSegment(begin, end, [&](size_t s, size_t e) {
      const Attr& a = attrs_[glyphs_[s].attr];
      LayoutRun run{.text = Utf8Of(s, e),
                    .face = glyphs_[s].face,
                    .size = a.size,
                    .bold = a.bold,
                    .italic = a.italic,
                    .color = a.color};
      TTF_Font* font = engine::FontOf(run, pool_);
      int h = 0;
      if (!font || TTF_SizeUTF8(font, run.text.c_str(), &run.width, &h) != 0) return;
      ascents.push_back(TTF_FontAscent(font));
      run.x = line.width;
      line.width += run.width;
      grow(glyphs_[s].attr);
      line.runs.push_back(std::move(run));
    });
    if (line.runs.empty()) grow(AttrOf(TextRun{}));
    for (size_t i = 0; i < line.runs.size(); ++i) line.runs[i].top = ascent - ascents[i];
    return line;
  }

  const LayoutOptions& options_;
  FontChain& chain_;
  FontPool& pool_;
  bool brokeWord_ = false;
  const int primary_;
  std::vector<Attr> attrs_;
  std::vector<Glyph> glyphs_;
  std::vector<std::pair<size_t, size_t>> paragraphs_;
};

}  // namespace

TextLayout LayOutText(std::span<const TextRun> runs, const LayoutOptions& options, FontChain& chain,
                      FontPool& pool) {
  return Layouter(options, chain, pool).Run(runs);
}

TTF_Font* FontOf(const LayoutRun& run, FontPool& pool) {
  return pool.Get(run.face, run.size, run.bold, run.italic);
}

}  // namespace engine
