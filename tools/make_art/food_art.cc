#include "tools/make_art/food_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "tools/make_art/character_art.h"
#include "tools/make_art/stroke_text.h"

namespace tapline {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kPlateWidth = 192, kPlateHeight = 96;
constexpr int kLidWidth = 176, kLidHeight = 150;
constexpr int kFood = 160;
// The room: 14 × 12.8 world units at 100 pixels a unit, its centre on the stage's origin.
constexpr int kRoomWidth = 1400, kRoomHeight = 1280;
constexpr double kTableTop = 690, kTableFront = 900, kTableFoot = 1010;

constexpr Rgb kWood{0.55, 0.33, 0.2}, kCloth{0.93, 0.9, 0.84}, kSilver{0.78, 0.8, 0.88};

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_restore(cr);
}

// A round plate seen from the front and above: a gold rim round a white well, its shadow under it.
void Plate(cairo_t* cr, double x, double y) {
  const double cx = x + kPlateWidth / 2.0;
  Ellipse(cr, cx, y + 58, 92, 34);
  Source(cr, kInk, 0.35);
  cairo_fill(cr);
  Ellipse(cr, cx, y + 48, 88, 34);
  FillInked(cr, kGold, y + 14, y + 82, 5);
  Ellipse(cr, cx, y + 46, 74, 26);
  SetShade(cr, x, y + 20, x, y + 72, {{0, kWhite}, {1, Darker(kWhite, 0.82)}});
  cairo_fill(cr);
  Ellipse(cr, cx, y + 48, 52, 16);
  Source(cr, Darker(kWhite, 0.88));
  cairo_fill(cr);
}

// A silver cloche: a dome on a rim, a round knob on top and a bright streak where the light falls.
void Lid(cairo_t* cr, double x, double y) {
  const double cx = x + kLidWidth / 2.0;
  cairo_move_to(cr, cx - 82, y + 128);
  cairo_curve_to(cr, cx - 82, y + 40, cx + 82, y + 40, cx + 82, y + 128);
  cairo_close_path(cr);
  FillInked(cr, kSilver, y + 40, y + 128, 5);
  Ellipse(cr, cx, y + 130, 86, 14);
  FillInked(cr, Darker(kSilver, 0.75), y + 116, y + 144, 4);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, kWhite, 0.85);
  cairo_arc(cr, cx - 6, y + 126, 62, kTau * 0.56, kTau * 0.66);
  cairo_stroke(cr);
  cairo_arc(cr, cx, y + 30, 14, 0, kTau);
  FillInked(cr, kGold, y + 16, y + 44, 4);
}

// A berry tart: a golden crust with a red filling crowned by berries.
void BerryTart(cairo_t* cr, double x, double y) {
  const double cx = x + kFood / 2.0;
  cairo_move_to(cr, cx - 66, y + 84);
  cairo_line_to(cr, cx - 54, y + 132);
  cairo_line_to(cr, cx + 54, y + 132);
  cairo_line_to(cr, cx + 66, y + 84);
  cairo_close_path(cr);
  FillInked(cr, kGold, y + 84, y + 132, 5);
  Ellipse(cr, cx, y + 84, 66, 22);
  FillInked(cr, kRed, y + 62, y + 106, 5);
  for (const auto& [bx, by] :
       {std::pair{-30.0, 72.0}, {0.0, 64.0}, {30.0, 72.0}, {-14.0, 84.0}, {16.0, 86.0}}) {
    cairo_arc(cr, cx + bx, y + by - 8, 15, 0, kTau);
    FillInked(cr, Darker(kRed, 0.7), y + by - 23, y + by + 7, 3);
    cairo_arc(cr, cx + bx - 5, y + by - 13, 4, 0, kTau);
    Source(cr, kWhite, 0.8);
    cairo_fill(cr);
  }
}

// A frost pudding: a tall cyan jelly dome with cream on top.
void FrostPudding(cairo_t* cr, double x, double y) {
  const double cx = x + kFood / 2.0;
  cairo_move_to(cr, cx - 58, y + 138);
  cairo_curve_to(cr, cx - 56, y + 60, cx - 40, y + 46, cx, y + 46);
  cairo_curve_to(cr, cx + 40, y + 46, cx + 56, y + 60, cx + 58, y + 138);
  cairo_close_path(cr);
  FillInked(cr, kCyan, y + 46, y + 138, 5);
  cairo_move_to(cr, cx - 40, y + 58);
  cairo_curve_to(cr, cx - 30, y + 24, cx + 30, y + 24, cx + 40, y + 58);
  cairo_curve_to(cr, cx + 20, y + 66, cx - 20, y + 66, cx - 40, y + 58);
  cairo_close_path(cr);
  FillInked(cr, kWhite, y + 28, y + 66, 4);
  cairo_arc(cr, cx, y + 26, 9, 0, kTau);
  FillInked(cr, kRed, y + 17, y + 35, 3);
  cairo_set_line_width(cr, 8);
  Source(cr, kWhite, 0.55);
  cairo_move_to(cr, cx - 34, y + 120);
  cairo_curve_to(cr, cx - 36, y + 96, cx - 32, y + 80, cx - 26, y + 72);
  cairo_stroke(cr);
}

// Mint dumplings: three soft green rounds in a pile.
void MintDumpling(cairo_t* cr, double x, double y) {
  const double cx = x + kFood / 2.0;
  for (const auto& [dx, dy] : {std::pair{-34.0, 104.0}, {34.0, 104.0}, {0.0, 66.0}}) {
    Ellipse(cr, cx + dx, y + dy, 40, 34);
    FillInked(cr, kGreen, y + dy - 34, y + dy + 34, 5);
    cairo_set_line_width(cr, 4);
    Source(cr, Darker(kGreen, 0.55));
    for (int fold = -1; fold <= 1; ++fold) {
      cairo_move_to(cr, cx + dx + fold * 12, y + dy - 26);
      cairo_line_to(cr, cx + dx + fold * 6, y + dy - 12);
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx + dx - 14, y + dy - 6, 6, 0, kTau);
    Source(cr, kWhite, 0.6);
    cairo_fill(cr);
  }
}

// A plum bun: a round purple bun with a swirl of icing and a sugar dusting.
void PlumBun(cairo_t* cr, double x, double y) {
  const double cx = x + kFood / 2.0;
  Ellipse(cr, cx, y + 92, 66, 50);
  FillInked(cr, kPurple, y + 42, y + 142, 5);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, kWhite, 0.95);
  for (double turn = 0; turn < 2.6; turn += 0.05) {
    const double r = 6 + turn * 14;
    const double a = turn * kTau;
    const double px = cx + std::cos(a) * r, py = y + 86 + std::sin(a) * r * 0.6;
    if (turn == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_stroke(cr);
  for (int dot = 0; dot < 10; ++dot) {
    const double a = dot * 2.4;
    cairo_arc(cr, cx + std::cos(a) * 46, y + 96 + std::sin(a) * 28, 3, 0, kTau);
    Source(cr, kGold);
    cairo_fill(cr);
  }
}

// The room behind the table: a warm wall with a string of lights, the table top with its cloth, and the
// floor the player stands on.
void Room(cairo_t* cr, double x, double y) {
  SetShade(cr, x, y, x, y + kTableTop,
           {{0, {0.18, 0.1, 0.3}}, {0.6, {0.42, 0.17, 0.38}}, {1, {0.62, 0.3, 0.34}}});
  cairo_rectangle(cr, x, y, kRoomWidth, kTableTop);
  cairo_fill(cr);
  // Lights along a sagging wire.
  const Rgb bulbs[] = {kGold, kCyan, kRed, kGreen, kPurple};
  for (int row = 0; row < 2; ++row) {
    const double top = y + 260 + row * 170;
    cairo_set_line_width(cr, 4);
    Source(cr, kInk, 0.7);
    cairo_move_to(cr, x, top);
    for (int span = 0; span < 7; ++span)
      cairo_curve_to(cr, x + span * 200 + 66, top + 60, x + span * 200 + 134, top + 60, x + (span + 1) * 200,
                     top);
    cairo_stroke(cr);
    for (int bulb = 0; bulb < 28; ++bulb) {
      const double t = (bulb + 0.5) / 4.0;
      const double bx = x + t * 200, sag = std::sin((t - std::floor(t)) * std::numbers::pi) * 45;
      const Rgb colour = bulbs[(bulb + row * 2) % 5];
      cairo_pattern_t* glow = cairo_pattern_create_radial(bx, top + sag + 14, 2, bx, top + sag + 14, 30);
      cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.7);
      cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
      cairo_set_source(cr, glow);
      cairo_arc(cr, bx, top + sag + 14, 30, 0, kTau);
      cairo_fill(cr);
      cairo_pattern_destroy(glow);
      Ellipse(cr, bx, top + sag + 14, 8, 11);
      Source(cr, Lighter(colour, 0.3));
      cairo_fill(cr);
    }
  }
  // The table top, lit from above, and its cloth hanging over the front.
  SetShade(cr, x, y + kTableTop, x, y + kTableFront, {{0, Darker(kWood, 0.8)}, {1, Lighter(kWood, 0.15)}});
  cairo_rectangle(cr, x, y + kTableTop, kRoomWidth, kTableFront - kTableTop);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  Source(cr, Darker(kWood, 0.6), 0.6);
  for (double line = kTableTop + 40; line < kTableFront; line += 52) {
    cairo_move_to(cr, x, y + line);
    cairo_line_to(cr, x + kRoomWidth, y + line);
    cairo_stroke(cr);
  }
  SetShade(cr, x, y + kTableFront, x, y + kTableFoot, {{0, kCloth}, {1, Darker(kCloth, 0.8)}});
  cairo_move_to(cr, x, y + kTableFront);
  cairo_line_to(cr, x + kRoomWidth, y + kTableFront);
  for (double edge = kRoomWidth; edge >= 0; edge -= 70)
    cairo_line_to(cr, x + edge, y + kTableFoot + ((static_cast<int>(edge / 70) % 2) ? 16 : 0));
  cairo_close_path(cr);
  cairo_fill(cr);
  Source(cr, kRed, 0.75);
  cairo_rectangle(cr, x, y + kTableFront + 36, kRoomWidth, 18);
  cairo_fill(cr);
  // The floor.
  SetShade(cr, x, y + kTableFoot, x, y + kRoomHeight, {{0, {0.2, 0.12, 0.2}}, {1, {0.1, 0.06, 0.12}}});
  cairo_rectangle(cr, x, y + kTableFoot + 16, kRoomWidth, kRoomHeight - kTableFoot - 16);
  cairo_fill(cr);
}

double Ease(double from, double to, double t) {
  const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// A heart whose point is at (cx, cy + size) and whose lobes meet at (cx, cy), as the current path.
void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  cairo_move_to(cr, cx, cy + size);
  cairo_curve_to(cr, cx - size * 1.3, cy + size * 0.2, cx - size * 0.9, cy - size * 0.9, cx,
                 cy - size * 0.25);
  cairo_curve_to(cr, cx + size * 0.9, cy - size * 0.9, cx + size * 1.3, cy + size * 0.2, cx, cy + size);
  cairo_close_path(cr);
}

// A four-pointed glint.
void Glint(cairo_t* cr, double cx, double cy, double size, double alpha) {
  StarPath(cr, cx, cy, 4, size, size * 0.3, 0);
  Source(cr, kWhite, alpha);
  cairo_fill(cr);
}

// The clip cards' frame: a rounded card in a shade from `top` to `bottom`, rimmed in ink and gold.
void Card(cairo_t* cr, Rgb top, Rgb bottom) {
  RoundedRect(cr, 5, 5, kFoodCardWidth - 10, kFoodCardHeight - 10, 24);
  SetShade(cr, 0, 5, 0, kFoodCardHeight - 5, {{0, top}, {1, bottom}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 6);
  Source(cr, kInk);
  cairo_stroke(cr);
  RoundedRect(cr, 11, 11, kFoodCardWidth - 22, kFoodCardHeight - 22, 19);
  cairo_set_line_width(cr, 3);
  Source(cr, kGold, 0.9);
  cairo_stroke(cr);
}

// Draws `draw` at `alpha` over what is there.
template <class Draw>
void Faded(cairo_t* cr, double alpha, Draw draw) {
  if (alpha <= 0) return;
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
}

}  // namespace

void DrawFoodEnterFrame(cairo_t* cr, double t) {
  Card(cr, {0.42, 0.17, 0.38}, {0.62, 0.3, 0.34});
  // Nothing leaves the card.
  cairo_save(cr);
  RoundedRect(cr, 8, 8, kFoodCardWidth - 16, kFoodCardHeight - 16, 21);
  cairo_clip(cr);
  const Rgb bulbs[] = {kGold, kCyan, kRed, kGreen, kPurple};
  for (int bulb = 0; bulb < 9; ++bulb) {
    const double bx = 32 + bulb * 32, by = 74 + std::sin(bulb * 0.7) * 5;
    // The lights come on one by one as the lid lifts.
    const bool lit = t >= 0.3 + bulb * 0.04;
    cairo_arc(cr, bx, by, lit ? 6 : 4.5, 0, kTau);
    Source(cr, lit ? Lighter(bulbs[bulb % 5], 0.3) : Darker(bulbs[bulb % 5], 0.5));
    cairo_fill(cr);
  }
  DrawText(cr, "FOOD TABLE", kFoodCardWidth / 2.0, 42, 3.6, kGold, true);

  cairo_save(cr);
  cairo_translate(cr, kFoodCardWidth / 2.0, 192);
  cairo_scale(cr, 0.72, 0.72);
  Plate(cr, -kPlateWidth / 2.0, -kPlateHeight / 2.0);
  // Under the lid until it lifts (the berries stand taller than the dome).
  if (t >= 0.3) BerryTart(cr, -kFood / 2.0, -150);
  // Steam once the tart shows.
  const double steam = Ease(0.55, 0.8, t);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int curl = -1; curl <= 1; ++curl) {
    const double x = curl * 36, rise = std::fmod(t * 60 + curl * 11, 30);
    cairo_move_to(cr, x, -112 - rise);
    cairo_curve_to(cr, x - 14, -130 - rise, x + 14, -146 - rise, x, -164 - rise);
    Source(cr, kWhite, 0.55 * steam);
    cairo_stroke(cr);
  }
  // The lid trembles, then lifts away to the right, turning and fading.
  const double lift = Ease(0.3, 0.62, t);
  const double shake = t < 0.3 ? std::sin(t * 70) * 0.07 * (1 - t / 0.3) : 0;
  Faded(cr, 1 - Ease(0.5, 0.66, t), [&] {
    cairo_save(cr);
    cairo_translate(cr, lift * 170, -6 - lift * 90);
    cairo_rotate(cr, shake + lift * 0.6);
    Lid(cr, -kLidWidth / 2.0, -144);
    cairo_restore(cr);
  });
  cairo_restore(cr);
  const double glints = Ease(0.6, 0.75, t);
  for (int glint = 0; glint < 4; ++glint) {
    const double pulse = 0.5 + 0.5 * std::sin(t * 24 + glint * 1.9);
    Glint(cr, 86 + glint * 50 + (glint % 2) * 6, 112 + (glint % 2) * 30, 9 + pulse * 6, glints * pulse);
  }
  cairo_restore(cr);
}

void DrawFoodEatFrame(cairo_t* cr, double t) {
  const int frame = static_cast<int>(std::lround(t * (kFoodEatFrames - 1)));
  // Chomps (mouth shut, mouth open) in pairs of frames, then a cheer.
  const bool cheer = frame >= kFoodEatFrames - 4;
  const bool open = !cheer && frame % 4 >= 2;
  constexpr double kLeft = (kFoodEatWidth - kCharacterFrameWidth) / 2.0;
  constexpr double kTop = kFoodEatHeight - kCharacterFrameHeight;
  DrawCharacterPose(cr, "Mira", cheer ? "hold up0000" : open ? "sing down0001" : "idle0000", kLeft, kTop);
  if (open) {
    // Crumbs from the mouth (the player faces left), falling as the chomp goes on.
    const double fall = (frame % 2) * 10;
    for (const auto& [dx, dy] : {std::pair{-8.0, 6.0}, {4.0, 12.0}, {-16.0, 16.0}, {10.0, 22.0}}) {
      cairo_arc(cr, kLeft + 66 + dx, kTop + 86 + dy + fall, 3.2, 0, kTau);
      Source(cr, Darker(kGold, 0.8));
      cairo_fill(cr);
    }
  }
  // Hearts rise from the shoulders and fade at the top.
  for (int heart = 0; heart < 3; ++heart) {
    const double phase = std::fmod(t * 1.6 + heart / 3.0, 1.0);
    const double x = heart == 1 ? kFoodEatWidth / 2.0 : heart == 0 ? 28 : kFoodEatWidth - 28;
    // The middle one over the head, the others beside the face.
    const double y = heart == 1 ? 58 - phase * 46 : 118 - phase * 100;
    const double alpha = std::min(1.0, phase * 4) * (1 - Ease(0.7, 1.0, phase));
    Faded(cr, alpha, [&] {
      HeartPath(cr, x, y, 13);
      FillInked(cr, heart == 1 ? kRed : Lighter(kRed, 0.35), y - 12, y + 13, 3);
    });
  }
  if (cheer)
    for (int glint = 0; glint < 3; ++glint) Glint(cr, 40 + glint * 60, 30 + (glint % 2) * 22, 10, 0.9);
}

void DrawFoodEndFrame(cairo_t* cr, double t) {
  Card(cr, {0.24, 0.12, 0.34}, Darker(kInk, 0.9));
  const double cx = kFoodCardWidth / 2.0, cy = 96, size = 62;
  const double drain = Ease(0.05, 0.55, t);
  const double sag = Ease(0.55, 0.7, t) * 10;
  cairo_save(cr);
  cairo_translate(cr, 0, sag);
  HeartPath(cr, cx, cy, size);
  Source(cr, Darker(kRed, 0.3));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The red falls from the top of the heart to its point.
  const double top = cy - size * 0.62, bottom = cy + size;
  const double level = top + (bottom - top) * drain;
  cairo_rectangle(cr, cx - size * 1.5, level, size * 3, bottom - level + 2);
  SetShade(cr, 0, top, 0, bottom, {{0, Lighter(kRed, 0.25)}, {1, Darker(kRed, 0.75)}});
  cairo_fill(cr);
  cairo_restore(cr);
  HeartPath(cr, cx, cy, size);
  cairo_set_line_width(cr, 6);
  Source(cr, kInk);
  cairo_stroke(cr);
  if (t >= 0.55) {
    // The crack runs down once the heart is empty.
    const double crack = Ease(0.55, 0.68, t);
    cairo_move_to(cr, cx, cy - size * 0.25);
    const double points[][2] = {{-10, 12}, {8, 30}, {-8, 46}, {4, 62}};
    for (const auto& point : points)
      if (point[1] <= crack * 62 + 1) cairo_line_to(cr, cx + point[0], cy + point[1]);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, kInk);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Faded(cr, Ease(0.3, 0.5, t), [&] { DrawText(cr, "OUT OF HEALTH", cx, 202, 3.4, kWhite, true); });
}

namespace {}  // namespace

void AddFoodArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Food/plate", kPlateWidth, kPlateHeight, Plate});
  sprites.push_back({"Food/lid", kLidWidth, kLidHeight, Lid});
  sprites.push_back({"Food/berry-tart", kFood, kFood, BerryTart});
  sprites.push_back({"Food/frost-pudding", kFood, kFood, FrostPudding});
  sprites.push_back({"Food/mint-dumpling", kFood, kFood, MintDumpling});
  sprites.push_back({"Food/plum-bun", kFood, kFood, PlumBun});
  sprites.push_back({"Food/room", kRoomWidth, kRoomHeight, Room, 0.25});
  // A clip's first picture, shown before its first frame is decoded.
  for (const auto& [name, width, height, draw] :
       {std::tuple{kFoodEnterClip, kFoodCardWidth, kFoodCardHeight, &DrawFoodEnterFrame},
        std::tuple{kFoodEatClip, kFoodEatWidth, kFoodEatHeight, &DrawFoodEatFrame},
        std::tuple{kFoodEndClip, kFoodCardWidth, kFoodCardHeight, &DrawFoodEndFrame}})
    sprites.push_back({std::string("Food/") + name, width, height, [draw](cairo_t* cr, double x, double y) {
                         cairo_save(cr);
                         cairo_translate(cr, x, y);
                         draw(cr, 0);
                         cairo_restore(cr);
                       }});
}

}  // namespace tapline
