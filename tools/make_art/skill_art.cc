#include "tools/make_art/skill_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kIcon = 128;
constexpr double kTau = 2 * std::numbers::pi;

// A disc of `colour` filling the icon, rimmed in ink, for a symbol on top.
void Disc(cairo_t* cr, double x, double y, Rgb colour) {
  cairo_arc(cr, x + kIcon / 2.0, y + kIcon / 2.0, kIcon / 2.0 - 6, 0, kTau);
  FillInked(cr, colour, y + 6, y + kIcon - 6, 6);
}

// Auto play: a cyan disc with a white play triangle and two motion bars behind it.
void AutoPlay(cairo_t* cr, double x, double y) {
  Disc(cr, x, y, kCyan);
  const double cx = x + kIcon / 2.0 + 8, cy = y + kIcon / 2.0;
  cairo_move_to(cr, cx - 22, cy - 30);
  cairo_line_to(cr, cx + 30, cy);
  cairo_line_to(cr, cx - 22, cy + 30);
  cairo_close_path(cr);
  FillInked(cr, kWhite, cy - 30, cy + 30, 5);
  for (int bar = 0; bar < 2; ++bar) {
    RoundedRect(cr, cx - 48 + bar * 12, cy - 18 + bar * 6, 7, 36 - bar * 12, 3);
    Source(cr, kWhite, 0.8);
    cairo_fill(cr);
  }
}

// Healing: a green disc with a white cross and a small heart in its middle.
void Healing(cairo_t* cr, double x, double y) {
  Disc(cr, x, y, kGreen);
  const double cx = x + kIcon / 2.0, cy = y + kIcon / 2.0;
  RoundedRect(cr, cx - 14, cy - 40, 28, 80, 6);
  RoundedRect(cr, cx - 40, cy - 14, 80, 28, 6);
  FillInked(cr, kWhite, cy - 40, cy + 40, 5);
  cairo_move_to(cr, cx, cy + 10);
  cairo_curve_to(cr, cx - 16, cy - 2, cx - 10, cy - 16, cx, cy - 8);
  cairo_curve_to(cr, cx + 10, cy - 16, cx + 16, cy - 2, cx, cy + 10);
  Source(cr, kRed);
  cairo_fill(cr);
}

// Coin bonus: a gold disc with a stack of three coins and a plus.
void CoinBonus(cairo_t* cr, double x, double y) {
  Disc(cr, x, y, Darker(kPurple, 0.8));
  const double cx = x + kIcon / 2.0 - 8;
  for (int coin = 0; coin < 3; ++coin) {
    const double cy = y + 88 - coin * 16;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 30, 0, kTau);
    cairo_restore(cr);
    FillInked(cr, kGold, cy - 14, cy + 14, 4);
  }
  const double px = x + 98, py = y + 40;
  RoundedRect(cr, px - 5, py - 16, 10, 32, 3);
  RoundedRect(cr, px - 16, py - 5, 32, 10, 3);
  FillInked(cr, kWhite, py - 16, py + 16, 3);
}

// The button's face: a dark rounded square with a light rim.
void Frame(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kIcon - 8, kIcon - 8, 24);
  Source(cr, Darker(kPurple, 0.35), 0.9);
  cairo_fill_preserve(cr);
  Source(cr, kWhite, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The refill overlay: the face's shape in translucent ink, filled as far as the refill is left.
void Refill(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kIcon - 8, kIcon - 8, 24);
  Source(cr, kInk, 0.7);
  cairo_fill(cr);
}

}  // namespace

void AddSkillArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Icons/skills/auto-play", kIcon, kIcon, AutoPlay});
  sprites.push_back({"Icons/skills/healing", kIcon, kIcon, Healing});
  sprites.push_back({"Icons/skills/coin-bonus", kIcon, kIcon, CoinBonus});
  sprites.push_back({"Hud/skills/button", kIcon, kIcon, Frame});
  sprites.push_back({"Hud/skills/refill", kIcon, kIcon, Refill});
}

}  // namespace tapline
