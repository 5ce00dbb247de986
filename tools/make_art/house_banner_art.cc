/*
 * Builds the list of banner pictures: square icons, wide background strips and one larger web
 * banner. HouseBannerPictures pairs each name and size with a drawing function, and the drawing
 * runs only when that function is called with the top left corner to draw at. Every coordinate,
 * those of the shades included, is therefore offset by x and y. Shapes are painted back to front,
 * so the order of the calls decides what covers what.
 */
#include "tools/make_art/house_banner_art.h"

#include <cmath>
#include <numbers>

namespace tapline {
namespace {

constexpr int kIcon = 128;
constexpr int kStripWidth = 512, kStripHeight = 160;

// The icon's rounded tile in `colour`, on which each icon draws its sign.
void Tile(cairo_t* cr, double x, double y, Rgb colour) {
  RoundedRect(cr, x + 6, y + 6, kIcon - 12, kIcon - 12, 26);
  FillInked(cr, colour, y + 6, y + kIcon - 6);
}

// A paper lantern with a warm glow.
void LanternIcon(cairo_t* cr, double x, double y) {
  Tile(cr, x, y, Darker(kPurple, 0.55));
  // The glow is painted before the body, so only the part that reaches past the lantern shows.
  cairo_arc(cr, x + 64, y + 68, 40, 0, 2 * std::numbers::pi);
  Source(cr, kGold, 0.25);
  cairo_fill(cr);
  // The scale turns the circle into an ellipse 26 by 32.5 in radius. It is undone before FillInked
  // so that the ink line isn't stretched with it.
  cairo_save(cr);
  cairo_translate(cr, x + 64, y + 68);
  cairo_scale(cr, 1, 1.25);
  cairo_arc(cr, 0, 0, 26, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  FillInked(cr, kRed, y + 36, y + 100, 4);
  for (double top : {30.0, 98.0}) {
    cairo_rectangle(cr, x + 50, y + top, 28, 8);
    FillInked(cr, kGold, y + top, y + top + 8, 3);
  }
}

// A leaf with its vein.
void LeafIcon(cairo_t* cr, double x, double y) {
  Tile(cr, x, y, Darker(kCyan, 0.45));
  cairo_move_to(cr, x + 30, y + 98);
  cairo_curve_to(cr, x + 30, y + 40, x + 70, y + 26, x + 100, y + 28);
  cairo_curve_to(cr, x + 100, y + 70, x + 78, y + 100, x + 30, y + 98);
  cairo_close_path(cr);
  FillInked(cr, kGreen, y + 28, y + 98, 4);
  // The vein lies on the straight line between the leaf's two ends, (30, 98) and (100, 28), and
  // stops short of both.
  cairo_move_to(cr, x + 34, y + 94);
  cairo_line_to(cr, x + 92, y + 36);
  Source(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A speech bubble with three dots.
void ChatIcon(cairo_t* cr, double x, double y) {
  Tile(cr, x, y, Darker(kCyan, 0.7));
  RoundedRect(cr, x + 24, y + 30, 80, 54, 18);
  // The tail joins the bubble's path, so one FillInked shades both from 30 down to 104. It starts
  // 2 pixels above the bubble's bottom edge at 84, which leaves no gap between them.
  cairo_move_to(cr, x + 40, y + 82);
  cairo_line_to(cr, x + 34, y + 104);
  cairo_line_to(cr, x + 60, y + 84);
  cairo_close_path(cr);
  FillInked(cr, kWhite, y + 30, y + 104, 4);
  for (int dot = 0; dot < 3; ++dot) {
    cairo_arc(cr, x + 46 + dot * 18, y + 57, 6, 0, 2 * std::numbers::pi);
    Source(cr, kInk);
    cairo_fill(cr);
  }
}

// An arrow up out of a tray: a new version.
void UpdateIcon(cairo_t* cr, double x, double y) {
  Tile(cr, x, y, Darker(kGreen, 0.5));
  cairo_move_to(cr, x + 64, y + 22);
  cairo_line_to(cr, x + 96, y + 58);
  cairo_line_to(cr, x + 76, y + 58);
  cairo_line_to(cr, x + 76, y + 86);
  cairo_line_to(cr, x + 52, y + 86);
  cairo_line_to(cr, x + 52, y + 58);
  cairo_line_to(cr, x + 32, y + 58);
  cairo_close_path(cr);
  FillInked(cr, kWhite, y + 22, y + 86, 4);
  cairo_rectangle(cr, x + 28, y + 94, 72, 10);
  FillInked(cr, kGold, y + 94, y + 104, 3);
}

// Two beamed notes: a week of songs.
void WeekIcon(cairo_t* cr, double x, double y) {
  Tile(cr, x, y, Darker(kPurple, 0.8));
  for (double stem : {46.0, 88.0}) {
    cairo_arc(cr, x + stem - 10, y + 90, 13, 0, 2 * std::numbers::pi);
    FillInked(cr, kGold, y + 77, y + 103, 4);
    cairo_rectangle(cr, x + stem - 3, y + 34, 7, 56);
    Source(cr, kInk);
    cairo_fill(cr);
  }
  // The beam comes last and hides the stems' square tops at 34; its slope still covers the right
  // stem, where it spans about 27 to 41.
  cairo_move_to(cr, x + 43, y + 34);
  cairo_line_to(cr, x + 95, y + 26);
  cairo_line_to(cr, x + 95, y + 40);
  cairo_line_to(cr, x + 43, y + 48);
  cairo_close_path(cr);
  Source(cr, kInk);
  cairo_fill(cr);
}

// A strip shaded from `top` to `bottom` with soft round lights of `glow` scattered by a fixed rule.
void Strip(cairo_t* cr, double x, double y, Rgb top, Rgb bottom, Rgb glow) {
  SetShade(cr, x, y, x, y + kStripHeight, {{0, top}, {1, bottom}});
  cairo_rectangle(cr, x, y, kStripWidth, kStripHeight);
  cairo_fill(cr);
  // The remainders spread the lights without a random source, so each strip has them in the same
  // places on every run. Light 5, for example, lands at (27, 45) with radius 11 and opacity 0.32.
  // The margins of 18 and 20 are smaller than the largest radius, 21, so check that the lights
  // still fit after changing a multiplier or the count.
  for (int light = 0; light < 14; ++light) {
    const double cx = x + 18 + std::fmod(light * 97.0, kStripWidth - 36);
    const double cy = y + 20 + std::fmod(light * 53.0, kStripHeight - 40);
    const double r = 6 + (light % 4) * 5;
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    Source(cr, glow, 0.18 + (light % 3) * 0.07);
    cairo_fill(cr);
  }
}

constexpr int kWebBannerWidth = 640, kWebBannerHeight = 220;

// The served web game's banner: a night sea under rolling waves and the golden shell the player taps.
void TideTapperBanner(cairo_t* cr, double x, double y) {
  SetShade(cr, x, y, x, y + kWebBannerHeight, {{0, {0.04, 0.10, 0.22}}, {1, {0.06, 0.24, 0.36}}});
  cairo_rectangle(cr, x, y, kWebBannerWidth, kWebBannerHeight);
  cairo_fill(cr);
  // Each wave starts 30 lower than the one before and is lighter and more opaque, so the nearer
  // water covers the farther.
  for (int wave = 0; wave < 3; ++wave) {
    const double top = y + 120 + wave * 30;
    cairo_move_to(cr, x, y + kWebBannerHeight);
    cairo_line_to(cr, x, top);
    // Eight crests of 80 pixels end exactly at the right edge, 640. Control points 18 above the
    // line lift each crest by 13.5, three quarters of that.
    for (int crest = 0; crest < 8; ++crest) {
      const double cx = x + crest * kWebBannerWidth / 8.0;
      cairo_curve_to(cr, cx + 20, top - 18, cx + 60, top - 18, cx + kWebBannerWidth / 8.0, top);
    }
    cairo_line_to(cr, x + kWebBannerWidth, y + kWebBannerHeight);
    cairo_close_path(cr);
    Source(cr, {0.10 + wave * 0.06, 0.36 + wave * 0.08, 0.52 + wave * 0.06}, 0.55 + wave * 0.15);
    cairo_fill(cr);
  }
  cairo_arc(cr, x + 500, y + 92, 54, 0, 2 * std::numbers::pi);
  Source(cr, kGold);
  cairo_fill_preserve(cr);
  Source(cr, {1, 1, 1}, 0.8);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The five ridges fan out from one point and are stroked as a single path, so the translucent
  // colour doesn't build up where they meet. The outer ones end 50 from the shell's centre, inside
  // its radius of 54.
  for (int ridge = -2; ridge <= 2; ++ridge) {
    cairo_move_to(cr, x + 500, y + 138);
    cairo_line_to(cr, x + 500 + ridge * 15, y + 52);
  }
  Source(cr, {0.62, 0.40, 0.16}, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace

std::vector<Sprite> HouseBannerPictures() {
  return {
      {"banner_lantern_icon", kIcon, kIcon, LanternIcon},
      {"banner_lantern_bg", kStripWidth, kStripHeight,
       [](cairo_t* cr, double x, double y) {
         // The strips share one drawing function and differ only in their colours, which these
         // small closures supply.
         Strip(cr, x, y, {0.12, 0.07, 0.26}, {0.36, 0.12, 0.30}, kGold);
       }},
      {"banner_moss_icon", kIcon, kIcon, LeafIcon},
      {"banner_moss_bg", kStripWidth, kStripHeight,
       [](cairo_t* cr, double x, double y) {
         Strip(cr, x, y, {0.05, 0.22, 0.18}, {0.10, 0.38, 0.20}, kGreen);
       }},
      {"banner_chat_icon", kIcon, kIcon, ChatIcon},
      {"banner_update_icon", kIcon, kIcon, UpdateIcon},
      {"banner_week_icon", kIcon, kIcon, WeekIcon},
      {"banner_week_bg", kStripWidth, kStripHeight,
       [](cairo_t* cr, double x, double y) {
         Strip(cr, x, y, {0.10, 0.12, 0.34}, {0.30, 0.10, 0.42}, kCyan);
       }},
      {"web_tide_tapper_banner", kWebBannerWidth, kWebBannerHeight, TideTapperBanner},
  };
}

}  // namespace tapline
