#include "tools/make_art/login_bonus_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kCell = 128;
constexpr double kTau = 2 * std::numbers::pi;

// A rounded tile in near-white with an inked rim, a soft lower shade and a gleam along the top, so a tint
// gives it the state's colour and keeps its relief.
void DayCell(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 6, y + 6, kCell - 12, kCell - 12, 22);
  FillInked(cr, kWhite, y + 6, y + kCell - 6, 6);
  RoundedRect(cr, x + 18, y + 16, kCell - 36, 14, 7);
  Source(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
  cairo_arc(cr, x + kCell / 2.0, y + kCell * 0.58, 30, 0, kTau);
  Source(cr, Darker(kWhite, 0.85), 0.6);
  cairo_fill(cr);
}

// A green disc with a white tick, inked.
void ClaimedMark(cairo_t* cr, double x, double y) {
  const double cx = x + kCell / 2.0, cy = y + kCell / 2.0;
  cairo_arc(cr, cx, cy, 52, 0, kTau);
  FillInked(cr, Darker(kGreen, 0.75), cy - 52, cy + 52, 6);
  cairo_move_to(cr, cx - 28, cy + 2);
  cairo_line_to(cr, cx - 8, cy + 24);
  cairo_line_to(cr, cx + 30, cy - 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, kInk);
  cairo_set_line_width(cr, 22);
  cairo_stroke_preserve(cr);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
}

// A calendar page: a red binding with two rings over a white sheet with a gold star on it.
void Calendar(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 14, y + 26, kCell - 28, kCell - 36, 12);
  FillInked(cr, kWhite, y + 26, y + kCell - 10, 6);
  RoundedRect(cr, x + 14, y + 26, kCell - 28, 28, 12);
  FillInked(cr, kRed, y + 26, y + 54, 6);
  for (double ring : {x + 42.0, x + kCell - 42.0}) {
    RoundedRect(cr, ring - 6, y + 12, 12, 28, 6);
    FillInked(cr, Darker(kWhite, 0.8), y + 12, y + 40, 4);
  }
  StarPath(cr, x + kCell / 2.0, y + 86, 5, 26, 11, -std::numbers::pi / 2);
  FillInked(cr, kGold, y + 60, y + 110, 4);
}

}  // namespace

void AddLoginBonusArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Ui/day cell", kCell, kCell, DayCell});
  sprites.push_back({"Ui/claimed", kCell, kCell, ClaimedMark});
  sprites.push_back({"Ui/calendar", kCell, kCell, Calendar});
}

}  // namespace tapline
