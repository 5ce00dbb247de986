#include "tools/make_art/achievement_ui_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr Rgb kNight{0.13, 0.12, 0.27};

// A 9-slice frame (32-texel corners): a deep night fill under a gold rim with an inner light line.
void Frame(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, 120, 120, 26);
  FillInked(cr, kGold, y + 4, y + 124, 4);
  RoundedRect(cr, x + 12, y + 12, 104, 104, 20);
  SetShade(cr, x, y + 12, x, y + 116, {{0, Lighter(kNight, 0.18)}, {1, kNight}});
  cairo_fill(cr);
  RoundedRect(cr, x + 16, y + 16, 96, 96, 17);
  Source(cr, kWhite, 0.16);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The ring an icon sits in: a gold hoop with a soft inner shadow, clear in the middle.
void Ring(cairo_t* cr, double x, double y) {
  const double cx = x + 64, cy = y + 64;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 60, 0, kTau);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, 48, kTau, 0);
  FillInked(cr, kGold, cy - 60, cy + 60, 4);
  cairo_arc(cr, cx, cy, 46, 0, kTau);
  Source(cr, kInk, 0.25);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// Collected: a green seal with eight points and a white tick.
void Badge(cairo_t* cr, double x, double y) {
  const double cx = x + 48, cy = y + 48;
  StarPath(cr, cx, cy, 12, 44, 38, 0);
  FillInked(cr, kGreen, cy - 44, cy + 44, 4);
  cairo_move_to(cr, cx - 18, cy + 2);
  cairo_line_to(cr, cx - 5, cy + 15);
  cairo_line_to(cr, cx + 20, cy - 14);
  Source(cr, kInk);
  cairo_set_line_width(cr, 13);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// Not yet earned: a silver padlock with a keyhole.
void Lock(cairo_t* cr, double x, double y) {
  const double cx = x + 48;
  cairo_arc(cr, cx, y + 40, 22, std::numbers::pi, 0);
  Source(cr, kInk);
  cairo_set_line_width(cr, 15);
  cairo_stroke(cr);
  cairo_arc(cr, cx, y + 40, 22, std::numbers::pi, 0);
  Source(cr, Lighter(kNight, 0.6));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  RoundedRect(cr, x + 18, y + 40, 60, 48, 9);
  FillInked(cr, Lighter(kNight, 0.55), y + 40, y + 88, 4);
  cairo_arc(cr, cx, y + 58, 7, 0, kTau);
  cairo_move_to(cr, cx - 4, y + 60);
  cairo_line_to(cr, cx + 4, y + 60);
  cairo_line_to(cr, cx + 3, y + 76);
  cairo_line_to(cr, cx - 3, y + 76);
  cairo_close_path(cr);
  Source(cr, kInk);
  cairo_fill(cr);
}

// Frosted glass over an unearned medal: a cool disc as large as the ring, lighter at its top, with the
// ring's edges showing through as faint light lines.
void Blur(cairo_t* cr, double x, double y) {
  const double cx = x + 64, cy = y + 64;
  cairo_arc(cr, cx, cy, 61, 0, kTau);
  SetShade(cr, x, y + 3, x, y + 125, {{0, Lighter(kNight, 0.72)}, {1, Lighter(kNight, 0.42)}});
  cairo_fill(cr);
  for (const double radius : {60.0, 47.0}) {
    cairo_arc(cr, cx, cy, radius, 0, kTau);
    Source(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The mode select's tile: a medal on a purple and cyan ribbon with a star in its face.
void Medal(cairo_t* cr, double x, double y) {
  const double cx = x + 64, cy = y + 74;
  const Rgb ribbons[] = {kPurple, kCyan};
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 6, y + 8);
    cairo_line_to(cr, cx + side * 36, y + 8);
    cairo_line_to(cr, cx + side * 18, cy - 30);
    cairo_line_to(cr, cx - side * 8, cy - 30);
    cairo_close_path(cr);
    FillInked(cr, ribbons[side < 0 ? 0 : 1], y + 8, cy - 30, 4);
  }
  cairo_arc(cr, cx, cy, 46, 0, kTau);
  FillInked(cr, kGold, cy - 46, cy + 46, 5);
  StarPath(cr, cx, cy + 2, 5, 28, 12, 0);
  FillInked(cr, Lighter(kGold, 0.5), cy - 26, cy + 28, 4);
  cairo_arc(cr, cx - 18, cy - 22, 7, 0, kTau);
  Source(cr, kWhite, 0.75);
  cairo_fill(cr);
}

}  // namespace

void AddAchievementUiArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Ui/achievement frame", 128, 128, Frame});
  sprites.push_back({"Ui/achievement ring", 128, 128, Ring});
  sprites.push_back({"Ui/achievement badge", 96, 96, Badge});
  sprites.push_back({"Ui/achievement lock", 96, 96, Lock});
  sprites.push_back({"Ui/achievement blur", 128, 128, Blur});
  sprites.push_back({"Ui/achievement medal", 128, 128, Medal});
}

}  // namespace tapline
