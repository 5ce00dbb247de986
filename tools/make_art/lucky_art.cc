#include "tools/make_art/lucky_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kStar = 128;
constexpr double kTau = 2 * std::numbers::pi;
constexpr double kUp = -std::numbers::pi / 2;

// A five-point star with a soft glow of `glow` behind it, a lighter inner star and a gleam.
void Star(cairo_t* cr, double x, double y, Rgb body, Rgb glow, double glowAlpha) {
  const double cx = x + kStar / 2.0, cy = y + kStar / 2.0 + 4;
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 8, cx, cy, kStar / 2.0);
  cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, glowAlpha);
  cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
  cairo_set_source(cr, halo);
  cairo_arc(cr, cx, cy, kStar / 2.0, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  StarPath(cr, cx, cy, 5, 54, 23, kUp);
  FillInked(cr, body, cy - 54, cy + 44, 6);
  StarPath(cr, cx, cy + 2, 5, 28, 12, kUp);
  Source(cr, Lighter(body, 0.5), 0.8);
  cairo_fill(cr);
  cairo_arc(cr, cx - 14, cy - 18, 6, 0, kTau);
  Source(cr, kWhite, 0.85);
  cairo_fill(cr);
}

// The falling star: gold with a cyan trail above it, drawn to read against the lanes.
void FallingStar(cairo_t* cr, double x, double y) {
  for (int streak = 0; streak < 3; ++streak) {
    const double sx = x + kStar / 2.0 + (streak - 1) * 16;
    cairo_pattern_t* trail = cairo_pattern_create_linear(sx, y, sx, y + 40);
    cairo_pattern_add_color_stop_rgba(trail, 0, kCyan.r, kCyan.g, kCyan.b, 0);
    cairo_pattern_add_color_stop_rgba(trail, 1, kCyan.r, kCyan.g, kCyan.b, 0.7);
    cairo_set_source(cr, trail);
    RoundedRect(cr, sx - 3, y, 6, 42, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(trail);
  }
  Star(cr, x, y, kGold, kGold, 0.55);
}

// The boost star waiting for its tap: pale and cool.
void StarOff(cairo_t* cr, double x, double y) {
  Star(cr, x, y, Lighter(Darker(kGold, 0.75), 0.35), kWhite, 0.25);
}

// The lit boost star: bright gold in a warm halo.
void StarOn(cairo_t* cr, double x, double y) {
  Star(cr, x, y, Lighter(kGold, 0.15), kGold, 0.8);
}

// A white glove pointing up with its index finger at the left edge of the palm, the thumb out to the
// left, the other fingers curled as three knuckles on the right, and a purple cuff.
void Hand(cairo_t* cr, double x, double y) {
  const double left = x + 26;
  RoundedRect(cr, x + 6, y + 56, 34, 18, 9);
  FillInked(cr, kWhite, y + 56, y + 74, 5);
  RoundedRect(cr, left, y + 4, 20, 56, 10);
  FillInked(cr, kWhite, y + 4, y + 60, 5);
  RoundedRect(cr, left, y + 42, 60, 46, 14);
  FillInked(cr, kWhite, y + 42, y + 88, 5);
  for (int knuckle = 0; knuckle < 3; ++knuckle) {
    cairo_arc(cr, left + 28 + knuckle * 12, y + 48, 7, std::numbers::pi, kTau);
    Source(cr, kInk, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  RoundedRect(cr, left + 2, y + 86, 56, 18, 6);
  FillInked(cr, kPurple, y + 86, y + 104, 5);
}

}  // namespace

void AddLuckyArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Hud/lucky/star", kStar, kStar, FallingStar});
  sprites.push_back({"Hud/lucky/star-off", kStar, kStar, StarOff});
  sprites.push_back({"Hud/lucky/star-on", kStar, kStar, StarOn});
  sprites.push_back({"Hud/lucky/hand", 96, 112, Hand});
}

}  // namespace tapline
