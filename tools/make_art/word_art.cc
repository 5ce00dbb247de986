#include "tools/make_art/word_art.h"

#include <string>
#include <vector>

#include "tools/make_art/stroke_text.h"

namespace tapline {
namespace {

constexpr int kTileWidth = 96, kTileHeight = 128;
constexpr int kFrames = 2;
constexpr double kLetterUnit = 13;  // the stroke alphabet's grid unit: letters 78 pixels high

// Each letter and the question mark, with the picture name the puzzle looks its frames up by.
struct Glyph {
  std::string name;
  std::string text;
};

std::vector<Glyph> Glyphs() {
  std::vector<Glyph> glyphs;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    glyphs.push_back({std::string(1, letter), std::string(1, letter)});
  glyphs.push_back({"1QUESTION", "?"});
  return glyphs;
}

// The tile behind every letter: a dark rounded plate with a thin gold frame.
void Tile(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kTileWidth - 8, kTileHeight - 8, 14);
  FillInked(cr, {0.16, 0.1, 0.28}, y + 4, y + kTileHeight - 4, 4);
  RoundedRect(cr, x + 11, y + 11, kTileWidth - 22, kTileHeight - 22, 9);
  cairo_set_line_width(cr, 3);
  Source(cr, kGold, 0.8);
  cairo_stroke(cr);
}

// The letter's strokes as neon tubes of `width` in `colour`.
void Tubes(cairo_t* cr, double x, double y, const Glyph& glyph, double width, Rgb colour, double alpha) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  Source(cr, colour, alpha);
  TextPath(cr, glyph.text, x + kTileWidth / 2.0, y + kTileHeight / 2.0, kLetterUnit);
  cairo_stroke(cr);
}

// A letter lit as a neon sign; the second frame glows brighter, so the uncovered letter flickers.
void Letter(cairo_t* cr, double x, double y, const Glyph& glyph, int frame) {
  Tile(cr, x, y);
  const double glow = frame == 0 ? 0.3 : 0.5;
  Tubes(cr, x, y, glyph, 18, kCyan, glow);
  Tubes(cr, x, y, glyph, 9, Lighter(kCyan, 0.3), 1);
  Tubes(cr, x, y, glyph, 3.5, kWhite, 0.95);
}

// The cover over a slot until its letter is found: the tile with a star where the letter will be.
void Cover(cairo_t* cr, double x, double y) {
  Tile(cr, x, y);
  StarPath(cr, x + kTileWidth / 2.0, y + kTileHeight / 2.0, 5, 26, 11, 0);
  FillInked(cr, kGold, y + kTileHeight / 2.0 - 26, y + kTileHeight / 2.0 + 26, 3);
}

// A letter button's face: a round gold key the letter label sits on.
void Key(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, 88, 88, 22);
  FillInked(cr, kGold, y + 4, y + 92, 5);
  RoundedRect(cr, x + 14, y + 12, 68, 30, 14);
  Source(cr, kWhite, 0.35);
  cairo_fill(cr);
}

}  // namespace

void AddWordArt(std::vector<Sprite>& sprites) {
  for (const Glyph& glyph : Glyphs())
    for (int frame = 0; frame < kFrames; ++frame)
      sprites.push_back(
          {"Word/" + glyph.name + "000" + std::to_string(frame), kTileWidth, kTileHeight,
           [glyph, frame](cairo_t* cr, double x, double y) { Letter(cr, x, y, glyph, frame); }});
  sprites.push_back({"Word/cover", kTileWidth, kTileHeight, Cover});
  sprites.push_back({"Word/key", 96, 96, Key});
}

}  // namespace tapline
