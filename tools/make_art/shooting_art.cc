#include "tools/make_art/shooting_art.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kGunWidth = 160, kGunHeight = 240;
constexpr int kSight = 128;
constexpr int kFlash = 96;
constexpr int kPad = 192, kKnob = 96;

struct GunLook {
  Rgb body, trim;
  double barrelWidth;  // share of the gun's width
  double barrelTop;    // where the barrel starts, from the top
  int fins;            // cooling fins along the barrel
};

// A gun seen from behind and a little above: a grip at the foot, a body with a glowing core, a barrel
// pointing up the screen with fins across it.
void Gun(cairo_t* cr, double x, double y, const GunLook& look) {
  const double cx = x + kGunWidth / 2.0;
  const double barrel = kGunWidth * look.barrelWidth;
  // Grip.
  RoundedRect(cr, cx - 26, y + 170, 52, 64, 14);
  FillInked(cr, Darker(look.body, 0.55), y + 170, y + 234, 5);
  // Barrel.
  RoundedRect(cr, cx - barrel / 2, y + look.barrelTop, barrel, 150 - look.barrelTop, barrel / 3);
  FillInked(cr, Lighter(look.body, 0.15), y + look.barrelTop, y + 150, 5);
  for (int fin = 0; fin < look.fins; ++fin) {
    const double fy = y + look.barrelTop + 18 + fin * 16;
    RoundedRect(cr, cx - barrel / 2 - 8, fy, barrel + 16, 8, 4);
    FillInked(cr, look.trim, fy, fy + 8, 3);
  }
  // Muzzle ring.
  cairo_arc(cr, cx, y + look.barrelTop + 6, barrel / 2 - 2, 0, kTau);
  FillInked(cr, Darker(look.body, 0.4), y + look.barrelTop, y + look.barrelTop + 12, 4);
  // Body.
  RoundedRect(cr, x + 12, y + 112, kGunWidth - 24, 76, 22);
  FillInked(cr, look.body, y + 112, y + 188, 6);
  // Glowing core.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, y + 150, 4, cx, y + 150, 30);
  cairo_pattern_add_color_stop_rgba(glow, 0, kWhite.r, kWhite.g, kWhite.b, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, look.trim.r, look.trim.g, look.trim.b, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 1, look.trim.r, look.trim.g, look.trim.b, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, y + 150, 30, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Side lights.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * 50, y + 146, 7, 0, kTau);
    Source(cr, look.trim, 0.9);
    cairo_fill(cr);
  }
}

void Gun1(cairo_t* cr, double x, double y) {
  Gun(cr, x, y, {kCyan, kGreen, 0.26, 24, 3});
}
void Gun2(cairo_t* cr, double x, double y) {
  Gun(cr, x, y, {kPurple, kGold, 0.22, 40, 2});
}
void Gun3(cairo_t* cr, double x, double y) {
  Gun(cr, x, y, {Darker(kRed, 0.85), kGold, 0.38, 14, 4});
}

// The sight: a white ring with four ticks and a red centre, inked so it reads over any note.
void Sight(cairo_t* cr, double x, double y) {
  const double c = kSight / 2.0;
  for (const auto& [width, colour, alpha] : {std::tuple{14.0, kInk, 0.9}, std::tuple{7.0, kWhite, 1.0}}) {
    cairo_set_line_width(cr, width);
    Source(cr, colour, alpha);
    cairo_arc(cr, x + c, y + c, 40, 0, kTau);
    cairo_stroke(cr);
    for (int tick = 0; tick < 4; ++tick) {
      const double a = tick * kTau / 4;
      cairo_move_to(cr, x + c + std::cos(a) * 26, y + c + std::sin(a) * 26);
      cairo_line_to(cr, x + c + std::cos(a) * 58, y + c + std::sin(a) * 58);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, x + c, y + c, 9, 0, kTau);
  FillInked(cr, kRed, y + c - 9, y + c + 9, 3);
}

// One puff of the muzzle flash: a hot white core in a gold star.
void Flash(cairo_t* cr, double x, double y) {
  const double c = kFlash / 2.0;
  cairo_pattern_t* halo = cairo_pattern_create_radial(x + c, y + c, 2, x + c, y + c, c);
  cairo_pattern_add_color_stop_rgba(halo, 0, kWhite.r, kWhite.g, kWhite.b, 1);
  cairo_pattern_add_color_stop_rgba(halo, 0.35, kGold.r, kGold.g, kGold.b, 0.9);
  cairo_pattern_add_color_stop_rgba(halo, 1, kRed.r, kRed.g, kRed.b, 0);
  cairo_set_source(cr, halo);
  StarPath(cr, x + c, y + c, 8, c, c * 0.45, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
}

// The tap line across the lanes: a soft bar that pulses in play.
void TapLine(cairo_t* cr, double x, double y) {
  SetShade(cr, x, y, x, y + 32, {{0, Lighter(kCyan, 0.4)}, {0.5, kWhite}, {1, Lighter(kCyan, 0.4)}});
  RoundedRect(cr, x + 4, y + 8, 504, 16, 8);
  cairo_fill(cr);
}

// The joystick's pad: a dark glass disc in an inked ring, with a chevron at each of the four ways.
void JoystickPad(cairo_t* cr, double x, double y) {
  const double c = kPad / 2.0;
  cairo_arc(cr, x + c, y + c, c - 8, 0, kTau);
  Source(cr, kInk, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 10);
  Source(cr, kInk, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  Source(cr, Lighter(kCyan, 0.3), 1);
  cairo_stroke(cr);
  for (int way = 0; way < 4; ++way) {
    const double a = way * kTau / 4;
    const double tip = c - 22, back = c - 40, half = 14;
    const double ux = std::cos(a), uy = std::sin(a);
    cairo_move_to(cr, x + c + ux * tip, y + c + uy * tip);
    cairo_line_to(cr, x + c + ux * back - uy * half, y + c + uy * back + ux * half);
    cairo_line_to(cr, x + c + ux * back + uy * half, y + c + uy * back - ux * half);
    cairo_close_path(cr);
    Source(cr, kWhite, 0.85);
    cairo_fill(cr);
  }
}

// The joystick's knob: a lit cyan ball with an inked rim.
void JoystickKnob(cairo_t* cr, double x, double y) {
  const double c = kKnob / 2.0;
  cairo_pattern_t* ball = cairo_pattern_create_radial(x + c - 12, y + c - 14, 4, x + c, y + c, c - 6);
  cairo_pattern_add_color_stop_rgba(ball, 0, kWhite.r, kWhite.g, kWhite.b, 1);
  cairo_pattern_add_color_stop_rgba(ball, 0.4, Lighter(kCyan, 0.2).r, Lighter(kCyan, 0.2).g,
                                    Lighter(kCyan, 0.2).b, 1);
  cairo_pattern_add_color_stop_rgba(ball, 1, Darker(kCyan, 0.6).r, Darker(kCyan, 0.6).g, Darker(kCyan, 0.6).b,
                                    1);
  cairo_set_source(cr, ball);
  cairo_arc(cr, x + c, y + c, c - 6, 0, kTau);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(ball);
  cairo_set_line_width(cr, 6);
  Source(cr, kInk, 0.9);
  cairo_stroke(cr);
}

}  // namespace

void AddShootingArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Shooting/gun-1", kGunWidth, kGunHeight, Gun1});
  sprites.push_back({"Shooting/gun-2", kGunWidth, kGunHeight, Gun2});
  sprites.push_back({"Shooting/gun-3", kGunWidth, kGunHeight, Gun3});
  sprites.push_back({"Shooting/sight", kSight, kSight, Sight});
  sprites.push_back({"Shooting/flash", kFlash, kFlash, Flash});
  sprites.push_back({"Shooting/tap-line", 512, 32, TapLine, 0.5});
  sprites.push_back({"Shooting/joystick-pad", kPad, kPad, JoystickPad});
  sprites.push_back({"Shooting/joystick-knob", kKnob, kKnob, JoystickKnob});
}

}  // namespace tapline
