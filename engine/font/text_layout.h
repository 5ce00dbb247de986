#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/font/font_chain.h"
#include "engine/font/font_pool.h"
#include "engine/font/rich_text.h"
#include "engine/render/color32.h"

namespace engine {

// A piece of one line drawn in one go: same font and colour, shaped together.
struct LayoutRun {
  std::string text;
  // The pool's face and the size and style it is drawn at.
  int face = -1;
  int size = 0;
  bool bold = false, italic = false;
  Color32 color;
  int x = 0;    // from the line's left edge
  int top = 0;  // of the font's box, from the line's top, so that every run of the line shares a baseline
  int width = 0;
};

struct LayoutLine {
  std::vector<LayoutRun> runs;
  int top = 0;  // from the top of the text
  int width = 0;
  int height = 0;
};

struct TextLayout {
  std::vector<LayoutLine> lines;
  int width = 0;
  int height = 0;
  bool brokeWord = false;  // a word wider than the wrap width was broken between its characters
};

struct LayoutOptions {
  int fontSize = 32;  // for runs without a size of their own
  bool bold = false, italic = false;
  float lineSpacing = 1;
  int wrapWidth = 0;  // 0: lines break only at explicit line breaks
};

// Sets runs in lines. Lines break at "\n" and, when wrapping, after spaces and between CJK characters
// (not before closing or after opening punctuation); a word wider than the line breaks between
// characters. Trailing spaces of a line take no room. Line height and baseline come from the chain's
// primary face, so a line of Japanese is as tall as a line of English.
TextLayout LayOutText(std::span<const TextRun> runs, const LayoutOptions& options, FontChain& chain,
                      FontPool& pool);
// The run's font from the pool it was laid out with, set to the run's size.
TTF_Font* FontOf(const LayoutRun& run, FontPool& pool);

}  // namespace engine
