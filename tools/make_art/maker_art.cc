/*
 * Draws the pictures a cartoon figure is assembled from, plus the square icons and marks for
 * choosing them, as cairo paths. Each drawing function takes its picture's top-left corner and
 * works in offsets from it, so one function serves both the full-size sprite and the scaled icon.
 * AddMakerArt joins them up: a table pairs each part with its size and tile colour, and a loop
 * appends the picture, then its icon. Building the list paints nothing; the sprites carry the
 * functions to be called later.
 */
#include "tools/make_art/maker_art.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kIcon = 128;

// The parts' picture sizes at 100 pixels a unit; the figure's anchors sit at their centres.
constexpr int kHeadW = 170, kHeadH = 160;
constexpr int kEyesW = 120, kEyesH = 50;
constexpr int kMouthW = 80, kMouthH = 44;
constexpr int kBodyW = 160, kBodyH = 140;
constexpr int kHatW = 180, kHatH = 90;
constexpr int kDiscW = 220, kDiscH = 60;

constexpr Rgb kSkinPeach{0.98, 0.78, 0.62}, kSkinMint{0.62, 0.90, 0.72}, kSkinLilac{0.78, 0.70, 0.96},
    kSkinSun{1.0, 0.86, 0.36}, kCoral{0.98, 0.46, 0.40}, kNavy{0.20, 0.26, 0.52}, kTeal{0.10, 0.62, 0.66};

// Heads: a face shape with ears or hair, skin shaded from the top.
void HeadRound(cairo_t* cr, double x, double y) {
  // The ears are filled before the face so that it covers their inner sides: the face starts at x
  // + 19, the left ear spans x + 6 to x + 38.
  Ellipse(cr, x + 22, y + 84, 16, 20);
  Ellipse(cr, x + kHeadW - 22, y + 84, 16, 20);
  FillInked(cr, kSkinPeach, y + 60, y + 110, 5);
  Ellipse(cr, x + kHeadW / 2.0, y + 84, 66, 70);
  // The two heights are the shape's own top and bottom: a centre at 84 with a radius of 70 runs
  // from 14 to 154. When a shape is moved or resized they have to follow, or the shade no longer
  // spans it.
  FillInked(cr, kSkinPeach, y + 14, y + 154, 6);
  Ellipse(cr, x + kHeadW / 2.0 - 36, y + 104, 12, 8);
  Ellipse(cr, x + kHeadW / 2.0 + 36, y + 104, 12, 8);
  Source(cr, kCoral, 0.45);
  cairo_fill(cr);
}

void HeadBlock(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 18, y + 12, kHeadW - 36, kHeadH - 20, 30);
  FillInked(cr, kSkinMint, y + 12, y + kHeadH - 8, 6);
  cairo_move_to(cr, x + kHeadW / 2.0, y + 12);
  cairo_line_to(cr, x + kHeadW / 2.0, y + 2);
  Stroke(cr, kInk, 6);
  cairo_arc(cr, x + kHeadW / 2.0, y + 6, 7, 0, kTau);
  FillInked(cr, kGold, y, y + 14, 3);
}

void HeadBean(cairo_t* cr, double x, double y) {
  Ellipse(cr, x + kHeadW / 2.0, y + 86, 60, 68);
  FillInked(cr, kSkinLilac, y + 18, y + 154, 6);
  // A curl of hair on top.
  cairo_move_to(cr, x + kHeadW / 2.0 - 30, y + 30);
  // The control points reach above the picture but the curve does not: halfway along it is at (30
  // - 12 + 12 + 30) / 8 = 7.5, which leaves room for half of the 12-pixel stroke.
  cairo_curve_to(cr, x + kHeadW / 2.0 - 10, y - 4, x + kHeadW / 2.0 + 40, y + 4, x + kHeadW / 2.0 + 24,
                 y + 30);
  Stroke(cr, kInk, 12);
  // The same curve again, for a narrower stroke on top: 6 of purple over 12 of ink leaves a
  // 3-pixel dark rim on each side. Both copies have to change together.
  cairo_move_to(cr, x + kHeadW / 2.0 - 30, y + 30);
  cairo_curve_to(cr, x + kHeadW / 2.0 - 10, y - 4, x + kHeadW / 2.0 + 40, y + 4, x + kHeadW / 2.0 + 24,
                 y + 30);
  Stroke(cr, kPurple, 6);
}

void HeadSpiky(cairo_t* cr, double x, double y) {
  // The hair is a nine-pointed star behind the face. Starting at -pi / 2 puts a point straight up,
  // since y grows downwards.
  StarPath(cr, x + kHeadW / 2.0, y + 72, 9, 70, 50, -std::numbers::pi / 2);
  FillInked(cr, kRed, y + 2, y + 140, 5);
  Ellipse(cr, x + kHeadW / 2.0, y + 96, 58, 56);
  FillInked(cr, kSkinSun, y + 40, y + 152, 6);
}

// Eyes: a pair across the head's upper half.
void EyesDots(cairo_t* cr, double x, double y) {
  for (double side : {-1.0, 1.0}) {
    Ellipse(cr, x + kEyesW / 2.0 + side * 28, y + 25, 12, 16);
    Source(cr, kInk);
    cairo_fill(cr);
    // The glint is shifted 4 right and 6 up in both eyes, not mirrored by side, so the light seems
    // to come from one direction.
    Ellipse(cr, x + kEyesW / 2.0 + side * 28 + 4, y + 19, 4, 5);
    Source(cr, kWhite);
    cairo_fill(cr);
  }
}

void EyesWide(cairo_t* cr, double x, double y) {
  for (double side : {-1.0, 1.0}) {
    Ellipse(cr, x + kEyesW / 2.0 + side * 30, y + 25, 22, 20);
    FillInked(cr, kWhite, y + 5, y + 45, 4);
    Ellipse(cr, x + kEyesW / 2.0 + side * 30 + 3, y + 27, 9, 10);
    Source(cr, kTeal);
    cairo_fill(cr);
    Ellipse(cr, x + kEyesW / 2.0 + side * 30 + 3, y + 27, 4, 5);
    Source(cr, kInk);
    cairo_fill(cr);
  }
}

void EyesSleepy(cairo_t* cr, double x, double y) {
  for (double side : {-1.0, 1.0}) {
    // Angles grow clockwise on the screen, so this arc passes through the bottom of its circle and
    // gives a closed lid that sags in the middle.
    cairo_arc(cr, x + kEyesW / 2.0 + side * 28, y + 18, 16, 0.15 * std::numbers::pi, 0.85 * std::numbers::pi);
    Stroke(cr, kInk, 6);
  }
}

void EyesStar(cairo_t* cr, double x, double y) {
  for (double side : {-1.0, 1.0}) {
    StarPath(cr, x + kEyesW / 2.0 + side * 30, y + 25, 5, 20, 9, -std::numbers::pi / 2);
    FillInked(cr, kGold, y + 5, y + 45, 3);
  }
}

// Mouths, under the eyes.
void MouthSmile(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x + kMouthW / 2.0, y + 6, 26, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
  Stroke(cr, kInk, 6);
}

void MouthGrin(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x + 10, y + 10);
  cairo_curve_to(cr, x + 20, y + 44, x + kMouthW - 20, y + 44, x + kMouthW - 10, y + 10);
  cairo_close_path(cr);
  FillInked(cr, kCoral, y + 10, y + 40, 4);
  // The teeth stay within the mouth's outline: at their lower edge, y + 19, the curve is at about
  // x + 14 and the strip starts at x + 18.
  cairo_rectangle(cr, x + 18, y + 11, kMouthW - 36, 8);
  Source(cr, kWhite);
  cairo_fill(cr);
}

void MouthOh(cairo_t* cr, double x, double y) {
  Ellipse(cr, x + kMouthW / 2.0, y + 22, 14, 17);
  FillInked(cr, Darker(kCoral, 0.6), y + 5, y + 39, 4);
}

void MouthFang(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x + 12, y + 12);
  cairo_line_to(cr, x + kMouthW - 12, y + 12);
  Stroke(cr, kInk, 6);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, x + kMouthW / 2.0 + side * 14 - 6, y + 14);
    cairo_line_to(cr, x + kMouthW / 2.0 + side * 14, y + 30);
    cairo_line_to(cr, x + kMouthW / 2.0 + side * 14 + 6, y + 14);
    cairo_close_path(cr);
    FillInked(cr, kWhite, y + 14, y + 30, 3);
  }
}

// Bodies: a torso with arms and feet, under the head.
void Torso(cairo_t* cr, double x, double y, Rgb cloth, Rgb trim, int cut) {
  const double cx = x + kBodyW / 2.0;
  for (double side : {-1.0, 1.0}) {
    // Feet and arms are painted before the torso, which then hides the tops of the feet and the
    // shoulder ends: an arm starts 48 from the middle and the torso reaches 50.
    Ellipse(cr, cx + side * 34, y + kBodyH - 12, 24, 11);
    FillInked(cr, kInk, y + kBodyH - 24, y + kBodyH, 2);
    cairo_move_to(cr, cx + side * 48, y + 30);
    cairo_line_to(cr, cx + side * 70, y + 86);
    Stroke(cr, kInk, 22);
    cairo_move_to(cr, cx + side * 48, y + 30);
    cairo_line_to(cr, cx + side * 70, y + 86);
    Stroke(cr, cloth, 12);
  }
  RoundedRect(cr, cx - 50, y + 14, 100, kBodyH - 34, 30);
  FillInked(cr, cloth, y + 14, y + kBodyH - 20, 6);
  switch (cut) {
    case 0:  // a stripe across the chest
      cairo_rectangle(cr, cx - 46, y + 56, 92, 14);
      Source(cr, trim);
      cairo_fill(cr);
      break;
    case 1:  // a hoodie's pocket and strings
      RoundedRect(cr, cx - 28, y + 70, 56, 26, 10);
      FillInked(cr, trim, y + 70, y + 96, 3);
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * 10, y + 20);
        cairo_line_to(cr, cx + side * 12, y + 50);
        Stroke(cr, kWhite, 4);
      }
      break;
    case 2:  // a robe's belt and hem
      // This cut paints in kGold itself and does not read trim.
      cairo_rectangle(cr, cx - 48, y + 62, 96, 10);
      Source(cr, kGold);
      cairo_fill(cr);
      StarPath(cr, cx, y + 44, 5, 12, 5, -std::numbers::pi / 2);
      Source(cr, kGold);
      cairo_fill(cr);
      break;
    default:  // overalls: a bib and two buttons
      RoundedRect(cr, cx - 30, y + 40, 60, 60, 8);
      FillInked(cr, trim, y + 40, y + 100, 3);
      for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * 20, y + 48, 5, 0, kTau);
        Source(cr, kGold);
        cairo_fill(cr);
      }
      break;
  }
}

// Accessories: worn on top of the head, or (the disc) lying still under the feet.
void HatCap(cairo_t* cr, double x, double y) {
  Ellipse(cr, x + kHatW / 2.0 + 40, y + 66, 50, 12);
  FillInked(cr, Darker(kCyan, 0.7), y + 54, y + 78, 4);
  // From pi to a full turn is the circle's upper half; closing the path adds the flat lower edge.
  // The dome's top is at 66 - 58 = 8.
  cairo_arc(cr, x + kHatW / 2.0, y + 66, 58, std::numbers::pi, kTau);
  cairo_close_path(cr);
  FillInked(cr, kCyan, y + 8, y + 66, 5);
}

void HatPhones(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x + kHatW / 2.0, y + 80, 74, std::numbers::pi * 1.05, std::numbers::pi * 1.95);
  Stroke(cr, kInk, 14);
  cairo_arc(cr, x + kHatW / 2.0, y + 80, 74, std::numbers::pi * 1.05, std::numbers::pi * 1.95);
  Stroke(cr, kNavy, 8);
  for (double side : {-1.0, 1.0}) {
    // Each cup covers an end of the band: the band stops 9 degrees short of level, about 73 from
    // the middle at y + 68, and the cup is centred at 72 and spans y + 52 to y + 88.
    RoundedRect(cr, x + kHatW / 2.0 + side * 72 - 14, y + 52, 28, 36, 10);
    FillInked(cr, kRed, y + 52, y + 88, 4);
  }
}

void HatBow(cairo_t* cr, double x, double y) {
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, x + kHatW / 2.0, y + 50);
    cairo_line_to(cr, x + kHatW / 2.0 + side * 56, y + 20);
    cairo_line_to(cr, x + kHatW / 2.0 + side * 56, y + 80);
    cairo_close_path(cr);
    FillInked(cr, kPurple, y + 20, y + 80, 5);
  }
  cairo_arc(cr, x + kHatW / 2.0, y + 50, 13, 0, kTau);
  FillInked(cr, Lighter(kPurple, 0.3), y + 37, y + 63, 4);
}

void HatCrown(cairo_t* cr, double x, double y) {
  const double l = x + 40, r = x + kHatW - 40, b = y + 80;
  cairo_move_to(cr, l, b);
  cairo_line_to(cr, l, y + 24);
  cairo_line_to(cr, l + 25, y + 52);
  cairo_line_to(cr, x + kHatW / 2.0, y + 10);
  cairo_line_to(cr, r - 25, y + 52);
  cairo_line_to(cr, r, y + 24);
  cairo_line_to(cr, r, b);
  cairo_close_path(cr);
  FillInked(cr, kGold, y + 10, b, 5);
  cairo_arc(cr, x + kHatW / 2.0, y + 62, 8, 0, kTau);
  Source(cr, kRed);
  cairo_fill(cr);
}

void StageDisc(cairo_t* cr, double x, double y) {
  Ellipse(cr, x + kDiscW / 2.0, y + kDiscH / 2.0, 104, 24);
  // This shade runs across the disc, not down it. The preserving fill keeps the path for the
  // outline that follows.
  SetShade(cr, x, 0, x + kDiscW, 0, {{0, kPurple}, {0.5, kCyan}, {1, kPurple}});
  cairo_fill_preserve(cr);
  Stroke(cr, kInk, 5);
  Ellipse(cr, x + kDiscW / 2.0, y + kDiscH / 2.0, 80, 15);
  Source(cr, kWhite, 0.35);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

using Draw = std::function<void(cairo_t*, double, double)>;

// A cell's icon: the part's picture fitted into a rounded tile.
Draw IconOf(Draw part, int width, int height, Rgb tile) {
  // The closure holds its own copies of the part, size and colour, because it is called after
  // IconOf has returned.
  return [part = std::move(part), width, height, tile](cairo_t* cr, double x, double y) {
    RoundedRect(cr, x + 4, y + 4, kIcon - 8, kIcon - 8, 22);
    SetShade(cr, 0, y, 0, y + kIcon, {{0, Lighter(tile, 0.35)}, {1, tile}});
    cairo_fill(cr);
    // The smaller ratio fits both sides into a 100-pixel square without distortion. A 170 by 160
    // head gets 100 / 170 = 0.588, so it covers 100 by 94 and starts 14 in and 17 down; an 80 by
    // 44 mouth is enlarged by 1.25.
    const double scale = std::min((kIcon - 28.0) / width, (kIcon - 28.0) / height);
    cairo_save(cr);
    cairo_translate(cr, x + (kIcon - width * scale) / 2, y + (kIcon - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    // The translation has already moved the origin to the picture's corner, so the part is drawn
    // at 0, 0.
    part(cr, 0, 0);
    cairo_restore(cr);
  };
}

// The icon of the accessory that takes the accessory off: a struck-through ring.
void NoHatIcon(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 4, y + 4, kIcon - 8, kIcon - 8, 22);
  SetShade(cr, 0, y, 0, y + kIcon, {{0, Lighter(kRed, 0.35)}, {1, kRed}});
  cairo_fill(cr);
  cairo_arc(cr, x + kIcon / 2.0, y + kIcon / 2.0, 36, 0, kTau);
  Stroke(cr, kWhite, 10);
  // The bar's ends lie 25 * 1.414 = 35.4 from the centre, just inside the ring's radius of 36, so
  // they merge into the ring.
  cairo_move_to(cr, x + kIcon / 2.0 - 25, y + kIcon / 2.0 + 25);
  cairo_line_to(cr, x + kIcon / 2.0 + 25, y + kIcon / 2.0 - 25);
  Stroke(cr, kWhite, 10);
}

// A music part's icon: a note over waves in the part's colour.
Draw MusicIcon(Rgb colour, int waves) {
  return [colour, waves](cairo_t* cr, double x, double y) {
    RoundedRect(cr, x + 4, y + 4, kIcon - 8, kIcon - 8, 22);
    SetShade(cr, 0, y, 0, y + kIcon, {{0, Lighter(colour, 0.45)}, {1, colour}});
    cairo_fill(cr);
    for (int i = 0; i < waves; ++i) {
      // Rows lie 10 apart, so three waves end at y + 112; a fourth would sit at 122, against the
      // tile's edge at 124.
      const double wy = y + 92 + i * 10;
      cairo_move_to(cr, x + 18, wy);
      // Four swings of 23 take the wave from x + 18 to x + 110. Each ends on the slope the next
      // one starts with, so the joins are smooth.
      for (int k = 0; k < 4; ++k)
        cairo_curve_to(cr, x + 18 + k * 23 + 8, wy - 8, x + 18 + k * 23 + 15, wy + 8, x + 18 + (k + 1) * 23,
                       wy);
      Stroke(cr, kWhite, 3);
    }
    Ellipse(cr, x + 50, y + 70, 16, 12);
    FillInked(cr, kInk, y + 58, y + 82, 0);
    cairo_move_to(cr, x + 64, y + 70);
    cairo_line_to(cr, x + 64, y + 22);
    cairo_line_to(cr, x + 88, y + 34);
    Stroke(cr, kInk, 7);
  };
}

// The cell's selection mark: a gold ring with a tick in its corner.
void CellMark(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 5, y + 5, kIcon - 10, kIcon - 10, 22);
  Source(cr, kGold);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_arc(cr, x + kIcon - 26, y + 26, 18, 0, kTau);
  FillInked(cr, kGreen, y + 8, y + 44, 3);
  cairo_move_to(cr, x + kIcon - 35, y + 26);
  cairo_line_to(cr, x + kIcon - 28, y + 33);
  cairo_line_to(cr, x + kIcon - 16, y + 18);
  Stroke(cr, kWhite, 4);
}

// A tab's chosen mark: a small green disc with a tick.
void TabMark(cairo_t* cr, double x, double y) {
  // These offsets suit the 48-pixel square AddMakerArt gives this mark, not kIcon: a centre of 24
  // and a radius of 20 leave 4 on each side.
  cairo_arc(cr, x + 24, y + 24, 20, 0, kTau);
  FillInked(cr, kGreen, y + 4, y + 44, 3);
  cairo_move_to(cr, x + 14, y + 24);
  cairo_line_to(cr, x + 21, y + 31);
  cairo_line_to(cr, x + 34, y + 16);
  Stroke(cr, kWhite, 5);
}

// One row of the parts table. The size is both the sprite's own and what IconOf scales from, so it
// has to match the box that draw paints in; tile is the icon's background.
struct Part {
  const char* id;
  int width, height;
  Draw draw;
  Rgb tile;
};

}  // namespace

void AddMakerArt(std::vector<Sprite>& sprites) {
  const Part parts[] = {
      {"head round", kHeadW, kHeadH, HeadRound, kCyan},
      {"head block", kHeadW, kHeadH, HeadBlock, kCyan},
      {"head bean", kHeadW, kHeadH, HeadBean, kCyan},
      {"head spiky", kHeadW, kHeadH, HeadSpiky, kCyan},
      {"eyes dots", kEyesW, kEyesH, EyesDots, kGreen},
      {"eyes wide", kEyesW, kEyesH, EyesWide, kGreen},
      {"eyes sleepy", kEyesW, kEyesH, EyesSleepy, kGreen},
      {"eyes star", kEyesW, kEyesH, EyesStar, kGreen},
      {"mouth smile", kMouthW, kMouthH, MouthSmile, kGold},
      {"mouth grin", kMouthW, kMouthH, MouthGrin, kGold},
      {"mouth oh", kMouthW, kMouthH, MouthOh, kGold},
      {"mouth fang", kMouthW, kMouthH, MouthFang, kGold},
      {"body tee", kBodyW, kBodyH, [](cairo_t* cr, double x, double y) { Torso(cr, x, y, kRed, kWhite, 0); },
       kPurple},
      {"body hoodie", kBodyW, kBodyH,
       [](cairo_t* cr, double x, double y) { Torso(cr, x, y, kTeal, Darker(kTeal, 0.7), 1); }, kPurple},
      {"body robe", kBodyW, kBodyH, [](cairo_t* cr, double x, double y) { Torso(cr, x, y, kNavy, kGold, 2); },
       kPurple},
      {"body overalls", kBodyW, kBodyH,
       [](cairo_t* cr, double x, double y) { Torso(cr, x, y, kWhite, kCyan, 3); }, kPurple},
      {"hat cap", kHatW, kHatH, HatCap, kRed},
      {"hat phones", kHatW, kHatH, HatPhones, kRed},
      {"hat bow", kHatW, kHatH, HatBow, kRed},
      {"hat crown", kHatW, kHatH, HatCrown, kRed},
      {"stage disc", kDiscW, kDiscH, StageDisc, kRed},
  };
  for (const Part& part : parts) {
    // Each row gives two sprites: "head round" becomes "Maker/head round" at 170 by 160 and
    // "Maker/head round icon" at 128 by 128. Changing an id therefore renames both.
    sprites.push_back({std::string("Maker/") + part.id, part.width, part.height, part.draw});
    sprites.push_back({std::string("Maker/") + part.id + " icon", kIcon, kIcon,
                       IconOf(part.draw, part.width, part.height, part.tile)});
  }
  // The sprites from here on have no full-size picture to pair with, so they stay out of the
  // table. NoHatIcon and MusicIcon paint their own tiles and need no IconOf.
  sprites.push_back({"Maker/no hat icon", kIcon, kIcon, NoHatIcon});
  sprites.push_back({"Maker/music groove icon", kIcon, kIcon, MusicIcon(kPurple, 1)});
  sprites.push_back({"Maker/music bells icon", kIcon, kIcon, MusicIcon(kCyan, 2)});
  sprites.push_back({"Maker/music hum icon", kIcon, kIcon, MusicIcon(kGreen, 3)});
  sprites.push_back({"Maker/cell mark", kIcon, kIcon, CellMark});
  sprites.push_back({"Maker/tab mark", 48, 48, TabMark});
}

}  // namespace tapline
