/*
 * Appends the sprites of the item looks: bar frames, word and digit sets, countdown signs, hit
 * effects and one icon for each entry in a closing table. Most sprites carry closures that draw
 * when called, so what those use is captured by value. AddWordSet() runs a TextLook over fixed
 * texts, with sizes and colours a look may override. The icons come last because each copies a
 * sprite found by path, either one added here or one the caller has already put in the vector; an
 * unknown path ends the program.
 */
#include "tools/make_art/skin_item_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

#include "tools/make_art/hit_splash.h"
#include "tools/make_art/stroke_text.h"

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
// The sizes of the default set each look replaces, so the HUD places them alike.
constexpr int kFrameWidth = 600, kFrameHeight = 48, kWordWidth = 400, kWordHeight = 110, kDigitWidth = 80,
              kDigitHeight = 100, kCountWidth = 480, kCountHeight = 160, kIconSize = 128;

void RoundedBar(cairo_t* cr, double x, double y, double width, double height) {
  // Half the height as radius makes both ends half circles, which needs a width of at least the
  // height.
  RoundedRect(cr, x, y, width, height, height / 2);
}

// A bar frame: the ink rim, a coloured band on it and `studs` along it, drawn by `stud` at each place.
void BarFrame(cairo_t* cr, double x, double y, Rgb band, void (*stud)(cairo_t*, double, double)) {
  constexpr double kRim = 8;
  // The outline runs 4 pixels inside the edge, so the 8-pixel ink covers 0 to 8 and the 4-pixel
  // band on the same line covers 2 to 6, leaving 2 pixels of ink on either side. Nothing fills the
  // middle.
  RoundedBar(cr, x + kRim / 2, y + kRim / 2, kFrameWidth - kRim, kFrameHeight - kRim);
  Source(cr, kInk);
  cairo_set_line_width(cr, kRim);
  cairo_stroke(cr);
  RoundedBar(cr, x + kRim / 2, y + kRim / 2, kFrameWidth - kRim, kFrameHeight - kRim);
  Source(cr, band);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Places are 80, 190, 300, 410 and 520, the last 80 from the right edge, so the studs sit
  // evenly; another kFrameWidth needs a new start or step.
  for (double sx = 80; sx < kFrameWidth - 40; sx += 110) {
    stud(cr, x + sx, y + kRim / 2);
    stud(cr, x + sx, y + kFrameHeight - kRim / 2);
  }
}

void Ember(cairo_t* cr, double cx, double cy) {
  cairo_arc(cr, cx, cy, 4.5, 0, kTau);
  Source(cr, kGold);
  cairo_fill_preserve(cr);
  Source(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Crystal(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx, cy - 6);
  cairo_line_to(cr, cx + 4.5, cy);
  cairo_line_to(cr, cx, cy + 6);
  cairo_line_to(cr, cx - 4.5, cy);
  cairo_close_path(cr);
  Source(cr, kWhite);
  cairo_fill_preserve(cr);
  Source(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Glowing tube letters: a soft halo of offset copies, then a pale core.
void NeonText(cairo_t* cr, const std::string& text, double cx, double cy, double unit, Rgb colour) {
  // The eight copies overlap, so they are drawn into a group and faded once as a whole; fading
  // each would leave denser patches where they cross. They lie 0.9 units out, 6.75 pixels at unit
  // 7.5.
  cairo_push_group(cr);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * kTau / 8;
    DrawText(cr, text, cx + std::cos(angle) * unit * 0.9, cy + std::sin(angle) * unit * 0.9, unit, colour,
             false);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.75);
  DrawText(cr, text, cx, cy, unit, Lighter(colour, 0.45), false);
}

// Letters on a glossy pill, as a sweet wrapper.
void CandyText(cairo_t* cr, const std::string& text, double x, double y, double width, double height,
               double unit, Rgb colour) {
  // For a 400 by 110 word the pill is 380 by 82 with radius 41, so its ends are round.
  RoundedRect(cr, x + 10, y + 14, width - 20, height - 28, (height - 28) / 2);
  FillInked(cr, Lighter(colour, 0.35), y + 14, y + height - 14, 5);
  DrawText(cr, text, x + width / 2, y + height / 2, unit, kWhite, true);
}

// A lit sign: a dark plate rimmed by bulbs, the word across it.
void LampText(cairo_t* cr, const std::string& text, double x, double y, Rgb colour) {
  RoundedRect(cr, x + 12, y + 12, kCountWidth - 24, kCountHeight - 24, 22);
  FillInked(cr, Darker(kPurple, 0.45), y + 12, y + kCountHeight - 12, 6);
  // Thirteen bulbs a row, from 34 to 442 in steps of 34, in two rows 24 pixels from the top and
  // bottom edges.
  for (double bx = 34; bx < kCountWidth - 20; bx += 34)
    for (const double by : {24.0, kCountHeight - 24.0}) {
      cairo_arc(cr, x + bx, y + by, 5, 0, kTau);
      Source(cr, kGold);
      cairo_fill(cr);
    }
  DrawText(cr, text, x + kCountWidth / 2.0, y + kCountHeight / 2.0, 11, colour, true);
}

// Chalk on a slate: two faint passes offset under a bright one.
void ChalkText(cairo_t* cr, const std::string& text, double x, double y) {
  RoundedRect(cr, x + 16, y + 16, kCountWidth - 32, kCountHeight - 32, 10);
  FillInked(cr, {0.16, 0.3, 0.26}, y + 16, y + kCountHeight - 16, 8);
  const double cx = x + kCountWidth / 2.0, cy = y + kCountHeight / 2.0;
  // The group fades the two offset passes together to 0.4, so where they overlap they are no
  // brighter; the last pass goes on at full strength.
  cairo_push_group(cr);
  DrawText(cr, text, cx + 2, cy - 1.5, 12, kWhite, false);
  DrawText(cr, text, cx - 1.5, cy + 2, 12, kWhite, false);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.4);
  DrawText(cr, text, cx, cy, 12, kWhite, false);
}

// A four-pointed glint centred on (cx, cy).
void Glint(cairo_t* cr, double cx, double cy, double size, double turn) {
  // Only lays the path; the caller sets the colour and fills. The inner radius is 30% of the
  // outer, which gives thin points.
  StarPath(cr, cx, cy, 4, size, size * 0.3, turn);
}

// Spark frame `t` centred on (cx, cy): a flash, then glints flung out on eight rays, shrinking and fading.
void StarSparks(cairo_t* cr, double cx, double cy, double t) {
  // `t` is meant to run from 0 to 1. Fade falls slowly and then fast, while open rushes out and
  // settles: at 0.5 both are 0.75, so the glints are 30 + 60 = 90 pixels out, and at 1 the alpha
  // is 0.
  const double fade = 1 - t * t;
  const double open = 1 - (1 - t) * (1 - t);
  Glint(cr, cx, cy, 60 * (1 - t) + 8, t * 0.8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * (1 - t));
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * kTau / 8 + t * 0.4, reach = 30 + 80 * open;
    const double size = (i % 2 ? 14 : 22) * (1 - 0.6 * t);
    Glint(cr, cx + std::cos(angle) * reach, cy + std::sin(angle) * reach, size, angle);
    const double grey = i % 2 ? 0.78 : 1;
    cairo_set_source_rgba(cr, grey, grey, grey, fade);
    cairo_fill(cr);
  }
}

// Petal frame `t`: six petals unfold from the centre and turn as they open, a thin ring behind them.
void PetalBurst(cairo_t* cr, double cx, double cy, double t) {
  const double fade = 1 - t * t;
  const double open = 1 - (1 - t) * (1 - t);
  cairo_set_line_width(cr, 3 + 6 * (1 - t));
  cairo_arc(cr, cx, cy, 30 + 80 * open, 0, kTau);
  cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, 0.7 * fade);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double angle = i * kTau / 6 + open * 0.9;
    cairo_save(cr);
    // Moving out along the ray and then turning by the same angle points each petal's long axis
    // away from the centre; squashing comes last so that it acts across the petal. At t = 0.5 a
    // petal's centre is 18 + 37.5 = 55.5 pixels out.
    cairo_translate(cr, cx + std::cos(angle) * (18 + 50 * open), cy + std::sin(angle) * (18 + 50 * open));
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 26 * (1 - 0.4 * t), 0, kTau);
    // Restored before painting so that the 2-pixel outline keeps one width all round; the path
    // itself stays.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, fade);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, fade);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

using Draw = std::function<void(cairo_t*, double, double)>;

struct TextLook {
  const char* folder;  // under Hud/items/
  // Takes the text, the sprite's corner, its width and height, the letter unit and a colour. A
  // look can tell a digit from a word by a text length of 1.
  std::function<void(cairo_t*, const std::string&, double, double, int, int, double, Rgb)> draw;
};

void AddWordSet(std::vector<Sprite>& sprites, const TextLook& look, bool words) {
  const std::string folder = std::string("Hud/items/") + look.folder + "/";
  struct Word {
    const char* name;
    const char* text;
    double unit;
    Rgb colour;
  };
  if (words)
    for (const Word& word : {Word{"perfect", "PERFECT", 7.5, kGold}, Word{"good", "GOOD", 9, kGreen},
                             Word{"cool", "COOL", 9, kCyan}, Word{"bad", "BAD", 9, kPurple}})
      sprites.push_back({folder + word.name, kWordWidth, kWordHeight, [=](cairo_t* cr, double x, double y) {
                           // The closure copies `look` itself, not the reference, and so outlives
                           // the local in AddSkinItemArt().
                           look.draw(cr, word.text, x, y, kWordWidth, kWordHeight, word.unit, word.colour);
                         }});
  for (char digit = '0'; digit <= '9'; ++digit)
    sprites.push_back(
        {folder + "num" + digit, kDigitWidth, kDigitHeight, [=](cairo_t* cr, double x, double y) {
           look.draw(cr, std::string(1, digit), x, y, kDigitWidth, kDigitHeight, 9, kWhite);
         }});
}

// The shop icon: the look's sample on a round card of its colour.
Sprite ItemIcon(const std::string& id, Rgb card, const Sprite& sample) {
  return {"Icons/items/" + id, kIconSize, kIconSize, [=](cairo_t* cr, double x, double y) {
            RoundedRect(cr, x + 6, y + 6, kIconSize - 12, kIconSize - 12, 26);
            FillInked(cr, card, y + 6, y + kIconSize - 6, 6);
            // The smaller ratio fits the sample in a 100-pixel square: a 600 by 48 frame scales by
            // 1/6 to 100 by 8 and is centred at offset (14, 60).
            const double scale = std::min(100.0 / sample.width, 100.0 / sample.height);
            cairo_save(cr);
            cairo_translate(cr, x + (kIconSize - sample.width * scale) / 2,
                            y + (kIconSize - sample.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            sample.draw(cr, 0, 0);
            cairo_restore(cr);
          }};
}

}  // namespace

void AddSkinItemArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Hud/items/ember-bar/frame", kFrameWidth, kFrameHeight,
                     [](cairo_t* cr, double x, double y) { BarFrame(cr, x, y, kRed, Ember); }});
  sprites.push_back({"Hud/items/frost-bar/frame", kFrameWidth, kFrameHeight,
                     [](cairo_t* cr, double x, double y) { BarFrame(cr, x, y, kCyan, Crystal); }});
  const TextLook neon{"neon-words", [](cairo_t* cr, const std::string& text, double x, double y, int w, int h,
                                       double unit, Rgb colour) {
                        // A single character is a digit and turns cyan, since AddWordSet() hands
                        // digits over in white.
                        NeonText(cr, text, x + w / 2.0, y + h / 2.0, unit, text.size() == 1 ? kCyan : colour);
                      }};
  const TextLook candy{
      "candy-words",
      [](cairo_t* cr, const std::string& text, double x, double y, int w, int h, double unit, Rgb colour) {
        CandyText(cr, text, x, y, w, h, text.size() == 1 ? 7.5 : unit, text.size() == 1 ? kRed : colour);
      }};
  const TextLook gold{
      "gold-digits", [](cairo_t* cr, const std::string& text, double x, double y, int w, int h, double, Rgb) {
        DrawText(cr, text, x + w / 2.0, y + h / 2.0, 10, kGold, true);
      }};
  const TextLook bubble{"bubble-digits", [](cairo_t* cr, const std::string& text, double x, double y, int w,
                                            int h, double, Rgb) {
                          // The circle takes its size from the width: radius 40 - 4 = 36 in the 80
                          // by 100 digit box, centred at height 50.
                          cairo_arc(cr, x + w / 2.0, y + h / 2.0, w / 2.0 - 4, 0, kTau);
                          FillInked(cr, kCyan, y + h / 2.0 - w / 2.0, y + h / 2.0 + w / 2.0, 4);
                          DrawText(cr, text, x + w / 2.0, y + h / 2.0, 7, kWhite, true);
                        }};
  AddWordSet(sprites, neon, true);
  AddWordSet(sprites, candy, true);
  AddWordSet(sprites, gold, false);
  AddWordSet(sprites, bubble, false);
  for (const char* word : {"ready", "set", "go"}) {
    std::string text = word;
    // Subtracting 32 turns ASCII a to z into capitals and holds for nothing else, so the words
    // above must be plain lowercase letters. The sprite path keeps the lowercase word.
    for (char& c : text) c = static_cast<char>(c - 32);
    if (text == "GO") text = "GO!";
    sprites.push_back({std::string("Hud/items/lamp-countdown/") + word, kCountWidth, kCountHeight,
                       [text](cairo_t* cr, double x, double y) { LampText(cr, text, x, y, kGold); }});
    sprites.push_back({std::string("Hud/items/chalk-countdown/") + word, kCountWidth, kCountHeight,
                       [text](cairo_t* cr, double x, double y) { ChalkText(cr, text, x, y); }});
  }
  AddSplashFrames(sprites, "Effects/items/star-sparks", StarSparks);
  AddSplashFrames(sprites, "Effects/items/petal-burst", PetalBurst);
  // The defaults' icons sample the HUD's own look, drawn before the items'.
  const auto find = [&](const std::string& path) {
    // Returns a copy of the first match. A reference would dangle, as adding icons to the vector
    // can move its elements.
    for (size_t i = 0; i < sprites.size(); ++i)
      if (sprites[i].path == path) return sprites[i];
    // A missing sample stops the run, so a renamed sprite shows up here and not as an absent icon.
    std::fprintf(stderr, "make_art: no sprite %s for an icon\n", path.c_str());
    std::exit(1);
  };
  struct IconOf {
    const char* id;
    Rgb card;
    const char* sample;
  };
  for (const IconOf& icon : {IconOf{"default-health-bar", kGreen, "Hud/healthbar"},
                             IconOf{"default-combo-text", kInk, "Hud/perfect"},
                             IconOf{"default-combo-text-each-turn", kPurple, "Hud/num5"},
                             IconOf{"default-touch-effect", kInk, "Effects/splash0002"},
                             IconOf{"default-count-down-start-game", kInk, "Hud/ready"},
                             IconOf{"ember-bar", kRed, "Hud/items/ember-bar/frame"},
                             IconOf{"frost-bar", kCyan, "Hud/items/frost-bar/frame"},
                             IconOf{"neon-words", kInk, "Hud/items/neon-words/perfect"},
                             IconOf{"candy-words", kWhite, "Hud/items/candy-words/good"},
                             IconOf{"gold-digits", kPurple, "Hud/items/gold-digits/num7"},
                             IconOf{"bubble-digits", kWhite, "Hud/items/bubble-digits/num3"},
                             IconOf{"star-sparks", kPurple, "Effects/items/star-sparks0001"},
                             IconOf{"petal-burst", kGreen, "Effects/items/petal-burst0002"},
                             IconOf{"lamp-countdown", kGold, "Hud/items/lamp-countdown/set"},
                             IconOf{"chalk-countdown", kGreen, "Hud/items/chalk-countdown/go"}}) {
    const Sprite sample = find(icon.sample);
    sprites.push_back(ItemIcon(icon.id, icon.card, sample));
  }
}

}  // namespace tapline
