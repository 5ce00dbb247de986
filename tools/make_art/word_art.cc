#include "tools/make_art/word_art.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tapline {
namespace {

constexpr int kTileWidth = 96, kTileHeight = 128;
constexpr int kFrames = 2;

// A letter as neon tubes: strokes through points of a 2 × 4 grid (x right, y down).
using Stroke = std::vector<std::pair<double, double>>;
struct Glyph {
  const char* name;  // the picture's name before its frame number
  std::vector<Stroke> strokes;
};

const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> kGlyphs = {
      {"A", {{{0, 4}, {0, 1}, {1, 0}, {2, 1}, {2, 4}}, {{0, 2.4}, {2, 2.4}}}},
      {"B",
       {{{0, 0}, {0, 4}, {1.5, 4}, {2, 3.4}, {2, 2.6}, {1.5, 2}, {0, 2}},
        {{0, 0}, {1.4, 0}, {1.9, 0.5}, {1.9, 1.5}, {1.4, 2}}}},
      {"C", {{{2, 0.5}, {1.5, 0}, {0.5, 0}, {0, 0.6}, {0, 3.4}, {0.5, 4}, {1.5, 4}, {2, 3.5}}}},
      {"D", {{{0, 0}, {0, 4}, {1.2, 4}, {2, 3.2}, {2, 0.8}, {1.2, 0}, {0, 0}}}},
      {"E", {{{2, 0}, {0, 0}, {0, 4}, {2, 4}}, {{0, 2}, {1.5, 2}}}},
      {"F", {{{2, 0}, {0, 0}, {0, 4}}, {{0, 2}, {1.5, 2}}}},
      {"G",
       {{{2, 0.5},
         {1.5, 0},
         {0.5, 0},
         {0, 0.6},
         {0, 3.4},
         {0.5, 4},
         {1.5, 4},
         {2, 3.4},
         {2, 2.2},
         {1.1, 2.2}}}},
      {"H", {{{0, 0}, {0, 4}}, {{2, 0}, {2, 4}}, {{0, 2}, {2, 2}}}},
      {"I", {{{0.4, 0}, {1.6, 0}}, {{1, 0}, {1, 4}}, {{0.4, 4}, {1.6, 4}}}},
      {"J", {{{0.8, 0}, {2, 0}}, {{1.6, 0}, {1.6, 3.4}, {1.1, 4}, {0.5, 4}, {0, 3.4}}}},
      {"K", {{{0, 0}, {0, 4}}, {{2, 0}, {0, 2.2}}, {{0.7, 1.5}, {2, 4}}}},
      {"L", {{{0, 0}, {0, 4}, {2, 4}}}},
      {"M", {{{0, 4}, {0, 0}, {1, 2}, {2, 0}, {2, 4}}}},
      {"N", {{{0, 4}, {0, 0}, {2, 4}, {2, 0}}}},
      {"O", {{{0.5, 0}, {1.5, 0}, {2, 0.6}, {2, 3.4}, {1.5, 4}, {0.5, 4}, {0, 3.4}, {0, 0.6}, {0.5, 0}}}},
      {"P", {{{0, 4}, {0, 0}, {1.5, 0}, {2, 0.5}, {2, 1.7}, {1.5, 2.2}, {0, 2.2}}}},
      {"Q",
       {{{0.5, 0}, {1.5, 0}, {2, 0.6}, {2, 3.4}, {1.5, 4}, {0.5, 4}, {0, 3.4}, {0, 0.6}, {0.5, 0}},
        {{1.2, 3}, {2.1, 4.2}}}},
      {"R", {{{0, 4}, {0, 0}, {1.5, 0}, {2, 0.5}, {2, 1.7}, {1.5, 2.2}, {0, 2.2}}, {{1, 2.2}, {2, 4}}}},
      {"S",
       {{{2, 0.5},
         {1.5, 0},
         {0.5, 0},
         {0, 0.5},
         {0, 1.5},
         {0.5, 2},
         {1.5, 2},
         {2, 2.5},
         {2, 3.5},
         {1.5, 4},
         {0.5, 4},
         {0, 3.5}}}},
      {"T", {{{0, 0}, {2, 0}}, {{1, 0}, {1, 4}}}},
      {"U", {{{0, 0}, {0, 3.4}, {0.5, 4}, {1.5, 4}, {2, 3.4}, {2, 0}}}},
      {"V", {{{0, 0}, {1, 4}, {2, 0}}}},
      {"W", {{{0, 0}, {0.4, 4}, {1, 2}, {1.6, 4}, {2, 0}}}},
      {"X", {{{0, 0}, {2, 4}}, {{2, 0}, {0, 4}}}},
      {"Y", {{{0, 0}, {1, 2}, {2, 0}}, {{1, 2}, {1, 4}}}},
      {"Z", {{{0, 0}, {2, 0}, {0, 4}, {2, 4}}}},
      {"1QUESTION",
       {{{0, 1}, {0, 0.5}, {0.5, 0}, {1.5, 0}, {2, 0.5}, {2, 1.3}, {1, 2.2}, {1, 2.9}}, {{1, 3.7}, {1, 4}}}},
  };
  return kGlyphs;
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

void Tubes(cairo_t* cr, double x, double y, const Glyph& glyph, double width, Rgb colour, double alpha) {
  constexpr double kLeft = 22, kTop = 22, kUnitX = 26, kUnitY = 21;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  Source(cr, colour, alpha);
  for (const Stroke& stroke : glyph.strokes) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const double px = x + kLeft + stroke[i].first * kUnitX, py = y + kTop + stroke[i].second * kUnitY;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
  }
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
    for (int frame = 0; frame < kFrames; ++frame) {
      const std::string number = "000" + std::to_string(frame);
      sprites.push_back(
          {std::string("Word/") + glyph.name + number, kTileWidth, kTileHeight,
           [&glyph, frame](cairo_t* cr, double x, double y) { Letter(cr, x, y, glyph, frame); }});
    }
  sprites.push_back({"Word/cover", kTileWidth, kTileHeight, Cover});
  sprites.push_back({"Word/key", 96, 96, Key});
}

}  // namespace tapline
