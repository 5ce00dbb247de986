/*
 * Supplies the colour arithmetic and the Cairo path and paint steps from which pictures are built.
 * The shape functions only add to the path, so a caller follows them with a fill or a stroke;
 * FillInked, Stroke and the two meters paint and leave the path empty. The source and line
 * settings that the painting functions choose stay set afterwards.
 */
#include "tools/make_art/art_kit.h"

#include <cmath>
#include <numbers>

namespace tapline {

Rgb Lighter(Rgb c, double amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount};
}

Rgb Darker(Rgb c, double factor) {
  return {c.r * factor, c.g * factor, c.b * factor};
}

void Source(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void SetShade(cairo_t* cr, double x0, double y0, double x1, double y1,
              std::initializer_list<std::pair<double, Rgb>> stops) {
  cairo_pattern_t* shade = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgb(shade, offset, c.r, c.g, c.b);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);  // the context keeps its own reference
}

void FillInked(cairo_t* cr, Rgb colour, double y0, double y1, double rim, double light) {
  SetShade(cr, 0, y0, 0, y1, {{0, Lighter(colour, light)}, {1, Darker(colour, 0.7)}});
  // The fill keeps the path so that the rim can follow it and lie over the fill's edge. Half of
  // `rim` falls outside the path: the default 6 needs 3 spare units around the shape.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, rim);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + width - r, y + height - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + height - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

void Stroke(cairo_t* cr, Rgb colour, double width) {
  Source(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn) {
  for (int i = 0; i < 2 * points; ++i) {
    // Even steps are outer tips and odd ones inner corners, with angle 0 straight up. The first
    // line_to starts the outline only when there is no current point; otherwise it joins on to
    // what is already there.
    const double angle = turn + i * std::numbers::pi / points, r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::sin(angle), cy - r * std::cos(angle));
  }
  cairo_close_path(cr);
}

void MeterBar(cairo_t* cr, double x, double y, int width, int height, const Rgb* fill) {
  RoundedRect(cr, x + 3, y + 3, width - 6, height - 6, 7);
  if (fill) {
    SetShade(cr, 0, y, 0, y + height, {{0, Lighter(*fill, 0.5)}, {1, Darker(*fill, 0.8)}});
    cairo_fill(cr);
  } else {
    FillInked(cr, Darker(kInk, 1.5), y + 3, y + height - 3, 4);
  }
}

void MeterRing(cairo_t* cr, double x, double y, int size, const Rgb* fill) {
  const double c = size / 2.0;
  // At size 96 the radius is 38. The track, 18 wide, ends 47 from the centre and so stays inside
  // the picture, and the fill, 14 wide, leaves 2 of track showing on both sides.
  cairo_arc(cr, x + c, y + c, c - 10, 0, 2 * std::numbers::pi);
  if (fill) {
    Source(cr, *fill);
    cairo_set_line_width(cr, 14);
  } else {
    Source(cr, kInk, 0.7);
    cairo_set_line_width(cr, 18);
  }
  cairo_stroke(cr);
}

}  // namespace tapline
