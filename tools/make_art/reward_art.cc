/*
 * Paints three reward icons, a coin, a ticket and a gift box, each on a square of the same size
 * and built up from back to front. AddRewardArt appends them to the caller's list as functions
 * that paint when called.
 */
#include "tools/make_art/reward_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kSize = 160;
constexpr double kTau = 2 * std::numbers::pi;

// A gold coin seen a little from the side: its rim, the face with a ring and a star struck in it.
void Coin(cairo_t* cr, double x, double y) {
  const double cx = x + kSize / 2.0, cy = y + kSize / 2.0;
  cairo_save(cr);
  // The rim is a flattened circle, 66 * 0.92 = 60.7 high, set 10 below the face's centre, so about
  // 13 pixels of it show under the face. The scale is undone before inking, which keeps the
  // outline equally thick all round.
  cairo_translate(cr, cx, cy + 6);
  cairo_scale(cr, 1, 0.92);
  cairo_arc(cr, 0, 0, 66, 0, kTau);
  cairo_restore(cr);
  FillInked(cr, Darker(kGold, 0.7), cy - 56, cy + 70, 6);
  cairo_arc(cr, cx, cy - 4, 58, 0, kTau);
  FillInked(cr, kGold, cy - 62, cy + 54, 5);
  cairo_arc(cr, cx, cy - 4, 44, 0, kTau);
  cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.35);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  StarPath(cr, cx, cy - 4, 5, 30, 13, -std::numbers::pi / 2);
  FillInked(cr, Lighter(kGold, 0.45), cy - 34, cy + 26, 4);
  // The gleam across the upper left of the face.
  cairo_arc(cr, cx - 24, cy - 34, 9, 0, kTau);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_fill(cr);
}

// A spin ticket: a cyan stub with notched ends, a dashed tear line and a star.
void Ticket(cairo_t* cr, double x, double y) {
  const double left = x + 14, top = y + 42, width = kSize - 28, height = kSize - 84;
  cairo_save(cr);
  // Moving the origin to the picture's centre and back makes the ticket turn about its own middle;
  // the negative angle tilts it about 10 degrees anticlockwise.
  cairo_translate(cr, x + kSize / 2.0, y + kSize / 2.0);
  cairo_rotate(cr, -0.18);
  cairo_translate(cr, -(x + kSize / 2.0), -(y + kSize / 2.0));
  cairo_new_path(cr);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + width, top);
  // The negative direction takes each half circle through the ticket's inside, which makes a
  // notch; cairo_arc would make a bulge.
  cairo_arc_negative(cr, left + width, top + height / 2, 12, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_line_to(cr, left + width, top + height);
  cairo_line_to(cr, left, top + height);
  cairo_arc_negative(cr, left, top + height / 2, 12, std::numbers::pi / 2, -std::numbers::pi / 2);
  cairo_close_path(cr);
  FillInked(cr, kCyan, top, top + height, 6);
  const double tear = left + width * 0.68;
  const double dashes[] = {7, 6};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, tear, top + 8);
  cairo_line_to(cr, tear, top + height - 8);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Dashes stay set until cleared, and would otherwise break up the star's outline.
  cairo_set_dash(cr, nullptr, 0, 0);
  StarPath(cr, left + width * 0.36, top + height / 2, 5, 22, 9, -std::numbers::pi / 2);
  FillInked(cr, kGold, top + height / 2 - 22, top + height / 2 + 18, 4);
  cairo_restore(cr);
}

// A gift box in purple with a gold ribbon and bow.
void Gift(cairo_t* cr, double x, double y) {
  const double cx = x + kSize / 2.0;
  RoundedRect(cr, x + 26, y + 70, kSize - 52, 72, 8);
  FillInked(cr, kPurple, y + 70, y + 142, 6);
  RoundedRect(cr, x + 18, y + 50, kSize - 36, 28, 8);
  FillInked(cr, Lighter(kPurple, 0.2), y + 50, y + 78, 6);
  // The ribbon runs from the lid's top to the box's foot, 50 + 92 = 142, so it is painted after
  // both.
  cairo_rectangle(cr, cx - 11, y + 50, 22, 92);
  FillInked(cr, kGold, y + 50, y + 142, 4);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // Each loop is 16 * 1.4 = 22.4 wide from a centre 20 out, so the two overlap slightly in the
    // middle, where the knot then covers them.
    cairo_translate(cr, cx + side * 20, y + 38);
    cairo_scale(cr, 1.4, 0.85);
    cairo_arc(cr, 0, 0, 16, 0, kTau);
    cairo_restore(cr);
    FillInked(cr, kGold, y + 24, y + 52, 4);
  }
  cairo_arc(cr, cx, y + 44, 9, 0, kTau);
  FillInked(cr, Darker(kGold, 0.85), y + 35, y + 53, 4);
}

}  // namespace

void AddRewardArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Icons/rewards/coin", kSize, kSize, Coin});
  sprites.push_back({"Icons/rewards/spin-ticket", kSize, kSize, Ticket});
  sprites.push_back({"Icons/rewards/gift", kSize, kSize, Gift});
}

}  // namespace tapline
