#include "tools/make_art/gacha_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kSize = 160;
constexpr double kTau = 2 * std::numbers::pi;
constexpr Rgb kNight{0.2, 0.23, 0.42};

// A prize cell: a deep blue tile, lit from the top, with an inner bevel. White tints keep it blue.
void Cell(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 6, y + 6, kSize - 12, kSize - 12, 22);
  FillInked(cr, kNight, y + 6, y + kSize - 6, 6);
  RoundedRect(cr, x + 18, y + 18, kSize - 36, kSize - 36, 14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The cell of a rare prize: a pale tile with a sunburst, so that a prize's tint colours it.
void RareCell(cairo_t* cr, double x, double y) {
  const double cx = x + kSize / 2.0, cy = y + kSize / 2.0;
  RoundedRect(cr, x + 6, y + 6, kSize - 12, kSize - 12, 22);
  FillInked(cr, Lighter(kNight, 0.75), y + 6, y + kSize - 6, 6);
  cairo_save(cr);
  RoundedRect(cr, x + 12, y + 12, kSize - 24, kSize - 24, 18);
  cairo_clip(cr);
  for (int ray = 0; ray < 12; ++ray) {
    const double a = ray * kTau / 12;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, kSize, a, a + kTau / 24);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The highlight over a cell: a gold frame with a soft glow inside and out; the middle stays clear so the
// prize shows through.
void Highlight(cairo_t* cr, double x, double y) {
  for (int ring = 4; ring >= 1; --ring) {
    RoundedRect(cr, x + 8, y + 8, kSize - 16, kSize - 16, 22);
    cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, 0.12);
    cairo_set_line_width(cr, 6.0 * ring);
    cairo_stroke(cr);
  }
  RoundedRect(cr, x + 8, y + 8, kSize - 16, kSize - 16, 22);
  Source(cr, kInk);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  RoundedRect(cr, x + 8, y + 8, kSize - 16, kSize - 16, 22);
  SetShade(cr, 0, y + 8, 0, y + kSize - 8, {{0, Lighter(kGold, 0.6)}, {0.5, kGold}, {1, Darker(kGold, 0.8)}});
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

// One coin edge-on, for the piles: an ellipse with its rim.
void CoinSlice(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 6);
  cairo_scale(cr, 1, 0.42);
  cairo_arc(cr, 0, 0, r, 0, kTau);
  cairo_restore(cr);
  FillInked(cr, Darker(kGold, 0.7), cy - 4, cy + 16, 4);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.42);
  cairo_arc(cr, 0, 0, r, 0, kTau);
  cairo_restore(cr);
  FillInked(cr, kGold, cy - 10, cy + 10, 4);
}

// Three leaning stacks of coins.
void CoinStack(cairo_t* cr, double x, double y) {
  const double base = y + kSize - 28;
  const int heights[] = {4, 7, 5};
  for (int stack = 0; stack < 3; ++stack) {
    const double cx = x + 40 + stack * 40;
    for (int coin = 0; coin < heights[stack]; ++coin)
      CoinSlice(cr, cx + (coin % 2) * 2, base - coin * 13, 24);
  }
  cairo_arc(cr, x + 76, base - 86, 6, 0, kTau);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

// A small chest of dark wood with gold bands, open on a heap of coins.
void CoinChest(cairo_t* cr, double x, double y) {
  const Rgb wood{0.55, 0.3, 0.16};
  // The lid, thrown back.
  RoundedRect(cr, x + 24, y + 26, kSize - 48, 40, 14);
  FillInked(cr, Darker(wood, 0.8), y + 26, y + 66, 6);
  for (int i = 0; i < 5; ++i) CoinSlice(cr, x + 42 + i * 19, y + 72 - (i % 2) * 8, 16);
  // The body.
  RoundedRect(cr, x + 18, y + 76, kSize - 36, 62, 8);
  FillInked(cr, wood, y + 76, y + 138, 6);
  for (double band : {x + 36.0, x + kSize - 46.0}) {
    cairo_rectangle(cr, band, y + 76, 10, 62);
    FillInked(cr, kGold, y + 76, y + 138, 3);
  }
  RoundedRect(cr, x + kSize / 2.0 - 12, y + 92, 24, 26, 6);
  FillInked(cr, kGold, y + 92, y + 118, 4);
}

// A burst of sparkles in the lane colours: the touch-effect prize.
void Sparkle(cairo_t* cr, double x, double y) {
  struct Spark {
    double dx, dy, size;
    Rgb colour;
  };
  const Spark sparks[] = {{80, 76, 46, kCyan},
                          {38, 40, 20, kPurple},
                          {122, 42, 22, kGreen},
                          {118, 118, 18, kRed},
                          {40, 116, 16, kGold}};
  for (const Spark& s : sparks) {
    StarPath(cr, x + s.dx, y + s.dy, 4, s.size, s.size * 0.32, 0);
    FillInked(cr, s.colour, y + s.dy - s.size, y + s.dy + s.size, 4);
  }
  cairo_arc(cr, x + 80, y + 76, 9, 0, kTau);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
}

// The gacha button's picture: a capsule machine with a glass dome of coloured capsules and a gold crank.
void Machine(cairo_t* cr, double x, double y) {
  const double cx = x + kSize / 2.0;
  // The stand.
  cairo_move_to(cr, cx - 44, y + 88);
  cairo_line_to(cr, cx + 44, y + 88);
  cairo_line_to(cr, cx + 52, y + 148);
  cairo_line_to(cr, cx - 52, y + 148);
  cairo_close_path(cr);
  FillInked(cr, kRed, y + 88, y + 148, 6);
  RoundedRect(cr, cx - 20, y + 118, 40, 22, 6);
  FillInked(cr, kInk, y + 118, y + 140, 2);
  // The dome and its capsules.
  cairo_arc(cr, cx, y + 62, 48, 0, kTau);
  SetShade(cr, 0, y + 14, 0, y + 110, {{0, Lighter(kCyan, 0.8)}, {1, Lighter(kCyan, 0.35)}});
  cairo_fill_preserve(cr);
  Source(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  struct Capsule {
    double dx, dy;
    Rgb colour;
  };
  const Capsule capsules[] = {{-22, 78, kPurple}, {4, 84, kGold},    {26, 74, kGreen},
                              {-10, 56, kRed},    {16, 50, kPurple}, {-28, 50, kGold}};
  for (const Capsule& c : capsules) {
    cairo_arc(cr, cx + c.dx, y + c.dy, 13, 0, kTau);
    FillInked(cr, c.colour, y + c.dy - 13, y + c.dy + 13, 3);
  }
  cairo_arc(cr, cx - 22, y + 36, 10, 0, kTau);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  // The crank.
  cairo_arc(cr, cx + 30, y + 104, 9, 0, kTau);
  FillInked(cr, kGold, y + 95, y + 113, 3);
}

}  // namespace

void AddGachaArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Icons/gacha/cell", kSize, kSize, Cell});
  sprites.push_back({"Icons/gacha/cell-rare", kSize, kSize, RareCell});
  sprites.push_back({"Icons/gacha/highlight", kSize, kSize, Highlight});
  sprites.push_back({"Icons/gacha/coin-stack", kSize, kSize, CoinStack});
  sprites.push_back({"Icons/gacha/coin-chest", kSize, kSize, CoinChest});
  sprites.push_back({"Icons/gacha/sparkle", kSize, kSize, Sparkle});
  sprites.push_back({"Icons/gacha/machine", kSize, kSize, Machine});
}

}  // namespace tapline
