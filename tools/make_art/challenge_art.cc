#include "tools/make_art/challenge_art.h"

#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMark = 96;
constexpr Rgb kNight{0.16, 0.13, 0.34};

void InkLine(cairo_t* cr, double width, Rgb colour) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, kInk);
  cairo_set_line_width(cr, width + 6);
  cairo_stroke_preserve(cr);
  Source(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A 9-slice card: a deep violet face with a gold rim and a lit band along its top, 32-texel corners.
void Cell(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, 88, 88, 22);
  FillInked(cr, kNight, y + 4, y + 92, 5);
  RoundedRect(cr, x + 9, y + 9, 78, 78, 18);
  Source(cr, kGold, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, x + 14, y + 14, 68, 18, 9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
}

// A 9-slice rope of gold: the connector between cells, stretched along either axis.
void Connector(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 2, y + 2, 28, 28, 10);
  FillInked(cr, kGold, y + 2, y + 30, 4);
  RoundedRect(cr, x + 8, y + 7, 16, 5, 2.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// A closed padlock over a dark disc.
void Lock(cairo_t* cr, double x, double y) {
  const double cx = x + kMark / 2.0, cy = y + kMark / 2.0;
  cairo_arc(cr, cx, cy, 44, 0, 2 * kPi);
  Source(cr, kInk, 0.75);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy - 8, 16, kPi, 0);
  cairo_line_to(cr, cx + 16, cy + 2);
  cairo_move_to(cr, cx - 16, cy + 2);
  cairo_line_to(cr, cx - 16, cy - 8);
  InkLine(cr, 8, kWhite);
  RoundedRect(cr, cx - 24, cy, 48, 34, 7);
  FillInked(cr, kGold, cy, cy + 34, 4);
  cairo_arc(cr, cx, cy + 14, 5, 0, 2 * kPi);
  cairo_move_to(cr, cx, cy + 14);
  cairo_line_to(cr, cx, cy + 25);
  Source(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A green disc with a tick: passed by a play.
void Passed(cairo_t* cr, double x, double y) {
  const double cx = x + kMark / 2.0, cy = y + kMark / 2.0;
  cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
  FillInked(cr, kGreen, cy - 40, cy + 40, 5);
  cairo_move_to(cr, cx - 20, cy + 2);
  cairo_line_to(cr, cx - 5, cy + 17);
  cairo_line_to(cr, cx + 22, cy - 14);
  InkLine(cr, 9, kWhite);
}

// A screen with a play triangle: a rewarded ad. `tick` adds the small tick of a pass.
void AdScreen(cairo_t* cr, double x, double y, Rgb face, bool tick) {
  const double cx = x + kMark / 2.0, cy = y + kMark / 2.0;
  RoundedRect(cr, cx - 38, cy - 28, 76, 56, 12);
  FillInked(cr, face, cy - 28, cy + 28, 5);
  cairo_move_to(cr, cx - 10, cy - 15);
  cairo_line_to(cr, cx + 16, cy);
  cairo_line_to(cr, cx - 10, cy + 15);
  cairo_close_path(cr);
  FillInked(cr, kWhite, cy - 15, cy + 15, 3);
  cairo_move_to(cr, cx - 16, cy + 30);
  cairo_line_to(cr, cx + 16, cy + 30);
  InkLine(cr, 6, face);
  if (!tick) return;
  cairo_arc(cr, cx + 30, cy - 26, 14, 0, 2 * kPi);
  FillInked(cr, kGreen, cy - 40, cy - 12, 3);
  cairo_move_to(cr, cx + 23, cy - 26);
  cairo_line_to(cr, cx + 29, cy - 20);
  cairo_line_to(cr, cx + 37, cy - 32);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A flame-topped shield with one to four stars: the difficulty of a step.
void Difficulty(cairo_t* cr, double x, double y, int stars, Rgb face) {
  const double cx = x + kMark / 2.0;
  cairo_move_to(cr, cx, y + 8);
  cairo_curve_to(cr, cx + 26, y + 16, cx + 40, y + 14, cx + 40, y + 14);
  cairo_curve_to(cr, cx + 42, y + 54, cx + 24, y + 76, cx, y + 90);
  cairo_curve_to(cr, cx - 24, y + 76, cx - 42, y + 54, cx - 40, y + 14);
  cairo_curve_to(cr, cx - 40, y + 14, cx - 26, y + 16, cx, y + 8);
  cairo_close_path(cr);
  FillInked(cr, face, y + 8, y + 90, 5);
  const double size = stars > 2 ? 9 : 12;
  const double spacing = stars > 2 ? 19 : 24;
  for (int i = 0; i < stars; ++i) {
    const int column = stars > 2 ? i % 2 : i;
    const int row = stars > 2 ? i / 2 : 0;
    const int columns = stars > 2 ? 2 : stars;
    const double sx = cx + (column - (columns - 1) / 2.0) * spacing;
    const double sy = y + (stars > 2 ? 38 + row * 22 : 46);
    StarPath(cr, sx, sy, 5, size, size * 0.45, -kPi / 2);
    FillInked(cr, kGold, sy - size, sy + size, 3);
  }
}

// A 9-slice frame for the failed popup: a deep face under a red rim cracked at its top corners, a faint
// red glow inside the rim; 40-texel corners.
void FailedFrame(cairo_t* cr, double x, double y) {
  constexpr double kSize = 128;
  RoundedRect(cr, x + 5, y + 5, kSize - 10, kSize - 10, 26);
  FillInked(cr, kNight, y + 5, y + kSize - 5, 6);
  RoundedRect(cr, x + 11, y + 11, kSize - 22, kSize - 22, 21);
  Source(cr, kRed);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  RoundedRect(cr, x + 18, y + 18, kSize - 36, kSize - 36, 16);
  Source(cr, kRed, 0.18);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The cracks: short ink zigzags through the rim at both top corners.
  for (const double side : {1.0, -1.0}) {
    const double cx = side > 0 ? x + 24 : x + kSize - 24;
    cairo_move_to(cr, cx - side * 10, y + 6);
    cairo_line_to(cr, cx, y + 14);
    cairo_line_to(cr, cx - side * 4, y + 19);
    cairo_line_to(cr, cx + side * 6, y + 26);
    InkLine(cr, 2, kWhite);
  }
}

Sprite Mark(const std::string& name, void (*draw)(cairo_t*, double, double)) {
  return {"challenges/" + name, kMark, kMark, draw};
}

}  // namespace

void AddChallengeArt(std::vector<Sprite>& sprites) {
  sprites.push_back(Mark("cell", Cell));
  sprites.push_back({"challenges/connector", 32, 32, Connector});
  sprites.push_back(Mark("lock", Lock));
  sprites.push_back({"challenges/failed frame", 128, 128, FailedFrame});
  sprites.push_back(Mark("passed", Passed));
  sprites.push_back(
      Mark("passed by ad", [](cairo_t* cr, double x, double y) { AdScreen(cr, x, y, kCyan, true); }));
  sprites.push_back(
      Mark("ad badge", [](cairo_t* cr, double x, double y) { AdScreen(cr, x, y, kPurple, false); }));
  const struct {
    const char* name;
    int stars;
    Rgb face;
  } kDifficulties[] = {{"easy", 1, kGreen}, {"normal", 2, kCyan}, {"hard", 3, kPurple}, {"hell", 4, kRed}};
  for (const auto& difficulty : kDifficulties) {
    const int stars = difficulty.stars;
    const Rgb face = difficulty.face;
    sprites.push_back(
        {std::string("challenges/difficulty ") + difficulty.name, kMark, kMark,
         [stars, face](cairo_t* cr, double x, double y) { Difficulty(cr, x, y, stars, face); }});
  }
}

}  // namespace tapline
