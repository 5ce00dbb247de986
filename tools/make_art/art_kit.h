#pragma once

// What every drawing of make_art shares: the palette, the shading and inking helpers, and the sprite record.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace tapline {

struct Rgb {
  double r, g, b;
};

// One palette for the whole game: the four lane colours, a warm gold, white and the ink of every outline.
constexpr Rgb kPurple{0.76, 0.29, 0.80}, kCyan{0.0, 0.75, 1.0}, kGreen{0.07, 0.98, 0.02},
    kRed{0.98, 0.22, 0.25}, kGold{1.0, 0.78, 0.15}, kWhite{0.97, 0.97, 1.0}, kInk{0.08, 0.06, 0.16};

Rgb Lighter(Rgb c, double amount);
Rgb Darker(Rgb c, double factor);
// Makes `c` at `alpha` the source.
void Source(cairo_t* cr, Rgb c, double alpha = 1);

// Makes a linear shade from (x0, y0) to (x1, y1) through the given stops the source.
void SetShade(cairo_t* cr, double x0, double y0, double x1, double y1,
              std::initializer_list<std::pair<double, Rgb>> stops);

// Fills the current path with a top-lit shade of `colour` between y0 and y1 (`light` of the way to white at
// the top) and rims it in ink.
void FillInked(cairo_t* cr, Rgb colour, double y0, double y1, double rim = 6, double light = 0.5);

// A rounded rectangle as a closed sub-path of the current path.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double r);

// An ellipse as a closed sub-path of the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Strokes the current path in `colour` with round caps.
void Stroke(cairo_t* cr, Rgb colour, double width);
// A regular star or gear outline: `points` tips alternating between the outer and the inner radius.
void StarPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn);

// A meter's picture `width` × `height`: its dark track when `fill` is null, else its fill in that colour.
void MeterBar(cairo_t* cr, double x, double y, int width, int height, const Rgb* fill);
// A round timer's picture `size` across: its dark track when `fill` is null, else its ring in that colour.
void MeterRing(cairo_t* cr, double x, double y, int size, const Rgb* fill);

// A small xorshift generator for scattered details (stars, a crowd): the same picture on every run.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed) {}
  // In [0, 1), in steps of 1/10000.
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ % 10000) / 10000.0;
  }

 private:
  unsigned state_;
};

struct Sprite {
  std::string path;  // under Sprites/, without the extension: "Hud/go", "Notes/orb/red hold end0000"
  int width, height;
  std::function<void(cairo_t*, double x, double y)> draw;  // at its top-left corner
  double sheetScale = 1;                                   // how large the review sheet shows it
};

}  // namespace tapline
