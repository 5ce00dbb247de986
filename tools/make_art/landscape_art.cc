#include "tools/make_art/landscape_art.h"

#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kNight{0.16, 0.13, 0.34};
constexpr Rgb kLanes[] = {kPurple, kCyan, kGreen, kRed};
// The arrows point left, down, up and right: the lanes' order.
constexpr double kArrowTurns[] = {kPi, kPi / 2, -kPi / 2, 0};
constexpr const char* kArrowNames[] = {"left", "down", "up", "right"};

// A 9-slice strip of a full-height lane: a faint face that brightens toward the foot, rimmed in white.
void Strip(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 3, y + 3, 58, 122, 14);
  SetShade(cr, 0, y, 0, y + 128, {{0, kNight}, {1, Lighter(kNight, 0.25)}});
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// An arrow in a lane's colour on a round dark button, pointing along `turn` (0: right).
void ArrowButton(cairo_t* cr, double x, double y, double size, Rgb colour, double turn) {
  const double cx = x + size / 2, cy = y + size / 2, r = size * 0.44;
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillInked(cr, kNight, cy - r, cy + r, size * 0.05);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  const double a = r * 0.62;
  cairo_move_to(cr, a, 0);
  cairo_line_to(cr, -a * 0.35, -a * 0.8);
  cairo_line_to(cr, -a * 0.35, -a * 0.3);
  cairo_line_to(cr, -a, -a * 0.3);
  cairo_line_to(cr, -a, a * 0.3);
  cairo_line_to(cr, -a * 0.35, a * 0.3);
  cairo_line_to(cr, -a * 0.35, a * 0.8);
  cairo_close_path(cr);
  cairo_restore(cr);
  FillInked(cr, colour, cy - a, cy + a, size * 0.035);
}

// A small receptor disc of a lane.
void Receptor(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillInked(cr, colour, cy - r, cy + r, 2.5);
}

// A control mode's preview: a wide screen with the opponent's lanes left, the player's right, and the
// mode's own way of pressing (mode 3's strips, mode 4's buttons).
void Preview(cairo_t* cr, double x, double y, int mode) {
  constexpr double kW = 256, kH = 144;
  RoundedRect(cr, x + 4, y + 4, kW - 8, kH - 8, 14);
  FillInked(cr, kNight, y + 4, y + kH - 4, 4);
  const double line = y + kH * 0.72;
  if (mode == 3) {
    for (int s = 0; s < 4; ++s) {
      RoundedRect(cr, x + 14 + s * 58, y + 14, 54, kH - 28, 8);
      Source(cr, kLanes[s], 0.22);
      cairo_fill(cr);
    }
  }
  const double spread = mode == 2 ? 26 : 22;
  const double left = mode == 2 ? 44 : 40, right = mode == 2 ? 136 : 150;
  for (int lane = 0; lane < 4; ++lane) {
    Receptor(cr, x + left + lane * spread, line, 8, Darker(kLanes[lane], 0.7));
    Receptor(cr, x + right + lane * spread, line, 10, kLanes[lane]);
  }
  if (mode == 4)
    for (int lane = 0; lane < 4; ++lane)
      ArrowButton(cr, x + 14 + lane * 30, y + kH * 0.35, 28, kLanes[lane], kArrowTurns[lane]);
  // Falling notes above the player's lanes.
  for (int lane = 0; lane < 4; ++lane) {
    RoundedRect(cr, x + right + lane * spread - 9, y + 24 + (lane % 2) * 26, 18, 9, 4);
    Source(cr, kLanes[lane]);
    cairo_fill(cr);
  }
}

}  // namespace

void AddLandscapeArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Landscape/strip", 64, 128, Strip});
  for (int lane = 0; lane < 4; ++lane)
    sprites.push_back({std::string("Landscape/button_") + kArrowNames[lane], 128, 128,
                       [lane](cairo_t* cr, double x, double y) {
                         ArrowButton(cr, x, y, 128, kLanes[lane], kArrowTurns[lane]);
                       }});
  for (int mode = 1; mode <= 4; ++mode)
    sprites.push_back({"Landscape/preview_mode" + std::to_string(mode), 256, 144,
                       [mode](cairo_t* cr, double x, double y) { Preview(cr, x, y, mode); }});
}

}  // namespace tapline
