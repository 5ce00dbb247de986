#include "tools/make_art/two_player_art.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "tools/make_art/stroke_text.h"

namespace tapline {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kNight{0.16, 0.13, 0.34};
// P1 plays the lower board, P2 the upper one: each side keeps one colour on every piece.
constexpr Rgb kFirst = kCyan, kSecond = kRed;

// The bar's rim: ink outside, a faint light inside, and a gold notch above and below its middle, where the
// two shares stand while the scores are even.
void Bar(cairo_t* cr, double x, double y) {
  constexpr double kWidth = 600, kHeight = 48, kRim = 8;
  RoundedRect(cr, x + kRim / 2, y + kRim / 2, kWidth - kRim, kHeight - kRim, (kHeight - kRim) / 2);
  Source(cr, kInk);
  cairo_set_line_width(cr, kRim);
  cairo_stroke(cr);
  RoundedRect(cr, x + kRim + 1, y + kRim + 1, kWidth - 2 * kRim - 2, kHeight - 2 * kRim - 2,
              (kHeight - 2 * kRim - 2) / 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (const double edge : {y + 1.0, y + kHeight - 1}) {
    const double inward = edge < y + kHeight / 2 ? 1 : -1;
    cairo_move_to(cr, x + kWidth / 2 - 9, edge);
    cairo_line_to(cr, x + kWidth / 2 + 9, edge);
    cairo_line_to(cr, x + kWidth / 2, edge + inward * 12);
    cairo_close_path(cr);
    FillInked(cr, kGold, edge - 12, edge + 12, 2);
  }
}

// A chevron pointing up (dir -1) or down (dir 1) centred on (cx, cy).
void Chevron(cairo_t* cr, double cx, double cy, double size, double dir, Rgb colour) {
  cairo_move_to(cr, cx - size, cy - dir * size / 2);
  cairo_line_to(cr, cx, cy + dir * size / 2);
  cairo_line_to(cr, cx + size, cy - dir * size / 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, colour, 0.85);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The band across the screen's middle that parts the boards: a dark face lit in P2's colour along its upper
// edge and in P1's along its lower, each half with chevrons towards its own board. 9-sliced across (its
// ends keep 40 texels), so it stretches to any width.
void Divider(cairo_t* cr, double x, double y) {
  constexpr double kWidth = 256, kHeight = 64;
  cairo_rectangle(cr, x, y + 6, kWidth, kHeight - 12);
  SetShade(cr, 0, y + 6, 0, y + kHeight - 6,
           {{0, Darker(kSecond, 0.35)}, {0.5, kNight}, {1, Darker(kFirst, 0.35)}});
  cairo_fill(cr);
  for (const auto& [edge, colour] : {std::pair{y + 4.0, kSecond}, std::pair{y + kHeight - 4, kFirst}}) {
    cairo_rectangle(cr, x, edge - 3, kWidth, 6);
    Source(cr, Lighter(colour, 0.2));
    cairo_fill(cr);
    cairo_rectangle(cr, x, edge - 1, kWidth, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
  }
  for (int i = 0; i < 3; ++i) {
    const double cx = x + 88 + i * 40;
    Chevron(cr, cx, y + 20, 9, -1, kSecond);
    Chevron(cr, cx, y + kHeight - 20, 9, 1, kFirst);
  }
}

// A pill in a side's colour, with the side's name on it when one is given.
void Tag(cairo_t* cr, double x, double y, Rgb colour, const std::string& name) {
  constexpr double kWidth = 160, kHeight = 72;
  RoundedRect(cr, x + 5, y + 5, kWidth - 10, kHeight - 10, (kHeight - 10) / 2);
  FillInked(cr, colour, y + 5, y + kHeight - 5, 6);
  RoundedRect(cr, x + 18, y + 12, kWidth - 36, 14, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
  if (!name.empty()) DrawText(cr, name, x + kWidth / 2, y + kHeight / 2, 6.5, kWhite, true);
}

// The ring a side's character icon sits in on the result screen: gold, with the four lane colours as gems.
void IconRing(cairo_t* cr, double x, double y) {
  constexpr double kSize = 192;
  const double cx = x + kSize / 2, cy = y + kSize / 2;
  cairo_arc(cr, cx, cy, 84, 0, 2 * kPi);
  Source(cr, kNight, 0.9);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 86, 0, 2 * kPi);
  Source(cr, kInk);
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  Source(cr, kGold);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  constexpr Rgb kGems[] = {kPurple, kCyan, kGreen, kRed};
  for (int i = 0; i < 4; ++i) {
    const double a = -kPi / 2 + i * kPi / 2;
    cairo_arc(cr, cx + 86 * std::cos(a), cy + 86 * std::sin(a), 9, 0, 2 * kPi);
    FillInked(cr, kGems[i], cy - 9, cy + 9, 3);
  }
}

// The winner's crown: three gold points with gems, over a band.
void Crown(cairo_t* cr, double x, double y) {
  constexpr double kWidth = 160, kHeight = 112;
  const double base = y + kHeight - 18, top = y + 14;
  cairo_move_to(cr, x + 16, base);
  cairo_line_to(cr, x + 22, top + 30);
  cairo_line_to(cr, x + 52, top + 52);
  cairo_line_to(cr, x + kWidth / 2, top);
  cairo_line_to(cr, x + kWidth - 52, top + 52);
  cairo_line_to(cr, x + kWidth - 22, top + 30);
  cairo_line_to(cr, x + kWidth - 16, base);
  cairo_close_path(cr);
  FillInked(cr, kGold, top, base, 6);
  RoundedRect(cr, x + 12, base - 4, kWidth - 24, 18, 6);
  FillInked(cr, Darker(kGold, 0.85), base - 4, base + 14, 5);
  const std::pair<double, Rgb> gems[] = {{x + 42, kCyan}, {x + kWidth / 2, kRed}, {x + kWidth - 42, kGreen}};
  for (const auto& [gx, colour] : gems) {
    cairo_arc(cr, gx, base + 5, 5, 0, 2 * kPi);
    FillInked(cr, colour, base, base + 10, 2);
  }
  for (const double px : {x + 22, x + kWidth / 2, x + kWidth - 22}) {
    cairo_arc(cr, px, px == x + kWidth / 2 ? top : top + 30, 7, 0, 2 * kPi);
    FillInked(cr, kWhite, top - 7, top + 37, 3);
  }
}

}  // namespace

void AddTwoPlayerArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"TwoPlayer/bar", 600, 48, Bar});
  sprites.push_back({"TwoPlayer/divider", 256, 64, Divider});
  sprites.push_back(
      {"TwoPlayer/tag_p1", 160, 72, [](cairo_t* cr, double x, double y) { Tag(cr, x, y, kFirst, "P1"); }});
  sprites.push_back(
      {"TwoPlayer/tag_p2", 160, 72, [](cairo_t* cr, double x, double y) { Tag(cr, x, y, kSecond, "P2"); }});
  sprites.push_back(
      {"TwoPlayer/tag", 160, 72, [](cairo_t* cr, double x, double y) { Tag(cr, x, y, kNight, ""); }});
  sprites.push_back({"TwoPlayer/icon_ring", 192, 192, IconRing});
  sprites.push_back({"TwoPlayer/crown", 160, 112, Crown});
}

}  // namespace tapline
