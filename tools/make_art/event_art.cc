/*
 * Appends named, sized sprites to the caller's list, each carrying a callback that paints it.
 * AddEventArt itself draws nothing; the callbacks paint with cairo at the corner (x, y) they are
 * handed, so their coordinates are offsets from it.
 */
#include "tools/make_art/event_art.h"

#include <numbers>
#include <string>

#include "tools/make_art/stroke_text.h"

namespace tapline {
namespace {

constexpr int kIcon = 128;

// A near-white rounded panel with an ink rim and a gleam band, 96 texels with 32-texel corners.
void RowPanel(cairo_t* cr, double x, double y) {
  // The 4-texel inset leaves room for the rim, and the curve ends at 4 + 24 = 28, inside the
  // 32-texel corner.
  RoundedRect(cr, x + 4, y + 4, 88, 88, 24);
  FillInked(cr, kWhite, y + 4, y + 92);
  RoundedRect(cr, x + 12, y + 12, 72, 24, 12);
  Source(cr, {1, 1, 1}, 0.55);
  cairo_fill(cr);
}

// Two stacked chevrons pointing up, the way the event climbs.
void Connector(cairo_t* cr, double x, double y) {
  for (int step = 0; step < 2; ++step) {
    const double top = y + 22 + step * 40;
    cairo_move_to(cr, x + 24, top + 34);
    cairo_line_to(cr, x + kIcon / 2.0, top);
    cairo_line_to(cr, x + kIcon - 24, top + 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, kInk);
    cairo_set_line_width(cr, 22);
    // Keeps the path for the second, narrower stroke, which leaves (22 - 12) / 2 = 5 units of ink
    // showing on each side.
    cairo_stroke_preserve(cr);
    Source(cr, step == 0 ? kCyan : Darker(kCyan, 0.75));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
  }
}

// A pill in the difficulty's colour with its word.
void DifficultyBadge(cairo_t* cr, double x, double y, const std::string& word, Rgb colour) {
  RoundedRect(cr, x + 6, y + 8, 244, 64, 30);
  FillInked(cr, colour, y + 8, y + 72, 5);
  DrawText(cr, word, x + 128, y + 41, 5, kWhite, true);
}

// A festival pennant on a pole with a gold star, for the event tile.
void Banner(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x + 22, y + 10, 10, kIcon - 18);
  FillInked(cr, Darker(kWhite, 0.7), y + 10, y + kIcon - 8, 4);
  cairo_move_to(cr, x + 32, y + 16);
  cairo_line_to(cr, x + kIcon - 10, y + 34);
  // The fly edge cuts back from 118 to 94 here, giving the pennant its swallowtail.
  cairo_line_to(cr, x + kIcon - 34, y + 54);
  cairo_line_to(cr, x + kIcon - 10, y + 76);
  cairo_line_to(cr, x + 32, y + 86);
  cairo_close_path(cr);
  FillInked(cr, kPurple, y + 16, y + 86, 6);
  // With one point up, a radius of 20 spans 51 - 20 = 31 to about 51 + 20 * cos 36° = 67, the
  // shading range below.
  StarPath(cr, x + 64, y + 51, 5, 20, 8, -std::numbers::pi / 2);
  FillInked(cr, kGold, y + 31, y + 67, 4);
}

}  // namespace

void AddEventArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Ui/event row", 96, 96, RowPanel});
  sprites.push_back({"Ui/event next", kIcon, kIcon, Connector});
  const struct {
    const char* name;
    const char* word;
    Rgb colour;
  } kDifficulties[] = {{"easy", "EASY", Darker(kGreen, 0.7)},
                       {"normal", "NORMAL", Darker(kCyan, 0.8)},
                       {"hard", "HARD", kPurple},
                       {"hell", "HELL", kRed}};
  for (const auto& difficulty : kDifficulties) {
    // Copied into locals the callback captures by value, since the table is gone once this
    // function returns.
    const std::string word = difficulty.word;
    const Rgb colour = difficulty.colour;
    sprites.push_back(
        {std::string("Ui/difficulty ") + difficulty.name, 256, 80,
         [word, colour](cairo_t* cr, double x, double y) { DifficultyBadge(cr, x, y, word, colour); }});
  }
  sprites.push_back({"Ui/event", kIcon, kIcon, Banner});
}

}  // namespace tapline
