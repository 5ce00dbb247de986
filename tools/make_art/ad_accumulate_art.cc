/*
 * Draws a check box as five still sprites: one empty, then four on green in which the tick grows
 * by quarters. AddAdAccumulateArt appends them in that order, and the ticked ones run Box first
 * and Tick over it, since both paint the same square.
 */
#include "tools/make_art/ad_accumulate_art.h"

#include <string>

namespace tapline {
namespace {

constexpr int kSize = 96;
constexpr int kTickFrames = 4;
constexpr Rgb kEmpty{0.2, 0.23, 0.4};

void Box(cairo_t* cr, double x, double y, Rgb colour) {
  RoundedRect(cr, x + 8, y + 8, kSize - 16, kSize - 16, 16);
  FillInked(cr, colour, y + 8, y + kSize - 8);
}

// The tick's stroke from its short arm through the corner to the end of its long arm; `drawn` is the part
// of it already made, 0 to 1.
void Tick(cairo_t* cr, double x, double y, double drawn) {
  const double points[3][2] = {{x + 24, y + 50}, {x + 42, y + 68}, {x + 74, y + 30}};
  const double shortArm = 0.35;
  cairo_move_to(cr, points[0][0], points[0][1]);
  // The short arm takes the first 0.35 of `drawn`, close to its share of the whole length. At 0.25
  // the stroke stops 0.71 of the way down the short arm; at 0.5 it has passed the corner and gone
  // 0.23 of the way along the long one.
  if (drawn <= shortArm) {
    const double t = drawn / shortArm;
    cairo_line_to(cr, points[0][0] + (points[1][0] - points[0][0]) * t,
                  points[0][1] + (points[1][1] - points[0][1]) * t);
  } else {
    const double t = (drawn - shortArm) / (1 - shortArm);
    cairo_line_to(cr, points[1][0], points[1][1]);
    cairo_line_to(cr, points[1][0] + (points[2][0] - points[1][0]) * t,
                  points[1][1] + (points[2][1] - points[1][1]) * t);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, kInk);
  cairo_set_line_width(cr, 16);
  cairo_stroke_preserve(cr);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

}  // namespace

void AddAdAccumulateArt(std::vector<Sprite>& sprites) {
  sprites.push_back(
      {"Ui/tick box", kSize, kSize, [](cairo_t* cr, double x, double y) { Box(cr, x, y, kEmpty); }});
  for (int frame = 0; frame < kTickFrames; ++frame)
    sprites.push_back({"Ui/tick box ticked " + std::to_string(frame), kSize, kSize,
                       [frame](cairo_t* cr, double x, double y) {
                         Box(cr, x, y, kGreen);
                         Tick(cr, x, y, static_cast<double>(frame + 1) / kTickFrames);
                       }});
}

}  // namespace tapline
