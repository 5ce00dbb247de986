/*
 * Draws a burst as a short run of frames and adds each frame to the caller's list as a sprite.
 * AddHitSplash hands DrawSplash to AddSplashFrames, which wraps it in one closure per frame with
 * that frame's t fixed inside. Nothing is painted until a closure is called, and DrawSplash works
 * out every size and opacity from t alone, so the frames can be drawn in any order.
 */
#include "tools/make_art/hit_splash.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr int kPetals = 8;

// A kite pointing away from (cx, cy) along `angle`: from `base` out for `length`, `half` wide at its
// shoulder, a third of the way out.
void Kite(cairo_t* cr, double cx, double cy, double angle, double base, double length, double half) {
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double shoulder = base + length / 3;
  cairo_move_to(cr, cx + base * dx, cy + base * dy);
  cairo_line_to(cr, cx + shoulder * dx - half * dy, cy + shoulder * dy + half * dx);
  cairo_line_to(cr, cx + (base + length) * dx, cy + (base + length) * dy);
  cairo_line_to(cr, cx + shoulder * dx + half * dy, cy + shoulder * dy - half * dx);
  cairo_close_path(cr);
}

// Frame `t` (0 first, towards 1 last) centred on (cx, cy): a flash that fades fast, a ring that opens and
// thins, kites thrown out past it and four glints on the diagonals.
void DrawSplash(cairo_t* cr, double cx, double cy, double t) {
  const double open = 1 - (1 - t) * (1 - t);  // fast out, slow at the end
  // On the last of the six frames t is 5/6, so fade is still about 0.31.
  const double fade = 1 - t * t;
  cairo_pattern_t* flash = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 44 + 56 * t);
  cairo_pattern_add_color_stop_rgba(flash, 0, 1, 1, 1, 0.95 * std::pow(1 - t, 1.5));
  cairo_pattern_add_color_stop_rgba(flash, 1, 1, 1, 1, 0);
  cairo_set_source(cr, flash);
  cairo_arc(cr, cx, cy, 44 + 56 * t, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(flash);

  const double ring = 40 + 52 * open, width = 4 + 16 * (1 - t);
  cairo_set_line_width(cr, width);
  cairo_arc(cr, cx, cy, ring, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 0.72, 0.72, 0.72, 0.9 * fade);
  cairo_stroke(cr);
  cairo_set_line_width(cr, width * 0.45);
  cairo_arc(cr, cx, cy, ring - width * 0.15, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 1, 1, 1, fade);
  cairo_stroke(cr);

  // The kites' tips reach furthest near t = 0.57, about 121 from the centre, then draw back a
  // little. The design square ends at 128, so a longer kite has only some 7 units to spare.
  for (int i = 0; i < kPetals; ++i) {
    const double angle = (i + 0.5) * 2 * std::numbers::pi / kPetals;
    const double base = ring + width * 0.3, length = 18 + 40 * (1 - t), half = 11 * (1 - 0.6 * t);
    // The grey kite goes down first; the white one, half its size, then covers it from 0.15 to
    // 0.65 of its length.
    for (const double share : {1.0, 0.5}) {
      Kite(cr, cx, cy, angle, base + length * (1 - share) * 0.3, length * share, half * share);
      const double grey = share < 1 ? 1 : 0.75;
      cairo_set_source_rgba(cr, grey, grey, grey, fade);
      cairo_fill(cr);
    }
  }

  // The glints start midway between two kites and drift round by 9 degrees times t.
  for (int i = 0; i < 4; ++i) {
    const double angle = i * std::numbers::pi / 2 + std::numbers::pi / 4 * (1 + 0.2 * t);
    const double r = 40 + 60 * open, size = 16 * (1 - t) + 3;
    StarPath(cr, cx + r * std::cos(angle), cy + r * std::sin(angle), 4, size, size * 0.3, angle);
    cairo_set_source_rgba(cr, 1, 1, 1, fade);
    cairo_fill(cr);
  }
}

}  // namespace

void AddSplashFrames(std::vector<Sprite>& sprites, const std::string& prefix, const SplashDraw& draw) {
  for (int frame = 0; frame < kSplashFrames; ++frame) {
    char index[8];
    std::snprintf(index, sizeof index, "%04d", frame);
    const double t = static_cast<double>(frame) / kSplashFrames;
    // The closure holds its own copy of draw, because the caller's object may be gone when the
    // sprite is painted. Translating before scaling keeps x and y in output pixels.
    sprites.push_back({prefix + index, kSplashSize, kSplashSize,
                       [draw, t](cairo_t* cr, double x, double y) {
                         cairo_save(cr);
                         cairo_translate(cr, x, y);
                         cairo_scale(cr, static_cast<double>(kSplashSize) / kSplashDesignSize,
                                     static_cast<double>(kSplashSize) / kSplashDesignSize);
                         draw(cr, kSplashDesignSize / 2.0, kSplashDesignSize / 2.0, t);
                         cairo_restore(cr);
                       },
                       0.5});
  }
}

void AddHitSplash(std::vector<Sprite>& sprites) {
  AddSplashFrames(sprites, "Effects/splash", DrawSplash);
}

}  // namespace tapline
