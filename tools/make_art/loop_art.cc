/*
 * Draws the loop screen's pictures with cairo and appends them to the sprite list, each as a
 * function that paints one cell from its top-left corner (x, y). A character is one row of a
 * table: its shape, hat, role and state choose the parts that the figure painter stacks from back
 * to front, and the round icon reuses that painter scaled down inside a clip. The painters share
 * nothing but the cairo context, so a clip, a scale or a dash set for one step has to be undone
 * before the next. The sizes are fixed and the scattered stars come from a fixed seed.
 */
#include "tools/make_art/loop_art.h"

#include <cmath>
#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kFigureWidth = 180, kFigureHeight = 260;
constexpr int kIcon = 128;
constexpr int kUiIcon = 128;

// The role picks the prop. It also opens the mouth of a normal kVoice figure and whitens the
// pupils of a horror kSwitch one.
enum class Role { kBeat, kBass, kChords, kVoice, kSwitch };

// One row of the cast. The name becomes part of the sprite paths, so renaming a row renames its
// three pictures.
struct Look {
  const char* name;
  Role role;
  Rgb body;
  int shape;  // 0 round, 1 tall, 2 wide
  int hat;    // 0 none, 1 cap, 2 antenna, 3 horns, 4 wings, 5 halo
  // Adds torn stripes, dark eyes and a jagged mouth, and turns the prop bone-coloured. It does not
  // choose the hat, which has its own number.
  bool horror;
};

// Body colours of the horror partners, except kBone, which colours the horns and, darkened, the
// horror props.
constexpr Rgb kNight{0.36, 0.30, 0.46}, kBone{0.78, 0.78, 0.70}, kBile{0.52, 0.66, 0.30},
    kBruise{0.44, 0.30, 0.58}, kRust{0.62, 0.30, 0.26};

// The loop stage's cast: three of each role in the normal state, the four horror partners, the switch
// into the horror state and the one out of it.
const Look kLooks[] = {
    {"Pip", Role::kBeat, kRed, 0, 1, false},
    {"Klak", Role::kBeat, {0.98, 0.52, 0.20}, 1, 0, false},
    {"Tamba", Role::kBeat, {0.90, 0.32, 0.52}, 2, 2, false},
    {"Grum", Role::kBass, {0.22, 0.42, 0.92}, 2, 0, false},
    {"Dubbo", Role::kBass, {0.20, 0.62, 0.86}, 0, 1, false},
    {"Lowe", Role::kBass, {0.34, 0.34, 0.80}, 1, 2, false},
    {"Harpa", Role::kChords, {0.20, 0.78, 0.42}, 1, 0, false},
    {"Kiri", Role::kChords, {0.46, 0.86, 0.30}, 0, 2, false},
    {"Nook", Role::kChords, {0.12, 0.70, 0.62}, 2, 1, false},
    {"Lali", Role::kVoice, kPurple, 0, 0, false},
    {"Oona", Role::kVoice, {0.94, 0.46, 0.86}, 2, 2, false},
    {"Sef", Role::kVoice, {0.62, 0.40, 0.94}, 1, 1, false},
    {"Skrit", Role::kBeat, kRust, 0, 3, true},
    {"Murk", Role::kBass, kNight, 2, 3, true},
    {"Wisp", Role::kChords, kBile, 1, 3, true},
    {"Wail", Role::kVoice, kBruise, 0, 3, true},
    {"Moth", Role::kSwitch, {0.50, 0.44, 0.40}, 0, 4, false},
    {"Dawnie", Role::kSwitch, kGold, 0, 5, true},
};

// The role's prop, held in front of the body around (cx, cy).
void Prop(cairo_t* cr, Role role, double cx, double cy, bool horror) {
  const Rgb metal = horror ? Darker(kBone, 0.8) : kWhite;
  switch (role) {
    case Role::kBeat:  // two drumsticks crossed
      // Mirroring by the sign of side gives the second stick. Each is drawn as a 12 wide ink line
      // under a 6 wide one, which leaves a rim of 3 along both edges.
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx - side * 46, cy + 30);
        cairo_line_to(cr, cx + side * 30, cy - 34);
        Stroke(cr, kInk, 12);
        cairo_move_to(cr, cx - side * 46, cy + 30);
        cairo_line_to(cr, cx + side * 30, cy - 34);
        Stroke(cr, {0.86, 0.66, 0.40}, 6);
        cairo_arc(cr, cx + side * 30, cy - 34, 8, 0, kTau);
        FillInked(cr, metal, cy - 42, cy - 26, 3);
      }
      break;
    case Role::kBass:  // a speaker on the belly
      cairo_arc(cr, cx, cy, 30, 0, kTau);
      FillInked(cr, Darker(kInk, 2.2), cy - 30, cy + 30, 5);
      cairo_arc(cr, cx, cy, 18, 0, kTau);
      FillInked(cr, Darker(metal, 0.6), cy - 18, cy + 18, 3);
      cairo_arc(cr, cx, cy, 6, 0, kTau);
      Source(cr, metal);
      cairo_fill(cr);
      break;
    case Role::kChords:  // a little keyboard
      RoundedRect(cr, cx - 48, cy - 14, 96, 34, 6);
      FillInked(cr, Darker(kInk, 3), cy - 14, cy + 20, 4);
      // Seven keys at a pitch of 12.2 run from cx - 42 to cx + 41.2, inside the case's cx - 48 to
      // cx + 48.
      for (int key = 0; key < 7; ++key) {
        cairo_rectangle(cr, cx - 42 + key * 12.2, cy - 8, 10, 22);
        Source(cr, metal);
        cairo_fill(cr);
      }
      // Index 2 is left out to give the black keys their groups of two and three. Key 0 spans cx -
      // 34 to cx - 28, astride the gap between the first two white keys at cx - 32 to cx - 29.8.
      for (int key : {0, 1, 3, 4, 5}) {
        cairo_rectangle(cr, cx - 34 + key * 12.2, cy - 8, 6, 13);
        Source(cr, kInk);
        cairo_fill(cr);
      }
      break;
    case Role::kVoice:  // a microphone
      cairo_move_to(cr, cx + 10, cy + 40);
      cairo_line_to(cr, cx + 22, cy - 6);
      Stroke(cr, kInk, 14);
      cairo_move_to(cr, cx + 10, cy + 40);
      cairo_line_to(cr, cx + 22, cy - 6);
      Stroke(cr, Darker(metal, 0.55), 8);
      // The head comes after the handle so that it covers the handle's upper end.
      cairo_arc(cr, cx + 24, cy - 16, 15, 0, kTau);
      FillInked(cr, Darker(metal, 0.85), cy - 31, cy - 1, 4);
      break;
    // The two switch characters carry nothing; their hats and colours set them apart.
    case Role::kSwitch:
      break;
  }
}

// Here top is the y of the body's highest point, so smaller values rise above the head. Number 0
// and unknown numbers draw nothing.
void Hat(cairo_t* cr, int hat, double cx, double top, Rgb body) {
  switch (hat) {
    case 1:  // a cap
      // Cairo raises the end angle until it passes the start, so pi to 0 sweeps pi to 2 pi. With y
      // growing downwards that is the upper half, and closing the path gives the flat lower edge.
      cairo_arc(cr, cx, top + 18, 36, std::numbers::pi, 0);
      cairo_close_path(cr);
      FillInked(cr, Darker(body, 0.6), top - 18, top + 18, 5);
      // The peak starts at the middle of the head and runs 54 to the right, so the cap points to
      // one side.
      RoundedRect(cr, cx, top + 10, 54, 12, 6);
      FillInked(cr, Darker(body, 0.5), top + 10, top + 22, 4);
      break;
    case 2:  // an antenna
      cairo_move_to(cr, cx, top + 8);
      cairo_line_to(cr, cx + 8, top - 28);
      Stroke(cr, kInk, 6);
      cairo_arc(cr, cx + 8, top - 32, 9, 0, kTau);
      FillInked(cr, kGold, top - 41, top - 23, 4);
      break;
    case 3:  // crooked horns
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * 22, top + 14);
        // The first curve climbs the inner edge to the tip at top - 36 and the second returns down
        // the outer edge. Multiplying each x offset by side mirrors the horn.
        cairo_curve_to(cr, cx + side * 30, top - 6, cx + side * 48, top - 14, cx + side * 40, top - 36);
        cairo_curve_to(cr, cx + side * 40, top - 14, cx + side * 34, top, cx + side * 38, top + 18);
        cairo_close_path(cr);
        FillInked(cr, kBone, top - 36, top + 18, 4);
      }
      break;
    case 4:  // moth wings and feelers
      for (double side : {-1.0, 1.0}) {
        // The wings hang beside the body, not above it, and count on the body being painted later
        // over their inner edges.
        Ellipse(cr, cx + side * 66, top + 96, 26, 56);
        FillInked(cr, Lighter(body, 0.25), top + 40, top + 152, 5);
        Ellipse(cr, cx + side * 66, top + 84, 9, 14);
        Source(cr, kInk, 0.7);
        cairo_fill(cr);
        cairo_move_to(cr, cx + side * 10, top + 10);
        cairo_curve_to(cr, cx + side * 16, top - 14, cx + side * 30, top - 22, cx + side * 40, top - 18);
        Stroke(cr, kInk, 5);
      }
      break;
    case 5:  // a sun halo
      StarPath(cr, cx, top - 8, 10, 34, 24, 0);
      FillInked(cr, Lighter(kGold, 0.3), top - 42, top + 26, 4);
      break;
    default:
      break;
  }
}

// A figure standing with its feet on the bottom edge, facing the player.
void Figure(cairo_t* cr, const Look& look, double x, double y) {
  const double cx = x + kFigureWidth / 2.0;
  // The horizontal and vertical radii follow the shape number: tall is 54 by 98, wide is 74 by 74,
  // and every other number is the round 64 by 84.
  const double rx = look.shape == 2 ? 74 : look.shape == 1 ? 54 : 64;
  const double ry = look.shape == 1 ? 98 : look.shape == 2 ? 74 : 84;
  const double foot = y + kFigureHeight - 8;
  // The figure is laid out upwards from the foot line, with 20 kept below the body for the feet. A
  // round body has foot = y + 252, cy = y + 148 and top = y + 64, while a tall one has its top at
  // y + 36.
  const double cy = foot - 20 - ry;
  const double top = cy - ry;
  // Feet.
  for (double side : {-1.0, 1.0}) {
    Ellipse(cr, cx + side * rx * 0.45, foot - 10, 22, 11);
    FillInked(cr, Darker(look.body, 0.45), foot - 21, foot + 1, 4);
  }
  // Wings and halos sit behind the body.
  if (look.hat == 4 || look.hat == 5) Hat(cr, look.hat, cx, top, look.body);
  // The body has to follow the feet and the back hats and precede the face, because nothing but
  // paint order decides what hides what.
  Ellipse(cr, cx, cy, rx, ry);
  FillInked(cr, look.body, top, cy + ry, 7);
  if (look.horror) {
    // Torn stripes across the body.
    cairo_save(cr);
    // The clip is 4 smaller than the body on each side, so the stripes stop short of its ink edge.
    Ellipse(cr, cx, cy, rx - 4, ry - 4);
    cairo_clip(cr);
    for (int band = 0; band < 4; ++band) {
      // The rows are spaced by the body's height: with ry = 84 they start 40 below the top and lie
      // about 35 apart.
      const double by = top + 40 + band * ry * 0.42;
      cairo_move_to(cr, cx - rx, by);
      // Eight steps of rx / 4 cover the full width of 2 * rx. Odd steps drop by 7 and even ones
      // rise by 5, which makes the zigzag.
      for (int step = 1; step <= 8; ++step)
        cairo_line_to(cr, cx - rx + step * rx / 4, by + (step % 2 ? 7 : -5));
      Stroke(cr, Darker(look.body, 0.55), 5);
    }
    // A cairo clip can only be narrowed, so restoring the saved state is what lets the face, hat
    // and prop draw outside the body again. Inside an icon it brings back the icon's own round
    // clip.
    cairo_restore(cr);
  }
  // Belly gleam.
  Ellipse(cr, cx - rx * 0.3, cy - ry * 0.45, rx * 0.25, ry * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
  // Eyes.
  const double eyeY = cy - ry * 0.35;
  for (double side : {-1.0, 1.0}) {
    Ellipse(cr, cx + side * rx * 0.34, eyeY, 15, 19);
    if (look.horror) {
      FillInked(cr, {0.12, 0.1, 0.12}, eyeY - 19, eyeY + 19, 4);
      cairo_arc(cr, cx + side * rx * 0.34, eyeY + 3, 6, 0, kTau);
      // The horror figure of the switch role gets white pupils, the others yellow-green ones.
      Source(cr, look.role == Role::kSwitch ? kWhite : Rgb{0.85, 1.0, 0.3});
      cairo_fill(cr);
    } else {
      FillInked(cr, kWhite, eyeY - 19, eyeY + 19, 4);
      // The shift of 3 is not multiplied by side, so both pupils move the same way and the eyes
      // look in one direction. The white glint at 6 follows the same rule.
      cairo_arc(cr, cx + side * rx * 0.34 + 3, eyeY + 4, 8, 0, kTau);
      Source(cr, kInk);
      cairo_fill(cr);
      cairo_arc(cr, cx + side * rx * 0.34 + 6, eyeY, 3, 0, kTau);
      Source(cr, kWhite);
      cairo_fill(cr);
    }
  }
  // Mouth: singers sing, the horror cast grimaces, the rest smile.
  const double mouthY = cy - ry * 0.02;
  // The test for horror here sends a horror singer on to the grimace below instead of the open
  // mouth.
  if (look.role == Role::kVoice && !look.horror) {
    Ellipse(cr, cx, mouthY + 4, 12, 15);
    FillInked(cr, {0.55, 0.1, 0.2}, mouthY - 11, mouthY + 19, 4);
  } else if (look.horror) {
    cairo_move_to(cr, cx - 22, mouthY + 4);
    // Six steps of 7.3 run from cx - 22 to cx + 21.8, alternating between 4 above and 6 below
    // mouthY.
    for (int tooth = 1; tooth <= 6; ++tooth)
      cairo_line_to(cr, cx - 22 + tooth * 7.3, mouthY + (tooth % 2 ? -4 : 6));
    Stroke(cr, kInk, 5);
  } else {
    // The arc runs from 27 to 153 degrees. Since y grows downwards it passes through the lowest
    // point, which makes a smile.
    cairo_arc(cr, cx, mouthY - 6, 18, 0.15 * std::numbers::pi, 0.85 * std::numbers::pi);
    Stroke(cr, kInk, 6);
  }
  // The opposite of the earlier test, so a figure draws its hat exactly once. Caps, antennas and
  // horns go on here to lie over the body.
  if (look.hat != 4 && look.hat != 5) Hat(cr, look.hat, cx, top, look.body);
  // The prop is last so that it sits in front, on the lower belly: 0.42 of ry below the body's
  // centre.
  Prop(cr, look.role, cx, cy + ry * 0.42, look.horror);
}

// The figure's head and shoulders in a round frame of its role's colour; an unselected icon is dimmed.
void Icon(cairo_t* cr, const Look& look, double x, double y, bool on) {
  const double c = kIcon / 2.0;
  // The saved state covers the clip, the move and the scale together, so the dimming and the ring
  // below work in plain cell coordinates again.
  cairo_save(cr);
  cairo_arc(cr, x + c, y + c, c - 4, 0, kTau);
  // The preserving form keeps the circle as the current path, which the fill after it still needs.
  cairo_clip_preserve(cr);
  SetShade(cr, 0, y, 0, y + kIcon, {{0, Lighter(look.body, 0.55)}, {1, Darker(look.body, 0.55)}});
  cairo_fill(cr);
  // 0.34 is half of the 0.68 scale, so this centres the 122.4 wide figure. Its scaled height of
  // 176.8 runs past the 128 cell, and the clip cuts it down to head and shoulders.
  cairo_translate(cr, x + c - kFigureWidth * 0.34, y + 14);
  cairo_scale(cr, 0.68, 0.68);
  // The translation has already placed the figure, so it is drawn from the origin; passing x and y
  // again would shift it twice.
  Figure(cr, look, 0, 0);
  cairo_restore(cr);
  if (!on) {
    // The veil covers the frame's background as well as the figure, but comes before the ring,
    // which keeps its full colour.
    cairo_arc(cr, x + c, y + c, c - 4, 0, kTau);
    cairo_set_source_rgba(cr, 0.12, 0.11, 0.18, 0.55);
    cairo_fill(cr);
  }
  // The ring is 6 wide on the clip's own radius, so it hides the cut edge of the figure.
  cairo_arc(cr, x + c, y + c, c - 4, 0, kTau);
  Source(cr, on ? kWhite : kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// A rounded plus, the sign of a place to fill.
void DrawPlus(cairo_t* cr, double cx, double cy, Rgb colour, double alpha) {
  // Turn 0 adds the horizontal bar and turn 1 the vertical one. Both go into one path and one
  // stroke, because two translucent strokes would show a denser square where they cross.
  for (int turn = 0; turn < 2; ++turn) {
    cairo_move_to(cr, cx - (turn ? 0 : 22), cy - (turn ? 22 : 0));
    cairo_line_to(cr, cx + (turn ? 0 : 22), cy + (turn ? 22 : 0));
  }
  Source(cr, colour, alpha);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// What an empty slot shows: a low pedestal with a dashed outline of a figure over it.
void Pedestal(cairo_t* cr, double x, double y, bool horror) {
  const double cx = x + kFigureWidth / 2.0, foot = y + kFigureHeight - 8;
  const Rgb stone = horror ? Rgb{0.30, 0.24, 0.32} : Rgb{0.42, 0.46, 0.66};
  const Rgb line = horror ? Rgb{0.72, 0.36, 0.62} : kWhite;
  RoundedRect(cr, cx - 66, foot - 34, 132, 32, 10);
  FillInked(cr, stone, foot - 34, foot - 2, 5);
  Ellipse(cr, cx, foot - 34, 66, 12);
  FillInked(cr, Lighter(stone, 0.3), foot - 46, foot - 22, 5);
  // The ghost figure is centred 130 above the foot line, and the plus takes the same centre.
  Ellipse(cr, cx, foot - 130, 52, 78);
  const double dash[] = {14, 10};
  cairo_set_dash(cr, dash, 2, 0);
  Source(cr, line, 0.6);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A dash pattern stays set in the context, so without this reset the bars of the plus would come
  // out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  DrawPlus(cr, cx, foot - 130, line, 0.6);
}

// The stage behind the slots: a night sky over a floor, bright for the normal state, bruised for the
// horror one, in a tall and a wide shape.
void StageBackground(cairo_t* cr, double x, double y, int width, int height, bool horror) {
  // The layout uses fractions of the width and height, so one painter serves both 540x960 and
  // 960x540. Sky and floor meet at 0.62 of the height.
  const Rgb high = horror ? Rgb{0.10, 0.04, 0.10} : Rgb{0.10, 0.12, 0.34};
  const Rgb low = horror ? Rgb{0.34, 0.10, 0.18} : Rgb{0.46, 0.22, 0.58};
  cairo_rectangle(cr, x, y, width, height);
  SetShade(cr, 0, y, 0, y + height * 0.62, {{0, high}, {1, low}});
  cairo_fill(cr);
  // Stars or embers.
  Scatter scatter(2463534242u);  // the same sky on every run
  const auto next = [&scatter] { return scatter.Next(); };
  for (int i = 0; i < 70; ++i) {
    // Each star takes four numbers in a fixed order: x, y, radius and opacity. Both branches below
    // draw exactly one, so the embers land where the normal state's stars are; an extra draw in
    // one branch would move all that follow.
    const double sx = x + next() * width, sy = y + next() * height * 0.55;
    cairo_arc(cr, sx, sy, 1.2 + 2.2 * next(), 0, kTau);
    if (horror)
      cairo_set_source_rgba(cr, 0.95, 0.4, 0.3, 0.3 + 0.5 * next());
    else
      cairo_set_source_rgba(cr, 1, 1, 1, 0.3 + 0.6 * next());
    cairo_fill(cr);
  }
  // A moon.
  cairo_arc(cr, x + width * 0.78, y + height * 0.16, 54, 0, kTau);
  Source(cr, horror ? Rgb{0.86, 0.22, 0.2} : Rgb{1.0, 0.95, 0.78}, 0.92);
  cairo_fill(cr);
  // Speaker towers on both sides.
  for (double side : {0.0, 1.0}) {
    // Either tower keeps a margin of 2 percent. At a width of 960 the left one starts at 19.2 and
    // the right one at 860.8, ending at 940.8.
    const double tx = x + (side == 0 ? width * 0.02 : width * 0.98 - 80);
    RoundedRect(cr, tx, y + height * 0.36, 80, height * 0.26, 8);
    FillInked(cr, horror ? Rgb{0.16, 0.12, 0.16} : Rgb{0.18, 0.18, 0.30}, y + height * 0.36,
              y + height * 0.62, 5);
    // Three cones from the top down, with radii 26, 24 and 22.
    for (int cone = 0; cone < 3; ++cone) {
      cairo_arc(cr, tx + 40, y + height * 0.40 + cone * height * 0.079, 26 - cone * 2, 0, kTau);
      FillInked(cr, Darker(kInk, 2.5), 0, 1, 4);
    }
  }
  // The floor, lit from the front.
  cairo_rectangle(cr, x, y + height * 0.62, width, height * 0.38);
  SetShade(cr, 0, y + height * 0.62, 0, y + height,
           {{0, horror ? Rgb{0.26, 0.14, 0.18} : Rgb{0.30, 0.24, 0.46}},
            {1, horror ? Rgb{0.06, 0.03, 0.05} : Rgb{0.08, 0.06, 0.16}}});
  cairo_fill(cr);
  for (int line = 1; line < 6; ++line) {
    // Squaring the index widens the gaps towards the viewer, which reads as depth. At a height of
    // 960 the lines lie about 12, 46, 104, 184 and 288 below the floor's far edge.
    const double ly = y + height * (0.62 + line * line * 0.012);
    cairo_move_to(cr, x, ly);
    cairo_line_to(cr, x + width, ly);
    cairo_set_source_rgba(cr, 1, 1, 1, horror ? 0.05 : 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The marker over the selected slot: a gold arrow pointing down at it.
constexpr int kArrow = 64;
void SlotArrow(cairo_t* cr, double x, double y) {
  // The outline is symmetric about x + 32 with its tip at y + 58, and keeps 6 clear on every side
  // of the 64 cell for the ink rim.
  cairo_move_to(cr, x + 20, y + 6);
  cairo_line_to(cr, x + 44, y + 6);
  cairo_line_to(cr, x + 44, y + 28);
  cairo_line_to(cr, x + 58, y + 28);
  cairo_line_to(cr, x + 32, y + 58);
  cairo_line_to(cr, x + 6, y + 28);
  cairo_line_to(cr, x + 20, y + 28);
  cairo_close_path(cr);
  FillInked(cr, kGold, y + 6, y + 58, 5);
}

// A slot's wait bar (a dark track with room for its fill, and the fill) and the round wait bar over a new
// character, a ring that fills with the loop.
constexpr int kBarWidth = 120, kBarHeight = 20;
constexpr int kTimeRing = 96;

// What a web game's banner shows until its own picture comes: a dusk gradient with the stage's moon and
// a row of notes.
constexpr int kBannerWidth = 640, kBannerHeight = 220;
void BannerBackdrop(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x, y, kBannerWidth, kBannerHeight);
  // Both ends have the same y, so the colour changes from left to right, unlike in the other
  // backgrounds.
  SetShade(cr, x, 0, x + kBannerWidth, 0, {{0, {0.16, 0.14, 0.40}}, {1, {0.52, 0.22, 0.56}}});
  cairo_fill(cr);
  cairo_arc(cr, x + kBannerWidth * 0.84, y + 64, 40, 0, kTau);
  Source(cr, {1.0, 0.95, 0.78}, 0.85);
  cairo_fill(cr);
  for (int note = 0; note < 5; ++note) {
    // Every second note sits 34 higher. The heads run from x + 60 to x + 428 and so stay left of
    // the moon, which begins near x + 498.
    const double nx = x + 60 + note * 92, ny = y + 120 - (note % 2) * 34;
    Ellipse(cr, nx, ny, 14, 10);
    cairo_move_to(cr, nx + 12, ny);
    cairo_line_to(cr, nx + 12, ny - 46);
    Source(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 5);
    // The path is kept so the fill can reuse it. The stem is a bare line without area, so the fill
    // adds to the head alone.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
}

// The built-in web game's banner: fireflies glowing over a meadow at dusk, a jar waiting in the grass.
void FireflyCatchBanner(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x, y, kBannerWidth, kBannerHeight);
  SetShade(cr, 0, y, 0, y + kBannerHeight,
           {{0, {0.05, 0.10, 0.26}}, {0.7, {0.12, 0.26, 0.36}}, {1, {0.20, 0.34, 0.30}}});
  cairo_fill(cr);
  cairo_move_to(cr, x, y + kBannerHeight);
  for (int blade = 0; blade <= 32; ++blade) {
    // The blades stand 20 apart. Their tips cycle through 34, 46 and 58 above the bottom edge,
    // with a dip to 22 after each.
    const double bx = x + blade * kBannerWidth / 32.0;
    cairo_line_to(cr, bx, y + kBannerHeight - 34 - (blade % 3) * 12);
    cairo_line_to(cr, bx + 10, y + kBannerHeight - 22);
  }
  cairo_line_to(cr, x + kBannerWidth, y + kBannerHeight);
  cairo_close_path(cr);
  Source(cr, {0.06, 0.16, 0.12});
  cairo_fill(cr);
  RoundedRect(cr, x + 520, y + 110, 64, 86, 14);
  Source(cr, {0.70, 0.86, 0.92}, 0.35);
  // The glass is filled first and its path kept for the white outline.
  cairo_fill_preserve(cr);
  Stroke(cr, kWhite, 4);
  RoundedRect(cr, x + 528, y + 98, 48, 16, 4);
  Source(cr, {0.62, 0.40, 0.22});
  cairo_fill(cr);
  for (int fly = 0; fly < 14; ++fly) {
    // The remainders scatter the flies without a random source, so each run places them alike. Fly
    // 4 has 548 mod 470 = 78 and sits at x + 108. Centres stay left of x + 500, while the jar
    // starts at x + 520.
    const double fx = x + 30 + std::fmod(fly * 137.0, 470.0), fy = y + 30 + std::fmod(fly * 59.0, 130.0);
    const double glow = 10 + (fly % 4) * 4;
    cairo_pattern_t* halo = cairo_pattern_create_radial(fx, fy, 0, fx, fy, glow);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.96, 0.50, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.90, 0.30, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, fx, fy, glow, 0, kTau);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source; this releases the
    // one from its creation, which would otherwise leak for each fly.
    cairo_pattern_destroy(halo);
    cairo_arc(cr, fx, fy, 3, 0, kTau);
    Source(cr, {1.0, 1.0, 0.80});
    cairo_fill(cr);
  }
  for (int fly = 0; fly < 3; ++fly) {
    // Three flies inside the jar, painted after the glass so that they shine at full strength.
    cairo_arc(cr, x + 540 + fly * 12, y + 150 + (fly % 2) * 18, 5, 0, kTau);
    Source(cr, {1.0, 0.96, 0.56});
    cairo_fill(cr);
  }
}

// The loop screen's buttons, on the menu kit's 128 px grid.
void UiIcon(cairo_t* cr, const std::string& name, double x, double y) {
  const double c = kUiIcon / 2.0, cx = x + c, cy = y + c;
  if (name == "record") {
    cairo_arc(cr, cx, cy, 40, 0, kTau);
    FillInked(cr, kRed, cy - 40, cy + 40);
  } else if (name == "stop") {
    RoundedRect(cr, cx - 34, cy - 34, 68, 68, 10);
    FillInked(cr, kRed, cy - 34, cy + 34);
  } else if (name == "save") {
    RoundedRect(cr, cx - 42, cy - 42, 84, 84, 12);
    FillInked(cr, kCyan, cy - 42, cy + 42);
    cairo_rectangle(cr, cx - 24, cy - 42, 48, 30);
    FillInked(cr, kWhite, cy - 42, cy - 12, 4);
    cairo_rectangle(cr, cx - 28, cy + 6, 56, 30);
    FillInked(cr, Darker(kCyan, 0.5), cy + 6, cy + 36, 4);
  } else if (name == "share") {
    // The corners run top right, left, bottom right, so one open line joins both outer points to
    // the left one.
    const double points[3][2] = {{cx + 28, cy - 30}, {cx - 30, cy}, {cx + 28, cy + 30}};
    cairo_move_to(cr, points[0][0], points[0][1]);
    cairo_line_to(cr, points[1][0], points[1][1]);
    cairo_line_to(cr, points[2][0], points[2][1]);
    Stroke(cr, kInk, 16);
    cairo_move_to(cr, points[0][0], points[0][1]);
    cairo_line_to(cr, points[1][0], points[1][1]);
    cairo_line_to(cr, points[2][0], points[2][1]);
    Stroke(cr, kWhite, 7);
    // The discs follow the lines to cover their ends and the bend.
    for (const auto& point : points) {
      cairo_arc(cr, point[0], point[1], 16, 0, kTau);
      FillInked(cr, kGreen, point[1] - 16, point[1] + 16, 5);
    }
  } else if (name == "delete") {
    RoundedRect(cr, cx - 30, cy - 22, 60, 66, 8);
    FillInked(cr, {0.55, 0.58, 0.66}, cy - 22, cy + 44);
    RoundedRect(cr, cx - 40, cy - 38, 80, 14, 5);
    FillInked(cr, kRed, cy - 38, cy - 24, 4);
    for (double bar : {-14.0, 0.0, 14.0}) {
      cairo_move_to(cr, cx + bar, cy - 10);
      cairo_line_to(cr, cx + bar, cy + 32);
      Stroke(cr, kInk, 5);
    }
  } else if (name == "restart" || name == "rotate") {
    const bool rotate = name == "rotate";
    // Angles grow clockwise on screen. The rotate arrow is a half circle from 0.3; the restart
    // arrow runs from -0.4 to about 5.08, nearly a full ring with a gap of 0.8 radians.
    cairo_arc(cr, cx, cy, 36, rotate ? 0.3 : -0.4, rotate ? kTau * 0.5 + 0.3 : kTau - 1.2);
    Stroke(cr, kInk, 18);
    cairo_arc(cr, cx, cy, 36, rotate ? 0.3 : -0.4, rotate ? kTau * 0.5 + 0.3 : kTau - 1.2);
    Stroke(cr, rotate ? kGold : kGreen, 9);
    // This has to equal the end angle passed to both arcs above, or the arrowhead comes away from
    // its line.
    const double end = rotate ? kTau * 0.5 + 0.3 : kTau - 1.2;
    const double ex = cx + 36 * std::cos(end), ey = cy + 36 * std::sin(end);
    // The unit tangent at the arc's end, in the direction of growing angle. The tip lies 20 along
    // it and the base corners 18 to either side, at right angles, so the head turns with the end
    // angle.
    const double tx = -std::sin(end), ty = std::cos(end);
    cairo_move_to(cr, ex + tx * 20, ey + ty * 20);
    cairo_line_to(cr, ex - ty * 18, ey + tx * 18);
    cairo_line_to(cr, ex + ty * 18, ey - tx * 18);
    cairo_close_path(cr);
    FillInked(cr, rotate ? kGold : kGreen, ey - 20, ey + 20, 4);
    if (rotate) {
      // The rotate button also shows an upright card in the middle of its arrow.
      RoundedRect(cr, cx - 16, cy - 24, 32, 48, 6);
      FillInked(cr, kWhite, cy - 24, cy + 24, 4);
    }
  } else if (name == "menu") {
    for (int bar = -1; bar <= 1; ++bar) {
      RoundedRect(cr, cx - 40, cy + bar * 26 - 8, 80, 16, 8);
      FillInked(cr, kWhite, cy + bar * 26 - 8, cy + bar * 26 + 8, 4);
    }
  }
}

}  // namespace

// The paths built here are the names by which the pictures are written and can be asked for on the
// command line. Nothing is painted yet; the drawing functions run after this returns.
void AddLoopArt(std::vector<Sprite>& sprites) {
  for (const Look& look : kLooks) {
    const std::string name = look.name;
    // The last value, 0.5, only shrinks the picture on the contact sheet; the written PNG keeps
    // the full cell size.
    sprites.push_back({"Loop/" + name, kFigureWidth, kFigureHeight,
                       [look](cairo_t* cr, double x, double y) { Figure(cr, look, x, y); }, 0.5});
    for (bool on : {true, false})
      sprites.push_back({"Loop/" + name + (on ? " icon" : " icon off"), kIcon, kIcon,
                         [look, on](cairo_t* cr, double x, double y) { Icon(cr, look, x, y, on); }, 0.5});
  }
  for (bool horror : {false, true}) {
    sprites.push_back({horror ? "Loop/pedestal horror" : "Loop/pedestal", kFigureWidth, kFigureHeight,
                       [horror](cairo_t* cr, double x, double y) { Pedestal(cr, x, y, horror); }, 0.5});
    for (bool wide : {false, true}) {
      // The wide stage swaps the tall one's sides. The lambda copies these locals because it runs
      // after they are gone, and a reference to them would dangle.
      const int width = wide ? 960 : 540, height = wide ? 540 : 960;
      sprites.push_back({std::string(wide ? "Loop/stage wide" : "Loop/stage") + (horror ? " horror" : ""),
                         width, height,
                         [horror, width, height](cairo_t* cr, double x, double y) {
                           StageBackground(cr, x, y, width, height, horror);
                         },
                         0.25});
    }
  }
  sprites.push_back({"Loop/slot arrow", kArrow, kArrow, SlotArrow, 0.5});
  sprites.push_back({"Loop/banner backdrop", kBannerWidth, kBannerHeight, BannerBackdrop, 0.5});
  sprites.push_back({"WebGames/firefly catch banner", kBannerWidth, kBannerHeight, FireflyCatchBanner, 0.5});
  for (bool fill : {false, true})
    sprites.push_back({fill ? "Loop/wait bar fill" : "Loop/wait bar", kBarWidth, kBarHeight,
                       [fill](cairo_t* cr, double x, double y) {
                         // The pointer is the address of a constant that outlives the lambda; the
                         // track variant passes null in its place.
                         MeterBar(cr, x, y, kBarWidth, kBarHeight, fill ? &kCyan : nullptr);
                       },
                       0.5});
  for (bool fill : {false, true})
    sprites.push_back(
        {fill ? "Loop/time ring fill" : "Loop/time ring", kTimeRing, kTimeRing,
         [fill](cairo_t* cr, double x, double y) { MeterRing(cr, x, y, kTimeRing, fill ? &kCyan : nullptr); },
         0.5});
  for (const char* name : {"record", "stop", "save", "share", "delete", "restart", "rotate", "menu"}) {
    // Copied into a string of its own, which the lambda then keeps by value to choose the drawing
    // later.
    const std::string icon = name;
    sprites.push_back({"Ui/loop " + icon, kUiIcon, kUiIcon,
                       [icon](cairo_t* cr, double x, double y) { UiIcon(cr, icon, x, y); }, 0.5});
  }
}

}  // namespace tapline
