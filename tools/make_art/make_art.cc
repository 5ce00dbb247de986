// make_art: draws the game's HUD sprites with cairo and writes them as PNG.
//
//   make_art <assets folder> [name ...]    Sprites/Hud/<name>.png for every sprite (or the named ones)
//   make_art --sheet <out.png>             every sprite on one labelled contact sheet, for review
//
// Letters and digits come from the stroke alphabet below, not from a font, and every size and colour is a
// fixed number, so a run reproduces the committed files exactly. Sizes are twice the 540x960 base.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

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
      {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', {kO}},
      {'P', {kP}},
      {'R', {kP, {{2, 3}, {4, 6}}}},
      {'S',
       {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
      {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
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

struct Rgb {
  double r, g, b;
};

// One palette for the whole HUD: the four lane colours, a warm gold, white and the ink of every outline.
constexpr Rgb kPurple{0.76, 0.29, 0.80}, kCyan{0.0, 0.75, 1.0}, kGreen{0.07, 0.98, 0.02},
    kRed{0.98, 0.22, 0.25}, kGold{1.0, 0.78, 0.15}, kWhite{0.97, 0.97, 1.0}, kInk{0.08, 0.06, 0.16};

Rgb Lighter(Rgb c, double amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount};
}

void TracePath(cairo_t* cr, const std::string& text, double x, double y, double unit) {
  for (char c : text) {
    if (const Glyph* glyph = GlyphOf(c))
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
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y - body, 0, y + 6 * unit + body);
    const Rgb top = Lighter(color, 0.65);
    cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, color.r * 0.7, color.g * 0.7, color.b * 0.7);
    cairo_set_source(cr, shade);
    cairo_stroke(cr);
    cairo_pattern_destroy(shade);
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

struct Sprite {
  std::string name;  // the file stem under Sprites/Hud/
  int width, height;
  std::function<void(cairo_t*, double x, double y)> draw;  // at its top-left corner
};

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

std::vector<Sprite> Sprites() {
  std::vector<Sprite> sprites = {
      TextSprite("ready", "READY", 480, 160, 14, kPurple),
      TextSprite("set", "SET", 480, 160, 14, kCyan),
      TextSprite("go", "GO!", 480, 160, 16, kGreen),
      TextSprite("perfect", "PERFECT", 400, 110, 8.5, kGold),
      TextSprite("good", "GOOD", 400, 110, 10, kGreen),
      TextSprite("cool", "COOL", 400, 110, 10, kCyan),
      TextSprite("bad", "BAD", 400, 110, 10, kPurple),
      TextSprite("miss", "MISS", 400, 110, 10, kRed),
      {"healthbar", 600, 48, HealthFrame},
  };
  for (char digit = '0'; digit <= '9'; ++digit)
    sprites.push_back(TextSprite(std::string("num") + digit, std::string(1, digit), 80, 100, 10, kWhite));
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

// Every sprite in a grid on a dark board, each with its file name beneath, drawn in the same strokes.
bool WriteSheet(const std::filesystem::path& path) {
  const std::vector<Sprite> sprites = Sprites();
  constexpr int kCell = 640, kRowHeight = 220, kColumns = 4;
  const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell * kColumns, kRowHeight * rows);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.18, 0.17, 0.24);
  cairo_paint(cr);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const double x = static_cast<double>(i % kColumns) * kCell,
                 y = static_cast<double>(i / kColumns) * kRowHeight;
    const Sprite& sprite = sprites[i];
    const double left = x + (kCell - sprite.width) / 2.0, top = y + 10;
    cairo_rectangle(cr, left, top, sprite.width, sprite.height);
    cairo_set_source_rgb(cr, 0.26, 0.25, 0.33);
    cairo_fill(cr);
    sprite.draw(cr, left, top);
    std::string label = sprite.name;
    std::transform(label.begin(), label.end(), label.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    DrawText(cr, label, x + kCell / 2.0, top + sprite.height + 24, 3, kWhite, false);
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
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make_art <assets folder> [name ...] | make_art --sheet <out.png>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sprites" / "Hud";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> wanted(argv + 2, argv + argc);
  size_t written = 0;
  for (const Sprite& sprite : Sprites()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sprite.name) == wanted.end()) continue;
    if (!WriteSprite(sprite, folder / (sprite.name + ".png"))) {
      std::fprintf(stderr, "make_art: cannot write %s\n", sprite.name.c_str());
      return 1;
    }
    ++written;
  }
  if (written != (wanted.empty() ? Sprites().size() : wanted.size())) {
    std::fprintf(stderr, "make_art: unknown sprite name\n");
    return 2;
  }
  std::printf("%zu sprites written to %s\n", written, folder.string().c_str());
  return 0;
}
