// make_art: draws the game's HUD sprites, hit splash, note skins, stage backgrounds, menu kit and stage
// characters (with their health icons and game-over figures) with cairo, as PNG.
//
//   make_art <assets folder> [name ...]    Sprites/<path>.png for every sprite and Characters/ for every
//                                          character (or only the named ones: "Hud/go", "Characters/Mira")
//   make_art --server-files <folder>       the house banners' pictures the reference server serves
//   make_art --sheet <out.png>             every sprite and animation frame on one labelled contact sheet
//
// Letters and digits come from the stroke alphabet below, not from a font, and every size and colour is a
// fixed number, so a run reproduces the committed files exactly. Sizes are twice the 540x960 base.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "tools/make_art/achievement_art.h"
#include "tools/make_art/achievement_ui_art.h"
#include "tools/make_art/ad_accumulate_art.h"
#include "tools/make_art/art_kit.h"
#include "tools/make_art/battle_art.h"
#include "tools/make_art/challenge_art.h"
#include "tools/make_art/character_art.h"
#include "tools/make_art/event_art.h"
#include "tools/make_art/food_art.h"
#include "tools/make_art/gacha_art.h"
#include "tools/make_art/hit_splash.h"
#include "tools/make_art/house_banner_art.h"
#include "tools/make_art/landscape_art.h"
#include "tools/make_art/login_bonus_art.h"
#include "tools/make_art/loop_art.h"
#include "tools/make_art/lucky_art.h"
#include "tools/make_art/maker_art.h"
#include "tools/make_art/reward_art.h"
#include "tools/make_art/shooting_art.h"
#include "tools/make_art/skeleton_art.h"
#include "tools/make_art/skill_art.h"
#include "tools/make_art/skin_item_art.h"
#include "tools/make_art/stage_script.h"
#include "tools/make_art/stage_show_art.h"
#include "tools/make_art/stage_video.h"
#include "tools/make_art/stroke_text.h"
#include "tools/make_art/two_player_art.h"
#include "tools/make_art/word_art.h"
#include "tools/synth/synth.h"

namespace tapline {
namespace {

struct Point {
  double x, y;
};
using Stroke = std::vector<Point>;

struct Glyph {
  char c;
  std::vector<Stroke> strokes;  // on a 4 x 6 grid, y down
};

const std::vector<Glyph>& Alphabet() {
  static const Stroke kO = {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
  static const Stroke kP = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};
  static const std::vector<Glyph> kGlyphs = {
      {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 3.8}, {3.2, 3.8}}}},
      {'B', {{{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},
      {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
      {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {2.2, 3.5}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'J', {{{1.5, 0}, {4, 0}}, {{3, 0}, {3, 5}, {2, 6}, {1, 6}, {0, 5}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.3, 2.6}, {4, 6}}}},
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {kO}},
      {'P', {kP}},
      {'Q', {kO, {{2.5, 4.5}, {4.2, 6.2}}}},
      {'R', {kP, {{2, 3}, {4, 6}}}},
      {'S',
       {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}}},
      {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
      {'-', {{{1, 3}, {3, 3}}}},
      {'?', {{{0, 1.5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 3.5}, {2, 4.3}}, {{2, 5.7}, {2, 5.8}}}},
      {'!', {{{2, 0}, {2, 4}}, {{2, 5.7}, {2, 5.8}}}},
      {'0', {kO, {{3.3, 1}, {0.7, 5}}}},
      {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
      {'3',
       {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}},
        {{1.5, 3}, {3, 3}}}},
      {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
      {'5', {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'6', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
      {'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
      {'8',
       {{{1, 3},
         {0, 2},
         {0, 1},
         {1, 0},
         {3, 0},
         {4, 1},
         {4, 2},
         {3, 3},
         {1, 3},
         {0, 4},
         {0, 5},
         {1, 6},
         {3, 6},
         {4, 5},
         {4, 4},
         {3, 3}}}},
      {'9', {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
  };
  return kGlyphs;
}

const Glyph* GlyphOf(char c) {
  for (const Glyph& glyph : Alphabet())
    if (glyph.c == c) return &glyph;
  return nullptr;
}

constexpr double kAdvance = 5.6;  // grid units from one letter to the next

void TracePath(cairo_t* cr, const std::string& text, double x, double y, double unit) {
  for (char c : text) {
    const Glyph* glyph = GlyphOf(c);
    if (!glyph && c != ' ') {  // a letter the alphabet lacks would silently vanish from the picture
      std::fprintf(stderr, "make_art: the stroke alphabet has no '%c'\n", c);
      std::exit(1);
    }
    if (glyph)
      for (const Stroke& stroke : glyph->strokes) {
        cairo_move_to(cr, x + stroke[0].x * unit, y + stroke[0].y * unit);
        for (size_t i = 1; i < stroke.size(); ++i)
          cairo_line_to(cr, x + stroke[i].x * unit, y + stroke[i].y * unit);
      }
    x += kAdvance * unit;
  }
}

double TextWidth(const std::string& text, double unit) {
  return text.empty() ? 0 : ((static_cast<double>(text.size()) - 1) * kAdvance + 4) * unit;
}

}  // namespace

void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double unit) {
  TracePath(cr, text, cx - TextWidth(text, unit) / 2, cy - 3 * unit, unit);
}

// Text centred on (cx, cy): a drop shadow, the ink outline, then the letter body shaded from a light top
// to its colour at the foot, and a thin gleam along the top.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double unit, Rgb color,
              bool styled) {
  const double x = cx - TextWidth(text, unit) / 2, y = cy - 3 * unit;
  const double body = unit * 1.1, outline = styled ? unit * 0.7 : 0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (styled) {
    TracePath(cr, text, x + unit * 0.45, y + unit * 0.55, unit);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, body + 2 * outline);
    cairo_stroke(cr);
    TracePath(cr, text, x, y, unit);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, body + 2 * outline);
    cairo_stroke(cr);
  }
  TracePath(cr, text, x, y, unit);
  cairo_set_line_width(cr, styled ? body : unit * 0.8);
  if (styled) {
    SetShade(cr, 0, y - body, 0, y + 6 * unit + body,
             {{0, Lighter(color, 0.65)}, {0.55, color}, {1, Darker(color, 0.7)}});
    cairo_stroke(cr);
  } else {
    cairo_set_source_rgb(cr, color.r, color.g, color.b);
    cairo_stroke(cr);
  }
  if (styled) {
    TracePath(cr, text, x, y - unit * 0.2, unit);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, body * 0.25);
    cairo_stroke(cr);
  }
}

namespace {

Sprite TextSprite(std::string name, std::string text, int width, int height, double unit, Rgb color) {
  return {std::move(name), width, height, [=](cairo_t* cr, double x, double y) {
            DrawText(cr, text, x + width / 2.0, y + height / 2.0, unit, color, true);
          }};
}

void RoundedBar(cairo_t* cr, double x, double y, double width, double height) {
  const double r = height / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - r, y + r, r, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// The health bar's frame: an ink rim with a light inner edge; the inside stays clear for the fill.
void HealthFrame(cairo_t* cr, double x, double y) {
  constexpr double kWidth = 600, kHeight = 48, kRim = 8;
  RoundedBar(cr, x + kRim / 2, y + kRim / 2, kWidth - kRim, kHeight - kRim);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, kRim);
  cairo_stroke(cr);
  RoundedBar(cr, x + kRim + 1, y + kRim + 1, kWidth - 2 * kRim - 2, kHeight - 2 * kRim - 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The song's time bar, a 9-slice pill (16-texel ends) in the health bar's manner: its groove, an ink rim
// round a dark inside with a light lower edge, and its fill, a gold that lightens to its top with a shine.
constexpr int kTimeBarWidth = 64, kTimeBarHeight = 32;
void TimeBarGroove(cairo_t* cr, double x, double y) {
  RoundedBar(cr, x + 3, y + 3, kTimeBarWidth - 6, kTimeBarHeight - 6);
  Source(cr, Darker(kPurple, 0.25), 0.85);
  cairo_fill_preserve(cr);
  Source(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  RoundedBar(cr, x + 8, y + 16, kTimeBarWidth - 16, kTimeBarHeight - 22);
  Source(cr, kWhite, 0.18);
  cairo_fill(cr);
}
void TimeBarFill(cairo_t* cr, double x, double y) {
  RoundedBar(cr, x + 3, y + 3, kTimeBarWidth - 6, kTimeBarHeight - 6);
  FillInked(cr, kGold, y + 3, y + kTimeBarHeight - 3, 4, 0.45);
  RoundedBar(cr, x + 10, y + 8, kTimeBarWidth - 20, 6);
  Source(cr, kWhite, 0.55);
  cairo_fill(cr);
}

// Note skins: per theme, the four lane heads, hold pieces and hold ends in the lane colours, and the tap
// area's static, pressed and confirm targets. Lanes 0 to 3 point left, down, up and right.
constexpr const char* kColourNames[] = {"purple", "blue", "green", "red"};
constexpr const char* kDirections[] = {"left", "down", "up", "right"};
// Light tints of the kit's purple, cyan, green and red: every stage's backdrop behind the lanes is dark, and
// a note stands out from it by three times its luminance or more.
constexpr Rgb kLaneColours[] = {{0.86, 0.58, 0.95}, {0.45, 0.84, 1.0}, {0.45, 0.98, 0.45}, {1.0, 0.55, 0.52}};
constexpr double kNoteSize = 160;
// A hold piece or end, in texels.
constexpr int kHoldPixelWidth = 48, kHoldPixelHeight = 64;

enum class Theme { kArrow, kOrb, kGem };

// The head outline of a theme, centred on (cx, cy), `size` across, turned towards its lane.
void HeadPath(cairo_t* cr, Theme theme, int lane, double cx, double cy, double size) {
  constexpr double kTurns[] = {0.5, 0.25, -0.25, 0};  // of a half turn: left, down, up, right
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, kTurns[lane] * 2 * std::numbers::pi);
  const double h = size / 2;
  switch (theme) {
    case Theme::kArrow:  // an arrow pointing right before the turn
      cairo_move_to(cr, h, 0);
      cairo_line_to(cr, 0, -h);
      cairo_line_to(cr, 0, -h * 0.45);
      cairo_line_to(cr, -h, -h * 0.45);
      cairo_line_to(cr, -h, h * 0.45);
      cairo_line_to(cr, 0, h * 0.45);
      cairo_line_to(cr, 0, h);
      cairo_close_path(cr);
      break;
    case Theme::kOrb:
      cairo_arc(cr, 0, 0, h, 0, 2 * std::numbers::pi);
      cairo_close_path(cr);
      break;
    case Theme::kGem:
      cairo_move_to(cr, h, 0);
      cairo_line_to(cr, 0, -h * 0.8);
      cairo_line_to(cr, -h * 0.7, 0);
      cairo_line_to(cr, 0, h * 0.8);
      cairo_close_path(cr);
      break;
  }
  cairo_restore(cr);
}

// A shape filled with a top-lit shade of `colour`, rimmed in ink; orbs and gems carry a chevron to show the
// lane's direction.
void DrawHead(cairo_t* cr, Theme theme, int lane, double x, double y, Rgb colour, double scale) {
  const double cx = x + kNoteSize / 2, cy = y + kNoteSize / 2, size = (kNoteSize - 24) * scale;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  HeadPath(cr, theme, lane, cx, cy, size);
  SetShade(cr, 0, cy - size / 2, 0, cy + size / 2, {{0, Lighter(colour, 0.6)}, {1, Darker(colour, 0.95)}});
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  if (theme != Theme::kArrow) {
    HeadPath(cr, Theme::kArrow, lane, cx, cy, size * 0.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
  }
  HeadPath(cr, theme, lane, cx, cy - 3, size * 0.8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A hold's body (a strip that tiles upwards) or its end (the strip closed by a round cap at the bottom).
void DrawHold(cairo_t* cr, double x, double y, Rgb colour, bool end) {
  constexpr double kWidth = kHoldPixelWidth, kHeight = kHoldPixelHeight,
                   kCap = 24;  // the cap centre above the bottom
  const double left = x + 8, right = x + kWidth - 8;
  // The outline down the left side, round the cap of an end and up the right side; a piece is open below.
  const auto outline = [&] {
    cairo_move_to(cr, left, y);
    if (end) {
      cairo_line_to(cr, left, y + kHeight - kCap);
      cairo_arc_negative(cr, x + kWidth / 2, y + kHeight - kCap, (right - left) / 2, std::numbers::pi, 0);
    } else {
      cairo_line_to(cr, left, y + kHeight);
      cairo_move_to(cr, right, y + kHeight);
    }
    cairo_line_to(cr, right, y);
  };
  outline();
  if (!end) {
    cairo_new_path(cr);
    cairo_rectangle(cr, left, y, right - left, kHeight);
  }
  SetShade(cr, left, 0, right, 0,
           {{0, Darker(colour, 0.7)}, {0.4, Lighter(colour, 0.5)}, {1, Darker(colour, 0.7)}});
  cairo_fill(cr);
  // Ink only down the sides and round the cap, so pieces join without seams.
  outline();
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void AddNoteSkins(std::vector<Sprite>& sprites) {
  constexpr struct {
    const char* name;
    Theme theme;
  } kThemes[] = {{"default", Theme::kArrow}, {"orb", Theme::kOrb}, {"gem", Theme::kGem}};
  constexpr Rgb kIdle{0.55, 0.58, 0.66};
  const int size = static_cast<int>(kNoteSize);
  for (const auto& [name, theme] : kThemes) {
    const std::string folder = std::string("Notes/") + name + "/";
    for (int lane = 0; lane < 4; ++lane) {
      const std::string colourName = kColourNames[lane], direction = kDirections[lane];
      const Rgb colour = kLaneColours[lane];
      sprites.push_back({folder + colourName + "0000", size, size, [=](cairo_t* cr, double x, double y) {
                           DrawHead(cr, theme, lane, x, y, colour, 1);
                         }});
      sprites.push_back({folder + colourName + " hold piece0000", kHoldPixelWidth, kHoldPixelHeight,
                         [=](cairo_t* cr, double x, double y) { DrawHold(cr, x, y, colour, false); }});
      sprites.push_back({folder + colourName + " hold end0000", kHoldPixelWidth, kHoldPixelHeight,
                         [=](cairo_t* cr, double x, double y) { DrawHold(cr, x, y, colour, true); }});
      sprites.push_back(
          {folder + direction + " static0000", size, size,
           [=](cairo_t* cr, double x, double y) { DrawHead(cr, theme, lane, x, y, kIdle, 1); }});
      const Rgb pressed = Darker(colour, 0.55);
      sprites.push_back({folder + direction + " press0000", size, size, [=](cairo_t* cr, double x, double y) {
                           DrawHead(cr, theme, lane, x, y, pressed, 0.9);
                         }});
      sprites.push_back(
          {folder + direction + " confirm0000", size, size, [=](cairo_t* cr, double x, double y) {
             // A glow behind the lit target.
             cairo_pattern_t* glow =
                 cairo_pattern_create_radial(x + kNoteSize / 2, y + kNoteSize / 2, 0, x + kNoteSize / 2,
                                             y + kNoteSize / 2, kNoteSize / 2);
             cairo_pattern_add_color_stop_rgba(glow, 0.5, colour.r, colour.g, colour.b, 0.6);
             cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
             cairo_set_source(cr, glow);
             cairo_paint(cr);
             cairo_pattern_destroy(glow);
             DrawHead(cr, theme, lane, x, y, Lighter(colour, 0.35), 1.0);
           }});
    }
  }
}

// The built-in note themes over the orb and gem skins, as the data documents "notes/<id>" the game
// registers: the theme's tap area (a TapAreaController over the four receptors, each lit by its skin's
// confirm and pressed frames), and its short and long note templates.
struct NoteTheme {
  const char* id;
  const char* skin;
};
constexpr NoteTheme kNoteThemes[] = {{"glow-arrows", "orb"}, {"prism-gems", "gem"}};

// World sizes and drawing orders the game's lanes use: receptors under hold bodies under heads.
constexpr double kLaneX[] = {-2.4, -0.8, 0.8, 2.4};
constexpr double kNoteUnits = 1.3, kHoldUnits = 0.6, kSkinPixelsPerUnit = 100;
// The note size the game scales a short note by; a long note is scaled by the note scale only.
constexpr double kShortNoteScale = 1.6;
constexpr int kReceptorOrder = 1, kHoldOrder = 5, kHeadOrder = 10;
constexpr double kTargetFrameSeconds = 0.06;

double Rounded(double value) {
  return std::round(value * 1e6) / 1e6;
}

// The scale that draws a skin picture `texels` large over `size` world units under a parent of scale
// `parentScale` (a height of 0 keeps its proportions), by the rule the game sizes its own sprites with.
nlohmann::ordered_json Scale(engine::Vector2 texels, engine::Vector2 size, double parentScale = 1) {
  const engine::Vector3 scale = engine::ScaleToSize(texels, static_cast<float>(kSkinPixelsPerUnit), size,
                                                    static_cast<float>(parentScale));
  return {Rounded(scale.x), Rounded(scale.y), 1};
}

// A picture of the skin, "Sprites/Notes/<skin>/<name>", as a document's asset reference.
nlohmann::ordered_json SkinPicture(const std::string& skin, const std::string& name) {
  return {{"asset", "Sprites/Notes/" + skin + "/" + name}};
}

nlohmann::ordered_json PerLane(const std::string& skin, const char* const (&lanes)[4],
                               const std::string& part) {
  nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
  for (const char* lane : lanes) pictures.push_back(SkinPicture(skin, lane + part));
  return pictures;
}

nlohmann::ordered_json Renderer(const std::string& id, nlohmann::ordered_json sprite, int order) {
  return {{"type", "SpriteRenderer"},
          {"id", id},
          {"fields", {{"sprite", std::move(sprite)}, {"sortingOrder", order}}}};
}

nlohmann::ordered_json TapArea(const std::string& skin) {
  nlohmann::ordered_json receptors = nlohmann::ordered_json::array(), layer = receptors;
  const engine::Vector2 note(kNoteSize, kNoteSize), noteUnits(kNoteUnits, kNoteUnits);
  for (int lane = 0; lane < 4; ++lane) {
    const std::string name = "Receptor" + std::to_string(lane), direction = kDirections[lane];
    const nlohmann::ordered_json rest = SkinPicture(skin, direction + " static0000");
    const nlohmann::ordered_json confirm = SkinPicture(skin, direction + " confirm0000");
    const nlohmann::ordered_json press = SkinPicture(skin, direction + " press0000");
    receptors.push_back({{"name", name},
                         {"position", {kLaneX[lane], 0, 0}},
                         {"scale", Scale(note, noteUnits)},
                         {"components",
                          {Renderer(name, rest, kReceptorOrder),
                           {{"type", "ImageAnimate"},
                            {"fields",
                             {{"spriteList", {confirm, confirm, rest}},
                              {"dataList", nlohmann::ordered_json::array(
                                               {{{"name", "press"}, {"spriteList", {press, press, rest}}}})},
                              {"timeChange", kTargetFrameSeconds},
                              {"isLoop", false},
                              {"autoPlay", false}}}}}}});
    layer.push_back({{"id", name}});
  }
  return {{"name", "TapArea"},
          {"id", "TapArea"},
          {"components", {{{"type", "TapAreaController"}, {"fields", {{"sNotesLayer1", layer}}}}}},
          {"children", receptors}};
}

// An inactive note template: a head and, for a long note, a hold body stretched from the head up its
// length (the "Line" object is scaled by it) with an end cap. The pictures carry the lane colours, so the
// lane tint starts white.
nlohmann::ordered_json NoteTemplate(const std::string& skin, bool isLong) {
  const std::string name = isLong ? "LongNote" : "ShortNote";
  const engine::Vector2 note(kNoteSize, kNoteSize), noteUnits(kNoteUnits, kNoteUnits);
  const nlohmann::ordered_json heads = PerLane(skin, kColourNames, "0000");
  nlohmann::ordered_json fields = {{"customColors", nlohmann::ordered_json::array()},
                                   {"iconSpriteList", heads},
                                   {"iconSpriteListOpponent", heads},
                                   {"icon", {{"id", name + "Icon"}}}};
  for (int lane = 0; lane < 4; ++lane) fields["customColors"].push_back({1, 1, 1, 1});
  nlohmann::ordered_json children = nlohmann::ordered_json::array(
      {{{"name", "Icon"},
        {"scale", Scale(note, noteUnits, isLong ? 1 : kShortNoteScale)},
        {"components", nlohmann::ordered_json::array({Renderer(name + "Icon", heads[0], kHeadOrder)})}}});
  if (isLong) {
    const engine::Vector2 hold(kHoldPixelWidth, kHoldPixelHeight);
    const nlohmann::ordered_json bodies = PerLane(skin, kColourNames, " hold piece0000");
    const nlohmann::ordered_json ends = PerLane(skin, kColourNames, " hold end0000");
    children.push_back(
        {{"name", "Line"},
         {"id", "Line"},
         {"children",
          {{{"name", "Body"},
            {"position", {0, 0.5, 0}},
            {"scale", Scale(hold, engine::Vector2(kHoldUnits, 1))},
            {"components", nlohmann::ordered_json::array({Renderer("Body", bodies[0], kHoldOrder)})}},
           {{"name", "LineEnd"},
            {"position", {0, 1, 0}},
            {"scale", Scale(hold, engine::Vector2(kHoldUnits, 0))},
            {"components",
             nlohmann::ordered_json::array({Renderer("LineEnd", ends[0], kHoldOrder + 1)})}}}}});
    fields["lineObj"] = {{"id", "Line"}};
    fields["line"] = {{"id", "Body"}};
    fields["lineEnd"] = {{"id", "LineEnd"}};
    for (const char* list : {"lineSpriteList", "lineSpriteListOpponent"}) fields[list] = bodies;
    for (const char* list : {"lineEndSpriteList", "lineEndSpriteListOpponent"}) fields[list] = ends;
  }
  return {{"name", name},
          {"id", name},
          {"active", false},
          {"components", {{{"type", "BoxBase"}, {"fields", fields}}}},
          {"children", children}};
}

nlohmann::ordered_json NoteThemeDocument(const NoteTheme& theme) {
  return {
      {"name", theme.id},
      {"components",
       {{{"type", "NoteThemeData"},
         {"fields",
          {{"tapArea", {{"id", "TapArea"}}},
           {"shortNote", {{"id", "ShortNote"}}},
           {"longNote", {{"id", "LongNote"}}}}}}}},
      {"children", {TapArea(theme.skin), NoteTemplate(theme.skin, false), NoteTemplate(theme.skin, true)}}};
}

// Stage backgrounds: per built-in week a sky, a far layer and a floor layer, each drawn on a 1800x1920
// canvas whose middle 1080 pixels fill a portrait screen and whose sides fill a landscape one (with room
// for the focus to move the stage), so the stage can move them at different speeds. Characters stand on
// the floor line.
constexpr int kStageWidth = 1800, kStageHeight = 1920, kPortraitWidth = 1080;
constexpr double kFloorLine = 1380;
// The canvas is laid kStageScale world units per kPixelsPerUnit of its pixels. The game's stage camera
// shows 12.8 units of its 960-pixel base height, so the canvas is drawn at kDrawnScale of its size: the
// pictures are written at that size (a frame blits them pixel for pixel and the renderer holds no larger
// copy), and the layers' scale makes up the difference.
constexpr double kStageScale = 0.92, kPixelsPerUnit = 100,
                 kDrawnScale = kStageScale * (960 / 12.8) / kPixelsPerUnit;
constexpr int kDrawnWidth = 1242, kDrawnHeight = 1324;  // the canvas at kDrawnScale, the height cut down
static_assert(kDrawnWidth == static_cast<int>(kStageWidth * kDrawnScale + 0.5) &&
              kDrawnHeight == static_cast<int>(kStageHeight * kDrawnScale));
// How many of a feature a portrait-wide picture has, for the whole picture's width.
int AcrossTheWidth(int portraitCount) {
  return portraitCount * kStageWidth / kPortraitWidth;
}

struct StageLook {
  const char* week;
  Rgb skyTop, skyBottom, far, floor;
  enum Far { kHills, kMountains, kWaves, kSkyline } farShape;
  bool stars;
  Rgb light;  // sun or moon
  double lightY;
};

// The sky is drawn in three pictures, so the renderer holds little more than what differs from row to
// row: its gradient (one colour per row) as a narrow strip stretched over the sky's width, the stars of a
// night sky on the rows they take, and the sun or moon with its glow in a box of its own.
void SkyGradient(cairo_t* cr, const StageLook& look, double x, double y) {
  cairo_rectangle(cr, x, y, kStageWidth, kStageHeight);
  SetShade(cr, 0, y, 0, y + kFloorLine, {{0, look.skyTop}, {1, look.skyBottom}});
  cairo_fill(cr);
}

constexpr double kStarRows = kFloorLine * 0.7, kLargestStar = 3.5;
// The star field repeats across the sky's width, so the renderer holds one tile of it: the tile is a whole
// number of the drawn canvas's pixels wide.
constexpr int kStarTiles = 3, kStarTileWidth = kStageWidth / kStarTiles;
static_assert(kStarTiles * kStarTileWidth == kStageWidth &&
              static_cast<int>(kStarTileWidth * kDrawnScale + 0.5) * kStarTiles == kDrawnWidth);

// One tile of the star field; a star over its side edge is drawn again past the other, so the tiles join.
void SkyStars(cairo_t* cr, const StageLook& look, double x, double y) {
  synth::Rng rng(synth::Seed(look.week));
  for (int i = 0; i < AcrossTheWidth(120) / kStarTiles; ++i) {
    const double sx = rng.Below(kStarTileWidth), sy = y + rng.Below(static_cast<int>(kStarRows));
    const double radius = 1.5 + rng.Below(3), alpha = 0.4 + rng.Below(60) / 100.0;
    for (const double shift : {-kStarTileWidth, 0, kStarTileWidth}) {
      cairo_arc(cr, x + sx + shift, sy, radius, 0, 2 * std::numbers::pi);
      cairo_set_source_rgba(cr, 1, 1, 1, alpha);
      cairo_fill(cr);
    }
  }
}

constexpr double kGlowRadius = 260;
double LightX() {
  return kStageWidth / 2.0 + kPortraitWidth * 0.2;
}

void SkyLight(cairo_t* cr, const StageLook& look, double x, double y) {
  const double cx = x + LightX(), cy = y + look.lightY;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 40, cx, cy, kGlowRadius);
  cairo_pattern_add_color_stop_rgba(glow, 0, look.light.r, look.light.g, look.light.b, 0.5);
  cairo_pattern_add_color_stop_rgba(glow, 1, look.light.r, look.light.g, look.light.b, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_arc(cr, cx, cy, 90, 0, 2 * std::numbers::pi);
  cairo_set_source_rgb(cr, look.light.r, look.light.g, look.light.b);
  cairo_fill(cr);
}

// The far shapes' heights over the floor line: hills and waves rise to their height, the peaks and the
// towers to their base height plus up to their spread.
constexpr double kHillHeight = 260, kWaveHeight = 90, kPeakHeight = 420, kPeakSpread = 160,
                 kTowerHeight = 250, kTowerSpread = 420;
double FarRise(StageLook::Far shape) {
  switch (shape) {
    case StageLook::kHills:
      return kHillHeight;
    case StageLook::kWaves:
      return kWaveHeight;
    case StageLook::kMountains:
      return kPeakHeight + kPeakSpread;
    case StageLook::kSkyline:
      return kTowerHeight + kTowerSpread;
  }
  return 0;
}

// Hills and waves repeat across the far layer's width: its picture is one tile of them.
constexpr int kFarTiles = 3;

void Far(cairo_t* cr, const StageLook& look, double x, double y) {
  const double base = y + kFloorLine;
  synth::Rng rng(synth::Seed(std::string(look.week) + "/far"));
  cairo_move_to(cr, x, base);
  switch (look.farShape) {
    case StageLook::kHills:
    case StageLook::kWaves: {
      // A whole number of waves to each of the layer's tiles, so the tiles join.
      const double height = FarRise(look.farShape),
                   waves = (look.farShape == StageLook::kHills ? 1 : 5) * kFarTiles;
      for (int i = 0; i <= kStageWidth; i += 8)
        cairo_line_to(cr, x + i,
                      base - height * (0.6 + 0.4 * std::sin(i * waves * 2 * std::numbers::pi / kStageWidth)));
      break;
    }
    case StageLook::kMountains:
      for (int i = 0, peaks = AcrossTheWidth(6); i <= peaks; ++i)
        cairo_line_to(cr, x + i * static_cast<double>(kStageWidth) / peaks,
                      base - (i % 2 ? kPeakHeight + rng.Below(kPeakSpread) : 180 + rng.Below(80)));
      break;
    case StageLook::kSkyline:
      for (double at = 0; at < kStageWidth;) {
        const double w = 90 + rng.Below(90), h = kTowerHeight + rng.Below(kTowerSpread);
        cairo_line_to(cr, x + at, base - h);
        cairo_line_to(cr, x + std::min<double>(at + w, kStageWidth), base - h);
        cairo_line_to(cr, x + std::min<double>(at + w, kStageWidth), base - 120);
        at += w;
      }
      break;
  }
  cairo_line_to(cr, x + kStageWidth, base);
  cairo_close_path(cr);
  SetShade(cr, 0, base - 600, 0, base, {{0, Lighter(look.far, 0.15)}, {1, Darker(look.far, 0.6)}});
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  if (look.farShape == StageLook::kSkyline)  // lit windows
    for (int i = 0; i < AcrossTheWidth(160); ++i) {
      cairo_rectangle(cr, x + rng.Below(kStageWidth), base - 110 - rng.Below(420), 14, 20);
      cairo_set_source_rgba(cr, look.light.r, look.light.g, look.light.b, 0.25 + rng.Below(50) / 100.0);
      cairo_fill(cr);
    }
}

void Floor(cairo_t* cr, const StageLook& look, double x, double y) {
  cairo_rectangle(cr, x, y + kFloorLine, kStageWidth, kStageHeight - kFloorLine);
  SetShade(cr, 0, y + kFloorLine, 0, y + kStageHeight, {{0, look.floor}, {1, Darker(look.floor, 0.35)}});
  cairo_fill(cr);
  // Boards running towards the viewer (kept inside the floor), then the floor line in ink with a light edge.
  cairo_save(cr);
  cairo_rectangle(cr, x, y + kFloorLine, kStageWidth, kStageHeight - kFloorLine);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.35);
  cairo_set_line_width(cr, 4);
  for (int i = -AcrossTheWidth(6); i <= AcrossTheWidth(6); ++i) {
    cairo_move_to(cr, x + kStageWidth / 2.0 + i * 90, y + kFloorLine);
    cairo_line_to(cr, x + kStageWidth / 2.0 + i * 260, y + kStageHeight);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, x, y + kFloorLine - 6, kStageWidth, 12);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y + kFloorLine + 6, kStageWidth, 4);
  const Rgb edge = Lighter(look.floor, 0.5);
  cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
  cairo_fill(cr);
}

// The built-in weeks' stages: the tutorial's, the two story weeks', the mod week's and free play's.
const std::vector<StageLook>& StageLooks() {
  // Every sky is an evening or a night one, and its sun or moon a low, dim disc: the stretch the notes fall
  // through stays dark, so the light notes read over it.
  static const std::vector<StageLook> kLooks = {
      {"tutorial",
       {0.06, 0.1, 0.24},
       {0.22, 0.3, 0.48},
       {0.12, 0.28, 0.18},
       {0.5, 0.38, 0.28},
       StageLook::kHills,
       false,
       {0.27, 0.29, 0.36},
       300},
      {"week1",
       {0.12, 0.06, 0.2},
       {0.34, 0.16, 0.2},
       {0.22, 0.13, 0.28},
       {0.45, 0.42, 0.48},
       StageLook::kMountains,
       false,
       {0.5, 0.2, 0.11},
       820},
      {"week2",
       {0.03, 0.05, 0.18},
       {0.1, 0.2, 0.4},
       {0.1, 0.3, 0.55},
       {0.4, 0.3, 0.25},
       StageLook::kWaves,
       true,
       {0.27, 0.29, 0.36},
       380},
      {"neon-week",
       {0.06, 0.02, 0.12},
       {0.3, 0.05, 0.35},
       {0.16, 0.1, 0.28},
       {0.35, 0.08, 0.4},
       StageLook::kSkyline,
       true,
       {0.42, 0.17, 0.36},
       420},
      {"free",
       {0.16, 0.08, 0.18},
       {0.48, 0.24, 0.26},
       {0.26, 0.16, 0.3},
       {0.5, 0.38, 0.32},
       StageLook::kWaves,
       false,
       {0.46, 0.23, 0.13},
       900},
  };
  return kLooks;
}

struct StageLayer {
  const char* name;
  void (*draw)(cairo_t*, const StageLook&, double x, double y);
  double parallax;  // the share of the stage's movement the layer makes (0: it is carried with the stage)
  // A layer symmetric about the canvas's middle keeps its left half, drawn again mirrored on the right.
  bool mirrored = false;
};

// How many tiles across the layer's picture is drawn in (its picture is one of them).
int LayerTiles(const StageLook& look, const StageLayer& layer) {
  if (layer.mirrored) return 2;
  const bool repeats = look.farShape == StageLook::kHills || look.farShape == StageLook::kWaves;
  return layer.draw == Far && repeats ? kFarTiles : 1;
}
constexpr StageLayer kStageLayers[] = {
    {"sky", SkyGradient, 0.4}, {"far", Far, 0.7}, {"floor", Floor, 0, true}};

// The sky's own pictures over its gradient, each a box of the drawn canvas in whole pixels, drawn in
// this order.
struct SkyPart {
  const char* name;
  void (*draw)(cairo_t*, const StageLook&, double x, double y);
  int left, top, width, height;  // of the whole part
  int tiles = 1;                 // the picture is this many tiles of the part's width, side by side
};
constexpr int kSkyStripWidth = 2;
std::vector<SkyPart> SkyParts(const StageLook& look) {
  const auto box = [](const char* name, auto draw, double left, double top, double right, double bottom) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left * kDrawnScale)) - 1),
              y0 = std::max(0, static_cast<int>(std::floor(top * kDrawnScale)) - 1),
              x1 = std::min(kDrawnWidth, static_cast<int>(std::ceil(right * kDrawnScale)) + 1),
              y1 = std::min(kDrawnHeight, static_cast<int>(std::ceil(bottom * kDrawnScale)) + 1);
    return SkyPart{name, draw, x0, y0, x1 - x0, y1 - y0};
  };
  std::vector<SkyPart> parts;
  if (look.stars) {
    parts.push_back(box("stars", SkyStars, 0, -kLargestStar, kStageWidth, kStarRows + kLargestStar));
    parts.back().tiles = kStarTiles;
  }
  parts.push_back(box("sun", SkyLight, LightX() - kGlowRadius, look.lightY - kGlowRadius,
                      LightX() + kGlowRadius, look.lightY + kGlowRadius));
  return parts;
}

// The rows of the drawn canvas that a layer paints; the rest stays clear, so its picture keeps only these.
// The sky fills the canvas, the far shapes rise from the floor line and the floor lies below it; the
// margin holds their ink outlines.
struct DrawnRows {
  int top, bottom;
  int Height() const { return bottom - top; }
};
DrawnRows PaintedRows(const StageLook& look, const StageLayer& layer) {
  constexpr double kOutline = 10;
  double top = 0, bottom = kStageHeight;
  if (layer.draw == Far) {
    top = kFloorLine - FarRise(look.farShape) - kOutline;
    bottom = kFloorLine + kOutline;
  } else if (layer.draw == Floor) {
    top = kFloorLine - kOutline;
  }
  return {std::max(0, static_cast<int>(std::floor(top * kDrawnScale))),
          std::min(kDrawnHeight, static_cast<int>(std::ceil(bottom * kDrawnScale)))};
}

void AddStages(std::vector<Sprite>& sprites) {
  const auto drawn = [](const StageLook* shown, auto draw, int left, int top) {
    return [shown, draw, left, top](cairo_t* cr, double x, double y) {
      cairo_save(cr);
      cairo_translate(cr, x - left, y - top);
      cairo_scale(cr, kDrawnScale, kDrawnScale);
      draw(cr, *shown, 0, 0);
      cairo_restore(cr);
    };
  };
  for (const StageLook& look : StageLooks()) {
    const std::string folder = std::string("Stages/") + look.week + "/";
    for (const StageLayer& layer : kStageLayers) {
      const DrawnRows rows = PaintedRows(look, layer);
      const int tiles = LayerTiles(look, layer);
      const int width = layer.draw == SkyGradient ? kSkyStripWidth : kDrawnWidth / tiles;
      // A repeating layer's tile is its second one, clear of the shapes' closing edges at the sides.
      const int left = tiles > 1 && !layer.mirrored ? width : 0;
      sprites.push_back(
          {folder + layer.name, width, rows.Height(), drawn(&look, layer.draw, left, rows.top), 0.36});
    }
    for (const SkyPart& part : SkyParts(look))
      sprites.push_back({folder + part.name, part.width / part.tiles, part.height,
                         drawn(&look, part.draw, part.left, part.top), 0.36});
  }
}

// The stage map of a week over its three layers, scaled so the floor line lies where the characters stand
// and the sky reaches the top of the portrait screen. The floor moves with the stage as the camera focus
// moves it; the far layer and the sky make only a share of that movement, so they drift slower.
nlohmann::ordered_json WeekStage(const StageLook& look) {
  constexpr double kFootY = -6.3, kScale = kStageScale / kDrawnScale;
  nlohmann::ordered_json layers = nlohmann::ordered_json::array();
  int order = -30;
  for (const StageLayer& stageLayer : kStageLayers) {
    const std::string layer = stageLayer.name;
    const double parallax = stageLayer.parallax;
    // The picture's centre sits as far above the feet as it is above the floor line on the canvas.
    const DrawnRows rows = PaintedRows(look, stageLayer);
    const double centreY =
        std::round((kFootY +
                    (kFloorLine * kDrawnScale - (rows.top + rows.Height() / 2.0)) * kScale / kPixelsPerUnit) *
                   1000) /
        1000;
    nlohmann::ordered_json components = {
        {{"type", "SpriteRenderer"},
         {"fields",
          {{"sprite", {{"asset", "Sprites/Stages/" + std::string(look.week) + "/" + layer}}},
           {"sortingOrder", order}}}}};
    if (const int tiles = LayerTiles(look, stageLayer); tiles > 1) components[0]["fields"]["tiles"] = tiles;
    if (stageLayer.mirrored) components[0]["fields"]["mirrorTiles"] = true;
    if (parallax != 0)
      components.push_back(
          {{"type", "ParallaxBackground"}, {"fields", {{"parallaxEffectMultiplier", parallax}}}});
    layers.push_back({{"name", layer},
                      {"position", {0, centreY, 0}},
                      {"scale", {kScale, kScale, 1}},
                      {"components", components}});
    if (layer == "sky") {
      // The gradient strip stretched over the sky's width, then the sky's own pictures where they lie
      // on it (in the sky's units: 100 of its pixels a unit, from its centre).
      nlohmann::ordered_json& sky = layers.back();
      nlohmann::ordered_json strip = sky["components"][0];
      sky["components"].erase(0);
      nlohmann::ordered_json children = {
          {{"name", "gradient"},
           {"scale", {static_cast<double>(kDrawnWidth) / kSkyStripWidth, 1, 1}},
           {"components", {strip}}}};
      for (const SkyPart& part : SkyParts(look)) {
        const double x = (part.left + part.width / 2.0 - kDrawnWidth / 2.0) / kPixelsPerUnit,
                     y = (kDrawnHeight / 2.0 - part.top - part.height / 2.0) / kPixelsPerUnit;
        nlohmann::ordered_json fields = {
            {"sprite", {{"asset", "Sprites/Stages/" + std::string(look.week) + "/" + part.name}}},
            {"sortingOrder", order}};
        if (part.tiles > 1) fields["tiles"] = part.tiles;
        children.push_back({{"name", part.name},
                            {"position", {x, y, 0}},
                            {"components", {{{"type", "SpriteRenderer"}, {"fields", fields}}}}});
      }
      // The stage's video hangs in the sky, so it drifts with it; it is placed on the canvas's scale.
      if (nlohmann::ordered_json video = StageVideoObjects(look.week); !video.empty())
        children.push_back(
            {{"name", "Canvas scale"}, {"scale", {kDrawnScale, kDrawnScale, 1}}, {"children", video}});
      sky["children"] = children;
    }
    order += 10;
  }
  if (nlohmann::ordered_json script = StageScript(look.week); !script.is_null()) layers.push_back(script);
  nlohmann::ordered_json stage = StageDocument(layers, kFootY);
  AddStageShow(stage, look.week);
  if (std::string_view(look.week) == "week2") AddSkeletalCharacter(stage, kFootY);
  return stage;
}

constexpr int kIcon = 128;
constexpr Rgb kPanel{0.22, 0.24, 0.42}, kGrey{0.55, 0.58, 0.66};

// Strokes the current path in `colour`, `width` wide, over an ink rim `rim` wide on each side.
void StrokeInked(cairo_t* cr, Rgb colour, double width, double rim) {
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, width + 2 * rim);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Icon(cairo_t* cr, const std::string& name, double x, double y) {
  const double c = kIcon / 2.0, cx = x + c, cy = y + c;
  if (name == "coin") {
    cairo_arc(cr, cx, cy, 52, 0, 2 * std::numbers::pi);
    FillInked(cr, kGold, y + 10, y + 118);
    StarPath(cr, cx, cy, 5, 26, 11, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
  } else if (name == "star") {
    StarPath(cr, cx, cy + 4, 5, 58, 24, 0);
    FillInked(cr, kGold, y + 6, y + 118);
  } else if (name == "lock") {
    cairo_arc(cr, cx, cy - 12, 26, std::numbers::pi, 0);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - 12, 26, std::numbers::pi, 0);
    cairo_set_source_rgb(cr, kGrey.r, kGrey.g, kGrey.b);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    RoundedRect(cr, x + 24, cy - 10, 80, 62, 10);
    FillInked(cr, kGold, cy - 10, cy + 52);
  } else if (name == "play") {
    cairo_move_to(cr, x + 36, y + 20);
    cairo_line_to(cr, x + 104, cy);
    cairo_line_to(cr, x + 36, y + 108);
    cairo_close_path(cr);
    FillInked(cr, kGreen, y + 20, y + 108);
  } else if (name == "pause") {
    RoundedRect(cr, x + 30, y + 22, 24, 84, 6);
    RoundedRect(cr, x + 74, y + 22, 24, 84, 6);
    FillInked(cr, kCyan, y + 22, y + 106);
  } else if (name == "back") {
    HeadPath(cr, Theme::kArrow, 0, cx, cy, 100);
    FillInked(cr, kCyan, y + 14, y + 114);
  } else if (name == "settings") {
    StarPath(cr, cx, cy, 8, 56, 44, 0);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 18, 2 * std::numbers::pi, 0);
    FillInked(cr, kGrey, y + 8, y + 120);
  } else if (name == "trophy") {
    cairo_arc(cr, cx - 34, cy - 20, 16, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
    cairo_arc(cr, cx + 34, cy - 20, 16, -std::numbers::pi / 2, std::numbers::pi / 2);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 28, y + 16);
    cairo_line_to(cr, x + 100, y + 16);
    cairo_arc(cr, cx, y + 36, 36, 0, std::numbers::pi);
    cairo_close_path(cr);
    cairo_rectangle(cr, cx - 8, y + 70, 16, 22);
    RoundedRect(cr, x + 34, y + 90, 60, 22, 6);
    FillInked(cr, kGold, y + 16, y + 112);
  } else if (name == "search") {
    // A magnifying glass: a ring and its handle, down to the right.
    cairo_arc(cr, cx - 12, cy - 12, 34, 0, 2 * std::numbers::pi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx - 12, cy - 12, 22, 2 * std::numbers::pi, 0);
    FillInked(cr, kCyan, y + 10, y + 80);
    cairo_move_to(cr, cx + 16, cy + 10);
    cairo_line_to(cr, cx + 46, cy + 40);
    cairo_line_to(cr, cx + 40, cy + 46);
    cairo_line_to(cr, cx + 10, cy + 16);
    cairo_close_path(cr);
    FillInked(cr, kGold, cy + 10, cy + 46);
  } else if (name == "random") {
    // A die showing five: a song picked by chance.
    RoundedRect(cr, x + 18, y + 18, 92, 92, 18);
    FillInked(cr, {0.95, 0.95, 0.98}, y + 18, y + 110);
    for (const auto& [dx, dy] : {std::pair{-24, -24}, {24, -24}, {0, 0}, {-24, 24}, {24, 24}}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + dx, cy + dy, 9, 0, 2 * std::numbers::pi);
    }
    cairo_set_source_rgb(cr, kPanel.r, kPanel.g, kPanel.b);
    cairo_fill(cr);
  } else if (name == "shuffle") {
    // Two crossing arrows to the right: the songs in a mixed order.
    for (const auto& [from, to] : {std::pair{y + 34.0, y + 94.0}, {y + 94.0, y + 34.0}}) {
      cairo_move_to(cr, x + 14, from);
      cairo_curve_to(cr, cx, from, cx, to, x + 92, to);
      StrokeInked(cr, kCyan, 12, 5);
      cairo_move_to(cr, x + 88, to - 22);
      cairo_line_to(cr, x + 118, to);
      cairo_line_to(cr, x + 88, to + 22);
      cairo_close_path(cr);
      FillInked(cr, kCyan, to - 22, to + 22, 4);
    }
  } else if (name == "repeat") {
    // A ring of arrow that comes back on itself: the song or the list again.
    cairo_arc(cr, cx, cy, 40, 0.35, 2 * std::numbers::pi - 0.35);
    StrokeInked(cr, kGreen, 14, 5);
    const double tipX = cx + 40 * std::cos(0.35), tipY = cy + 40 * std::sin(0.35);
    cairo_move_to(cr, tipX - 24, tipY - 4);
    cairo_line_to(cr, tipX + 22, tipY - 6);
    cairo_line_to(cr, tipX + 2, tipY + 34);
    cairo_close_path(cr);
    FillInked(cr, kGreen, tipY - 6, tipY + 34, 4);
  } else if (name == "minimise") {
    // A chevron down onto a bar: the player tucks away and keeps playing.
    cairo_move_to(cr, x + 24, y + 26);
    cairo_line_to(cr, cx, y + 64);
    cairo_line_to(cr, x + 104, y + 26);
    cairo_line_to(cr, x + 104, y + 50);
    cairo_line_to(cr, cx, y + 86);
    cairo_line_to(cr, x + 24, y + 50);
    cairo_close_path(cr);
    FillInked(cr, kCyan, y + 26, y + 86);
    RoundedRect(cr, x + 24, y + 94, 80, 16, 6);
    FillInked(cr, kWhite, y + 94, y + 110, 4);
  } else if (name == "close") {
    // A cross on a red disc.
    cairo_arc(cr, cx, cy, 54, 0, 2 * std::numbers::pi);
    FillInked(cr, kRed, y + 10, y + 118);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, std::numbers::pi / 4);
    cairo_rectangle(cr, -34, -9, 68, 18);
    cairo_rectangle(cr, -9, -34, 18, 68);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, kWhite.r, kWhite.g, kWhite.b);
    cairo_fill(cr);
  } else if (name == "speaker") {
    // A loudspeaker with two sound waves.
    cairo_move_to(cr, x + 14, y + 46);
    cairo_line_to(cr, x + 38, y + 46);
    cairo_line_to(cr, x + 70, y + 18);
    cairo_line_to(cr, x + 70, y + 110);
    cairo_line_to(cr, x + 38, y + 82);
    cairo_line_to(cr, x + 14, y + 82);
    cairo_close_path(cr);
    FillInked(cr, kCyan, y + 18, y + 110);
    for (double radius : {22.0, 40.0}) {
      cairo_new_path(cr);
      cairo_arc(cr, x + 72, cy, radius, -0.8, 0.8);
      StrokeInked(cr, kWhite, 7, 3.5);
    }
  } else if (name == "wireless") {
    // Wireless headphones: a band over two ear cups, with a signal beside.
    cairo_arc(cr, cx - 8, cy + 8, 42, std::numbers::pi, 2 * std::numbers::pi);
    StrokeInked(cr, kGrey, 10, 5);
    for (double side : {cx - 50, cx + 34}) RoundedRect(cr, side - 8, cy + 2, 32, 48, 10);
    FillInked(cr, kCyan, cy + 2, cy + 50);
    for (double radius : {10.0, 22.0}) {
      cairo_new_path(cr);
      cairo_arc(cr, x + 100, y + 18, radius, std::numbers::pi / 2 + 0.2, std::numbers::pi - 0.2);
      cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
  } else if (name == "avatar") {
    // A head and shoulders: the player's picture before one is chosen.
    cairo_arc(cr, cx, cy + 74, 50, std::numbers::pi, 2 * std::numbers::pi);
    cairo_close_path(cr);
    FillInked(cr, kCyan, cy + 24, y + 122);
    cairo_arc(cr, cx, y + 44, 28, 0, 2 * std::numbers::pi);
    FillInked(cr, kWhite, y + 16, y + 72);
  } else if (name == "music") {
    // A beamed pair of notes.
    for (double head : {cx - 26, cx + 30}) {
      cairo_save(cr);
      cairo_translate(cr, head, y + 96);
      cairo_scale(cr, 1.3, 1);
      cairo_arc(cr, 0, 0, 15, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      cairo_new_sub_path(cr);
    }
    cairo_rectangle(cr, cx - 13, y + 30, 10, 66);
    cairo_rectangle(cr, cx + 43, y + 20, 10, 76);
    cairo_move_to(cr, cx - 13, y + 24);
    cairo_line_to(cr, cx + 53, y + 12);
    cairo_line_to(cr, cx + 53, y + 32);
    cairo_line_to(cr, cx - 13, y + 44);
    cairo_close_path(cr);
    FillInked(cr, kCyan, y + 12, y + 111);
  } else if (name == "gift") {
    cairo_rectangle(cr, x + 18, y + 50, 92, 62);
    FillInked(cr, kRed, y + 50, y + 112);
    cairo_rectangle(cr, x + 12, y + 36, 104, 18);
    FillInked(cr, kRed, y + 36, y + 54);
    cairo_rectangle(cr, cx - 8, y + 36, 16, 76);
    FillInked(cr, kGold, y + 36, y + 112, 4);
    for (int side : {-1, 1}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + side * 16, y + 26, 13, 0, 2 * std::numbers::pi);
    }
    FillInked(cr, kGold, y + 12, y + 40, 4);
  }
}

// The boost item buttons' pictures and their "in use" mark: a heart (more health), a ghost (free taps on
// empty lanes), a lucky star and a speed arrow.
void BoostIcon(cairo_t* cr, const std::string& name, double x, double y) {
  const double c = kIcon / 2.0, cx = x + c, cy = y + c;
  if (name == "health") {
    cairo_move_to(cr, cx, y + 112);
    cairo_curve_to(cr, x + 4, y + 70, x + 14, y + 10, cx, y + 40);
    cairo_curve_to(cr, x + 114, y + 10, x + 124, y + 70, cx, y + 112);
    cairo_close_path(cr);
    FillInked(cr, kRed, y + 20, y + 112);
    cairo_arc(cr, cx - 26, y + 46, 10, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
  } else if (name == "ghost tap") {
    cairo_arc(cr, cx, y + 54, 40, std::numbers::pi, 0);
    cairo_line_to(cr, cx + 40, y + 112);
    for (int wave = 0; wave < 4; ++wave) {
      const double right = cx + 40 - wave * 20;
      cairo_line_to(cr, right - 10, y + 98);
      cairo_line_to(cr, right - 20, y + 112);
    }
    cairo_close_path(cr);
    FillInked(cr, kWhite, y + 14, y + 112);
    for (int side : {-1, 1}) {
      cairo_arc(cr, cx + side * 15, y + 56, 8, 0, 2 * std::numbers::pi);
      cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
      cairo_fill(cr);
    }
  } else if (name == "lucky star") {
    StarPath(cr, cx, cy + 4, 5, 56, 24, 0);
    FillInked(cr, kPurple, y + 8, y + 118);
    StarPath(cr, cx, cy + 4, 5, 24, 10, 0);
    FillInked(cr, kGold, cy - 20, cy + 28, 3);
  } else if (name == "speed") {
    // Two chevrons pointing down the lane, the way the notes fall.
    for (double top : {y + 14, y + 56}) {
      cairo_move_to(cr, x + 16, top);
      cairo_line_to(cr, cx, top + 34);
      cairo_line_to(cr, x + 112, top);
      cairo_line_to(cr, x + 112, top + 24);
      cairo_line_to(cr, cx, top + 58);
      cairo_line_to(cr, x + 16, top + 24);
      cairo_close_path(cr);
      FillInked(cr, kCyan, top, top + 58);
    }
  } else if (name == "in use") {
    cairo_arc(cr, cx, cy, 54, 0, 2 * std::numbers::pi);
    FillInked(cr, kGreen, y + 10, y + 118);
    cairo_move_to(cr, x + 30, cy + 2);
    cairo_line_to(cr, x + 54, y + 90);
    cairo_line_to(cr, x + 100, y + 40);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 18);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  }
}

// The badge of a rating from 1 (bad) to 6 (gold perfect): a medal in the rating's colour holding as many
// stars as the rating is high, the best one ringed in gold.
void RatingBadge(cairo_t* cr, int rating, double x, double y) {
  constexpr Rgb kColours[] = {kGrey, kGreen, kCyan, kPurple, kGold, kGold};
  const double cx = x + kIcon / 2.0, cy = y + kIcon / 2.0;
  if (rating == 6) {
    cairo_arc(cr, cx, cy, 60, 0, 2 * std::numbers::pi);
    FillInked(cr, kWhite, y + 4, y + 124, 4);
  }
  cairo_arc(cr, cx, cy, 52, 0, 2 * std::numbers::pi);
  FillInked(cr, kColours[rating - 1], y + 12, y + 116);
  const int stars = std::min(rating, 5);
  for (int i = 0; i < stars; ++i) {
    const double angle = 2 * std::numbers::pi * i / stars;
    const double r = stars == 1 ? 0 : 26;
    cairo_new_sub_path(cr);
    StarPath(cr, cx + r * std::sin(angle), cy - r * std::cos(angle), 5, stars == 1 ? 30 : 16,
             stars == 1 ? 12 : 6.5, 0);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
}

// One frame of the loading spinner: eight dots round a ring, brightest at dot `step`, fading behind it.
void Spinner(cairo_t* cr, int step, double x, double y) {
  const double cx = x + kIcon / 2.0, cy = y + kIcon / 2.0;
  for (int i = 0; i < 8; ++i) {
    const double angle = i * std::numbers::pi / 4;
    cairo_arc(cr, cx + 40 * std::sin(angle), cy - 40 * std::cos(angle), 10, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, kWhite.r, kWhite.g, kWhite.b, 0.2 + 0.1 * ((i - step + 15) % 8));
    cairo_fill(cr);
  }
}

// A 9-slice panel or button: 96x96 with 32-pixel corners that stay whole when the middle stretches.
void Slice(cairo_t* cr, Rgb colour, double x, double y, bool sunk) {
  RoundedRect(cr, x + 4, y + 4 + (sunk ? 4 : 0), 88, 88 - (sunk ? 4 : 0), 24);
  FillInked(cr, colour, y + 4, y + 92);
  RoundedRect(cr, x + 12, y + 12 + (sunk ? 4 : 0), 72, 30, 14);
  cairo_set_source_rgba(cr, 1, 1, 1, sunk ? 0.08 : 0.18);
  cairo_fill(cr);
}

void AddUi(std::vector<Sprite>& sprites) {
  for (const char* name :
       {"coin", "star", "lock", "play", "pause", "back", "settings", "trophy", "gift", "music", "search",
        "random", "shuffle", "repeat", "minimise", "close", "speaker", "wireless", "avatar"}) {
    const std::string icon = name;
    sprites.push_back(
        {"Ui/" + icon, kIcon, kIcon, [icon](cairo_t* cr, double x, double y) { Icon(cr, icon, x, y); }});
  }
  for (const char* name : {"health", "ghost tap", "lucky star", "speed", "in use"}) {
    const std::string icon = name;
    sprites.push_back({"Ui/boost " + icon, kIcon, kIcon,
                       [icon](cairo_t* cr, double x, double y) { BoostIcon(cr, icon, x, y); }});
  }
  for (int rating = 1; rating <= 6; ++rating)
    sprites.push_back({"Ui/rating" + std::to_string(rating), kIcon, kIcon,
                       [rating](cairo_t* cr, double x, double y) { RatingBadge(cr, rating, x, y); }});
  for (int step = 0; step < 8; ++step)
    sprites.push_back({"Ui/spinner000" + std::to_string(step), kIcon, kIcon,
                       [step](cairo_t* cr, double x, double y) { Spinner(cr, step, x, y); }});
  sprites.push_back(
      {"Ui/panel", 96, 96, [](cairo_t* cr, double x, double y) { Slice(cr, kPanel, x, y, false); }});
  sprites.push_back(
      {"Ui/button", 96, 96, [](cairo_t* cr, double x, double y) { Slice(cr, kGreen, x, y, false); }});
  sprites.push_back({"Ui/button pressed", 96, 96,
                     [](cairo_t* cr, double x, double y) { Slice(cr, Darker(kGreen, 0.7), x, y, true); }});
  sprites.push_back(
      {"Ui/button disabled", 96, 96, [](cairo_t* cr, double x, double y) { Slice(cr, kGrey, x, y, false); }});
  // A white face that its button tints by state.
  sprites.push_back(
      {"Ui/button light", 96, 96, [](cairo_t* cr, double x, double y) { Slice(cr, kWhite, x, y, false); }});
  // Tabs: a 9-slice top with round upper corners; the selected one lit.
  for (bool selected : {false, true})
    sprites.push_back(
        {selected ? "Ui/tab selected" : "Ui/tab", 96, 64, [selected](cairo_t* cr, double x, double y) {
           cairo_move_to(cr, x + 4, y + 64);
           cairo_arc(cr, x + 28, y + 28, 24, std::numbers::pi, 3 * std::numbers::pi / 2);
           cairo_arc(cr, x + 68, y + 28, 24, -std::numbers::pi / 2, 0);
           cairo_line_to(cr, x + 92, y + 64);
           FillInked(cr, selected ? kCyan : kPanel, y + 4, y + 64);
         }});
  // Toggles: a track with its knob at the off or on end.
  for (bool on : {false, true})
    sprites.push_back({on ? "Ui/toggle on" : "Ui/toggle off", 128, 64, [on](cairo_t* cr, double x, double y) {
                         RoundedBar(cr, x + 4, y + 8, 120, 48);
                         FillInked(cr, on ? kGreen : kGrey, y + 8, y + 56);
                         cairo_arc(cr, x + (on ? 96 : 32), y + 32, 20, 0, 2 * std::numbers::pi);
                         FillInked(cr, kWhite, y + 12, y + 52);
                       }});
  sprites.push_back({"Ui/slider track", 96, 24, [](cairo_t* cr, double x, double y) {
                       RoundedBar(cr, x + 3, y + 3, 90, 18);
                       FillInked(cr, kPanel, y + 3, y + 21, 4);
                     }});
  sprites.push_back({"Ui/slider knob", 56, 56, [](cairo_t* cr, double x, double y) {
                       cairo_arc(cr, x + 28, y + 28, 22, 0, 2 * std::numbers::pi);
                       FillInked(cr, kCyan, y + 6, y + 50);
                     }});
  sprites.push_back(TextSprite("Ui/logo", "TAPLINE", 720, 180, 16, kGold));
}

// The stage's rub-to-reveal picture: a gold star on a round cyan card, with clear corners that count as
// nothing to reveal.
void AddStageEffects(std::vector<Sprite>& sprites) {
  sprites.push_back({"Stages/effects/fill-picture", 256, 256, [](cairo_t* cr, double x, double y) {
                       RoundedRect(cr, x + 8, y + 8, 240, 240, 48);
                       FillInked(cr, kCyan, y + 8, y + 248);
                       StarPath(cr, x + 128, y + 134, 5, 96, 40, 0);
                       FillInked(cr, kGold, y + 38, y + 214);
                     }});
}

std::vector<Sprite> Sprites() {
  std::vector<Sprite> sprites = {
      TextSprite("Hud/ready", "READY", 480, 160, 14, kPurple),
      TextSprite("Hud/set", "SET", 480, 160, 14, kCyan),
      TextSprite("Hud/go", "GO!", 480, 160, 16, kGreen),
      TextSprite("Hud/perfect", "PERFECT", 400, 110, 8.5, kGold),
      TextSprite("Hud/good", "GOOD", 400, 110, 10, kGreen),
      TextSprite("Hud/cool", "COOL", 400, 110, 10, kCyan),
      TextSprite("Hud/bad", "BAD", 400, 110, 10, kPurple),
      TextSprite("Hud/miss", "MISS", 400, 110, 10, kRed),
      {"Hud/healthbar", 600, 48, HealthFrame},
      {"Hud/time bar", kTimeBarWidth, kTimeBarHeight, TimeBarGroove},
      {"Hud/time bar fill", kTimeBarWidth, kTimeBarHeight, TimeBarFill},
  };
  sprites.push_back(TextSprite("Hud/game over", "GAME OVER", 800, 160, 14, kRed));
  sprites.back().sheetScale = 0.5;
  for (char digit = '0'; digit <= '9'; ++digit)
    sprites.push_back(TextSprite(std::string("Hud/num") + digit, std::string(1, digit), 80, 100, 10, kWhite));
  AddNoteSkins(sprites);
  AddStages(sprites);
  AddStageShowSprites(sprites);
  AddStageEffects(sprites);
  AddStageVideoSprites(sprites);
  AddUi(sprites);
  AddCharacterIcons(sprites);
  AddGameOverFigures(sprites);
  AddMenuFigureSprites(sprites);
  AddHitSplash(sprites);
  AddSkinItemArt(sprites);
  AddAchievementArt(sprites);
  AddAchievementUiArt(sprites);
  AddRewardArt(sprites);
  AddAdAccumulateArt(sprites);
  AddGachaArt(sprites);
  AddLoginBonusArt(sprites);
  AddEventArt(sprites);
  AddLuckyArt(sprites);
  AddShootingArt(sprites);
  AddLoopArt(sprites);
  AddBattleArt(sprites);
  AddFoodArt(sprites);
  AddMakerArt(sprites);
  AddWordArt(sprites);
  AddSkillArt(sprites);
  AddChallengeArt(sprites);
  AddLandscapeArt(sprites);
  AddTwoPlayerArt(sprites);
  return sprites;
}

bool WriteSprite(const Sprite& sprite, const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height);
  cairo_t* cr = cairo_create(surface);
  sprite.draw(cr, 0, 0);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// The game's video clips, each drawn frame by frame from its time t (0 at the first frame, 1 at the last):
// the Home intro, the title rising over a night sky that warms and the four lane colours sweeping in as a
// bar beneath it, the neon week's stage sign and the food table's three clips.
struct Clip {
  const char* name;
  int frames, width, height;
  std::function<void(cairo_t*, double t)> draw;
};

const std::vector<Clip>& Clips() {
  static const std::vector<Clip> kClips = {
      {"intro", 24, 270, 480,
       [](cairo_t* cr, double t) {
         constexpr int kWidth = 270, kHeight = 480;
         SetShade(cr, 0, 0, 0, kHeight, {{0, Darker(kPurple, 0.3 + 0.4 * t)}, {1, kInk}});
         cairo_paint(cr);
         DrawText(cr, "TAPLINE", kWidth / 2.0, kHeight * (0.55 - 0.1 * t), 5, kGold, true);
         const Rgb lanes[] = {kPurple, kCyan, kGreen, kRed};
         for (int lane = 0; lane < 4; ++lane) {
           cairo_rectangle(cr, 35 + lane * 50, kHeight * 0.72, 40 * t, 12);
           cairo_set_source_rgb(cr, lanes[lane].r, lanes[lane].g, lanes[lane].b);
           cairo_fill(cr);
         }
       }},
      {kNeonSignClip, kNeonSignFrames, kNeonSignWidth, kNeonSignHeight, DrawNeonSignFrame},
      {kFoodEnterClip, kFoodCardFrames, kFoodCardWidth, kFoodCardHeight, DrawFoodEnterFrame},
      {kFoodEatClip, kFoodEatFrames, kFoodEatWidth, kFoodEatHeight, DrawFoodEatFrame},
      {kFoodEndClip, kFoodCardFrames, kFoodCardWidth, kFoodCardHeight, DrawFoodEndFrame},
  };
  return kClips;
}

// The numbered PNG frames of the named clip into the folder; false when there is no such clip or a frame
// cannot be written.
bool WriteVideoFrames(const std::string& name, const std::filesystem::path& folder) {
  const auto clip =
      std::find_if(Clips().begin(), Clips().end(), [&](const Clip& c) { return c.name == name; });
  if (clip == Clips().end() || !engine::Files::CreateDirectories(folder, engine::Files::FolderOf(folder)))
    return false;
  for (int i = 0; i < clip->frames; ++i) {
    const double t = static_cast<double>(i) / (clip->frames - 1);
    const Sprite frame{name, clip->width, clip->height,
                       [&](cairo_t* cr, double, double) { clip->draw(cr, t); }};
    char file[16];
    std::snprintf(file, sizeof file, "%02d.png", i);
    if (!WriteSprite(frame, folder / file)) return false;
  }
  return true;
}

// Every sprite on a dark board, in rows, each with its path beneath, drawn in the same strokes.
bool WriteSheet(const std::filesystem::path& path) {
  constexpr int kWidth = 2560, kGap = 24, kLabelUnit = 3, kLabelHeight = 40;
  struct Placed {
    const Sprite* sprite;
    double x, y, cell;
    std::string label;
  };
  std::vector<Sprite> sprites = Sprites();
  for (Sprite& frame : CharacterFrames()) sprites.push_back(std::move(frame));
  for (Sprite& frame : StageShowFrames()) sprites.push_back(std::move(frame));
  for (Sprite& part : SkeletalCharacterSprites()) sprites.push_back(std::move(part));
  std::vector<Placed> placed;
  double x = kGap, y = kGap, rowHeight = 0;
  for (const Sprite& sprite : sprites) {
    std::string label = sprite.path.substr(sprite.path.find('/') + 1);
    std::transform(label.begin(), label.end(), label.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c == '/' || c == '_' ? ' ' : c;
    });
    const double cell = std::max<double>(sprite.width * sprite.sheetScale, TextWidth(label, kLabelUnit));
    if (x + cell > kWidth - kGap) {
      x = kGap;
      y += rowHeight + kLabelHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&sprite, x, y, cell, label});
    x += cell + kGap;
    rowHeight = std::max<double>(rowHeight, sprite.height * sprite.sheetScale);
  }
  const int height = static_cast<int>(y + rowHeight + kLabelHeight + kGap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.18, 0.17, 0.24);
  cairo_paint(cr);
  for (const Placed& item : placed) {
    const Sprite& sprite = *item.sprite;
    const double scale = sprite.sheetScale, left = item.x + (item.cell - sprite.width * scale) / 2;
    cairo_rectangle(cr, left, item.y, sprite.width * scale, sprite.height * scale);
    cairo_set_source_rgb(cr, 0.26, 0.25, 0.33);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, left, item.y);
    cairo_scale(cr, scale, scale);
    sprite.draw(cr, 0, 0);
    cairo_restore(cr);
    DrawText(cr, item.label, item.x + item.cell / 2, item.y + sprite.height * scale + 22, kLabelUnit, kWhite,
             false);
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace
}  // namespace tapline

int main(int argc, char** argv) {
  using namespace tapline;
  if (argc == 3 && std::strcmp(argv[1], "--sheet") == 0) return WriteSheet(argv[2]) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--server-files") == 0) {
    for (const Sprite& picture : HouseBannerPictures())
      if (!WriteSprite(picture, std::filesystem::path(argv[2]) / (picture.path + ".png"))) {
        std::fprintf(stderr, "make_art: cannot write %s\n", picture.path.c_str());
        return 1;
      }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--video-frames") == 0)
    return WriteVideoFrames(argv[2], argv[3]) ? 0 : 1;
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: make_art <assets folder> [output name ...] | make_art --sheet <out.png> | make_art "
                 "--server-files <folder> | make_art "
                 "--video-frames <clip> <folder>\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const std::vector<std::string> wanted(argv + 2, argv + argc);
  const auto asked = [&](const std::string& name) {
    return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
  };
  size_t written = 0, outputs = 0;
  for (const Sprite& sprite : Sprites()) {
    ++outputs;
    if (!asked(sprite.path)) continue;
    const std::filesystem::path file = assets / "Sprites" / (sprite.path + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!WriteSprite(sprite, file)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", sprite.path.c_str());
      return 1;
    }
    ++written;
  }
  // A data document "<name>.json" under the assets; false when it cannot be written.
  const auto writeDocument = [&](const std::string& name, const nlohmann::ordered_json& document) {
    ++outputs;
    if (!asked(name)) return true;
    const std::filesystem::path file = assets / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    if (!engine::Files::WriteAllText(file, document.dump(2) + "\n", assets)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", name.c_str());
      return false;
    }
    ++written;
    return true;
  };
  for (const StageLook& look : StageLooks()) {
    const std::string name = std::string("maps/") + look.week;
    nlohmann::ordered_json stage = WeekStage(look);
    KeepRecordedColors(stage, assets / (name + ".json"));
    if (!writeDocument(name, stage)) return 1;
  }
  if (!writeDocument("maps/battle", BattleStageDocument())) return 1;
  for (const NoteTheme& theme : kNoteThemes)
    if (!writeDocument(std::string("notes/") + theme.id, NoteThemeDocument(theme))) return 1;
  const std::string figure = std::string("Sprites/") + kMenuFigureFolder;
  if (!writeDocument(figure + "/Animation", MenuFigureAnimation()) ||
      !writeDocument(figure + "/spritemap1", MenuFigureSpriteMap()))
    return 1;
  for (const std::string& character : CharacterNames()) {
    ++outputs;
    if (!asked(character)) continue;
    if (!WriteCharacter(character, assets)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", character.c_str());
      return 1;
    }
    ++written;
  }
  ++outputs;
  if (asked(kSkeletalOutput)) {
    if (!WriteSkeletalCharacter(assets)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", kSkeletalOutput);
      return 1;
    }
    ++written;
  }
  ++outputs;
  if (asked(kStageShowOutput)) {
    if (!WriteStageShow(assets)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", kStageShowOutput);
      return 1;
    }
    ++written;
  }
  if (written != (wanted.empty() ? outputs : wanted.size())) {
    std::fprintf(stderr, "make_art: unknown output name\n");
    return 2;
  }
  std::printf("%zu outputs written under %s\n", written, assets.string().c_str());
  return 0;
}
