/*
 * Builds the achievement icons as sprites that share one medal and differ in face colour and
 * glyph. AddAchievementArt appends them, and MedalSprite pairs a face with a glyph function in a
 * painter that draws the medal first and the glyph over it. The glyph functions draw around a
 * centre point, mostly layering a wide ink stroke under a narrower coloured one to get an outline.
 */
#include "tools/make_art/achievement_art.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace tapline {
namespace {

constexpr int kSize = 128;
constexpr double kPi = std::numbers::pi;

// Strokes the current path and clears it, so a caller that wants a lighter core must build the
// path again. The round caps and joins stay set on the context for that second stroke.
void InkStroke(cairo_t* cr, double width) {
  Source(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The medal every achievement icon stands on: a ribbon behind a gold-rimmed disc of the goal's colour.
void Medal(cairo_t* cr, double x, double y, Rgb face) {
  // The centre lies 6 above the middle of the 128 cell, which leaves room for the ribbon tails
  // down to y + 124. MedalSprite places the glyph with the same 58, so the two must change
  // together.
  const double cx = x + kSize / 2.0, cy = y + 58;
  // The sign of `side` mirrors one tail into the other. Both come before the disc, which covers
  // their upper ends.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 14, cy + 30);
    cairo_line_to(cr, cx + side * 34, y + 122);
    cairo_line_to(cr, cx + side * 20, y + 114);
    cairo_line_to(cr, cx + side * 10, y + 124);
    cairo_line_to(cr, cx - side * 2, cy + 34);
    cairo_close_path(cr);
    FillInked(cr, side < 0 ? kRed : kPurple, cy + 30, y + 124, 4);
  }
  cairo_arc(cr, cx, cy, 50, 0, 2 * kPi);
  FillInked(cr, kGold, cy - 50, cy + 50, 6);
  cairo_arc(cr, cx, cy, 38, 0, 2 * kPi);
  FillInked(cr, face, cy - 38, cy + 38, 4);
  // A highlight on the upper left of the rim.
  cairo_arc(cr, cx, cy, 44, kPi * 1.1, kPi * 1.45);
  // With y pointing down, cairo's angles grow clockwise, so the arc runs from 198 to 261 degrees,
  // left to nearly top. Radius 44 is midway between the face's 38 and the rim's 50.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A beamed pair of notes in white, centred on (cx, cy).
void Notes(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 10, cy + 14);
  cairo_line_to(cr, cx - 10, cy - 18);
  cairo_line_to(cr, cx + 16, cy - 24);
  cairo_line_to(cr, cx + 16, cy + 8);
  InkStroke(cr, 10);
  cairo_move_to(cr, cx - 10, cy + 14);
  cairo_line_to(cr, cx - 10, cy - 18);
  cairo_line_to(cr, cx + 16, cy - 24);
  cairo_line_to(cr, cx + 16, cy + 8);
  Source(cr, kWhite);
  // 4 over the ink's 10 leaves 3 of outline on either side.
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (const auto& [hx, hy] : {std::pair{cx - 17, cy + 15}, std::pair{cx + 9, cy + 9}}) {
    // The scale makes the note head 9.1 by 7 in half-widths. Restoring before the fill keeps the
    // path, which is not part of the saved state, but stops the outline from being stretched too.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
    cairo_restore(cr);
    FillInked(cr, kWhite, hy - 7, hy + 7, 3);
  }
}

// Three upright tally strokes with a bar across.
void Tally(cairo_t* cr, double cx, double cy) {
  for (int i = -1; i <= 1; ++i) {
    // The strokes are 10 wide and centred 16 apart, leaving gaps of 6; the bar runs 5 past the
    // outer ones.
    RoundedRect(cr, cx + i * 16 - 5, cy - 20, 10, 40, 5);
    FillInked(cr, kWhite, cy - 20, cy + 20, 3);
  }
  cairo_move_to(cr, cx - 26, cy + 8);
  cairo_line_to(cr, cx + 26, cy - 8);
  InkStroke(cr, 9);
  cairo_move_to(cr, cx - 26, cy + 8);
  cairo_line_to(cr, cx + 26, cy - 8);
  Source(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A pennant on its pole.
void Flag(cairo_t* cr, double cx, double cy) {
  RoundedRect(cr, cx - 18, cy - 26, 6, 52, 3);
  FillInked(cr, kWhite, cy - 26, cy + 26, 3);
  cairo_move_to(cr, cx - 12, cy - 24);
  cairo_curve_to(cr, cx + 2, cy - 30, cx + 10, cy - 16, cx + 24, cy - 20);
  cairo_line_to(cr, cx + 24, cy + 2);
  // The top edge's wave shifted down by 22 and drawn backwards, so the cloth keeps one height
  // along its length.
  cairo_curve_to(cr, cx + 10, cy + 6, cx + 2, cy - 8, cx - 12, cy - 2);
  cairo_close_path(cr);
  FillInked(cr, kGold, cy - 28, cy + 4, 3);
}

// A shield with a tick: nothing missed.
void Shield(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx, cy - 26);
  cairo_line_to(cr, cx + 22, cy - 18);
  cairo_curve_to(cr, cx + 22, cy + 6, cx + 12, cy + 20, cx, cy + 28);
  // Mirrors the right side; closing the path adds the upper left edge.
  cairo_curve_to(cr, cx - 12, cy + 20, cx - 22, cy + 6, cx - 22, cy - 18);
  cairo_close_path(cr);
  FillInked(cr, kWhite, cy - 26, cy + 28, 3);
  cairo_move_to(cr, cx - 11, cy);
  cairo_line_to(cr, cx - 2, cy + 10);
  cairo_line_to(cr, cx + 13, cy - 10);
  Source(cr, kGreen);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A note with a crack through it: a song lost.
void CrackedNote(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  cairo_translate(cr, cx - 6, cy + 14);
  cairo_scale(cr, 1.35, 1);
  cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
  cairo_restore(cr);
  FillInked(cr, kWhite, cy + 3, cy + 25, 3);
  RoundedRect(cr, cx + 5, cy - 26, 6, 40, 3);
  FillInked(cr, kWhite, cy - 26, cy + 14, 3);
  cairo_move_to(cr, cx - 20, cy - 8);
  cairo_line_to(cr, cx - 8, cy + 2);
  cairo_line_to(cr, cx - 2, cy - 4);
  cairo_line_to(cr, cx + 10, cy + 8);
  cairo_line_to(cr, cx + 22, cy);
  // Ink alone, with no lighter core, so the crack reads as a gap in the white note.
  InkStroke(cr, 5);
}

// An open padlock with a star: a mode unlocked.
void OpenLock(cairo_t* cr, double cx, double cy) {
  // An end angle below the start gets a full turn added, so this is the upper half circle. Its
  // feet are at cx - 28 and cx, while the body spans cx - 10 to cx + 24: the right foot meets the
  // body and the left hangs free, which makes the lock look open.
  cairo_arc(cr, cx - 14, cy - 10, 14, kPi, 0);
  InkStroke(cr, 10);
  cairo_arc(cr, cx - 14, cy - 10, 14, kPi, 0);
  Source(cr, kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundedRect(cr, cx - 10, cy - 6, 34, 30, 6);
  FillInked(cr, kGold, cy - 6, cy + 24, 3);
  StarPath(cr, cx + 7, cy + 9, 5, 9, 4, 0);
  Source(cr, kWhite);
  cairo_fill(cr);
}

// The painter captures the colour and the function pointer by value, so it stays valid after this
// returns.
Sprite MedalSprite(const std::string& name, Rgb face, void (*glyph)(cairo_t*, double, double)) {
  return {"achievements/" + name, kSize, kSize, [face, glyph](cairo_t* cr, double x, double y) {
            Medal(cr, x, y, face);
            glyph(cr, x + kSize / 2.0, y + 58);
          }};
}

}  // namespace

void AddAchievementArt(std::vector<Sprite>& sprites) {
  sprites.push_back(MedalSprite("unlock_mode_icon", kCyan, OpenLock));
  sprites.push_back(MedalSprite("song_win", kPurple, Notes));
  sprites.push_back(MedalSprite("free_play_wins", kGreen, Tally));
  sprites.push_back(MedalSprite("week_clear", kRed, Flag));
  sprites.push_back(MedalSprite("no_miss", kCyan, Shield));
  sprites.push_back(MedalSprite("lost_song", kInk, CrackedNote));
}

}  // namespace tapline
