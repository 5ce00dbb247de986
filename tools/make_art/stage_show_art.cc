#include "tools/make_art/stage_show_art.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "engine/io/files.h"
#include "tools/make_art/packed_sheet.h"
#include "tools/stage_show/stage_show.h"

namespace tapline {
namespace {

constexpr int kFrame = 256;
constexpr int kCheerFrames = 8, kRainFrames = 6;
constexpr const char* kSheetFolder = "Sprites/Stages/show";
// One sheet per animation ("speaker", "cheer", "rain"): the renderer copies a sheet whole when it draws a
// frame of it, and a song shows only the speakers (the cheer ends a week, the rain a lost song).
constexpr const char* kPropSheets[] = {"speaker", "cheer", "rain"};
constexpr const char* kThunderSheet = "thunder";
constexpr double kFootY = -6.3;  // where the stage's characters stand
constexpr const char* kCardCoverSprite = "Stages/show/card cover";

// --- Drawing --------------------------------------------------------------------------------------------

// A loudspeaker cabinet; `pump` from 0 (at rest) to 1 (the cones thrown out, sound rings around them).
void Speaker(cairo_t* cr, double x, double y, double pump) {
  RoundedRect(cr, x + 56, y + 20, 144, 224, 18);
  FillInked(cr, {0.2, 0.19, 0.3}, y + 20, y + 244, 8);
  for (const auto& [cy, r] : {std::pair{84.0, 36.0}, std::pair{176.0, 48.0}}) {
    const double grown = r * (1 + 0.18 * pump);
    cairo_arc(cr, x + 128, y + cy, grown, 0, 2 * std::numbers::pi);
    FillInked(cr, Lighter(kCyan, 0.2 * pump), y + cy - grown, y + cy + grown, 6);
    cairo_arc(cr, x + 128, y + cy, grown * 0.35, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_fill(cr);
    if (pump <= 0) continue;
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgba(cr, kWhite.r, kWhite.g, kWhite.b, 0.8 * pump);
    for (const double side : {-1.0, 1.0}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + 128, y + cy, grown + 22,
                side < 0 ? 0.75 * std::numbers::pi : -0.25 * std::numbers::pi,
                side < 0 ? 1.25 * std::numbers::pi : 0.25 * std::numbers::pi);
      cairo_stroke(cr);
    }
  }
}

// The end of a won song: a gold star opens out of a burst of confetti in the lane colours (t from 0 to 1).
void Cheer(cairo_t* cr, double x, double y, double t) {
  const Rgb colours[] = {kPurple, kCyan, kGreen, kRed};
  const double spread = 24 + 96 * t;
  for (int i = 0; i < 12; ++i) {
    const double angle = i * std::numbers::pi / 6 + 0.4 * t;
    cairo_save(cr);
    cairo_translate(cr, x + 128 + spread * std::cos(angle), y + 128 + spread * std::sin(angle) + 20 * t * t);
    cairo_rotate(cr, angle + 3 * t);
    cairo_rectangle(cr, -9, -5, 18, 10);
    const Rgb c = colours[i % 4];
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 1 - 0.5 * t);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  const double grow = 0.3 + 0.7 * std::sin(t * std::numbers::pi / 2);
  StarPath(cr, x + 128, y + 132, 5, 92 * grow, 40 * grow, 0.6 * (1 - t));
  FillInked(cr, kGold, y + 132 - 92 * grow, y + 132 + 80 * grow, 8);
}

// The end of a lost song: a grey cloud rains on the stage, the drops falling as t goes from 0 to 1.
void Rain(cairo_t* cr, double x, double y, double t) {
  cairo_set_source_rgb(cr, 0.45, 0.55, 0.85);
  for (int i = 0; i < 7; ++i) {
    const double dropX = x + 58 + i * 24, dropY = y + 112 + std::fmod(t * 130 + i * 53, 130);
    cairo_move_to(cr, dropX, dropY);
    cairo_curve_to(cr, dropX - 8, dropY + 14, dropX + 8, dropY + 14, dropX, dropY);
    cairo_arc(cr, dropX, dropY + 14, 7, 0, std::numbers::pi);
    cairo_fill(cr);
  }
  for (const auto& [cx, cy, r] : {std::tuple{82.0, 92.0, 36.0}, std::tuple{128.0, 70.0, 48.0},
                                  std::tuple{176.0, 92.0, 38.0}, std::tuple{128.0, 100.0, 40.0}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + cx, y + cy, r, 0, 2 * std::numbers::pi);
  }
  // Inked as one silhouette: the rim drawn first and the puffs filled over its inner half.
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 16);
  cairo_stroke_preserve(cr);
  const Rgb grey{0.6, 0.62, 0.7};
  SetShade(cr, 0, y + 22, 0, y + 140, {{0, Lighter(grey, 0.5)}, {1, Darker(grey, 0.7)}});
  cairo_fill(cr);
}

// The props over the middle of the stage stand where the notes fall: they are shaded dark, with a faint top
// light only, so the light notes read over them.
constexpr double kPropLight = 0.12;

// The cheer board above the stage: a dark screen in a frame lined with marquee bulbs, showing one of its
// pictures with a glint on it.
constexpr int kBoardWidth = 192, kBoardHeight = 128;
enum class BoardPicture { kHeart, kStar, kNote };

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  cairo_move_to(cr, cx, cy + size * 0.9);
  cairo_curve_to(cr, cx - size * 1.4, cy - size * 0.1, cx - size * 0.6, cy - size * 1.1, cx, cy - size * 0.4);
  cairo_curve_to(cr, cx + size * 0.6, cy - size * 1.1, cx + size * 1.4, cy - size * 0.1, cx, cy + size * 0.9);
  cairo_close_path(cr);
}

// A glint on a picture's upper left, curving from (x0, y0) up to (x1, y1).
void Glint(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0, y1, x1, y1, x1, y1);
  Stroke(cr, kWhite, 3);
}

// A small dim bulb, its lit spot off centre.
void Bulb(cairo_t* cr, double cx, double cy, Rgb colour) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 4.5, 0, 2 * std::numbers::pi);
  FillInked(cr, colour, cy - 4.5, cy + 4.5, 2, 0.2);
  cairo_arc(cr, cx - 1.5, cy - 1.5, 1.5, 0, 2 * std::numbers::pi);
  Source(cr, Lighter(colour, 0.4));
  cairo_fill(cr);
}

void BoardFrame(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 6, y + 6, kBoardWidth - 12, kBoardHeight - 12, 16);
  FillInked(cr, {0.26, 0.15, 0.3}, y + 6, y + kBoardHeight - 6, 8, kPropLight);
  RoundedRect(cr, x + 24, y + 22, kBoardWidth - 48, kBoardHeight - 44, 8);
  FillInked(cr, {0.1, 0.09, 0.19}, y + 22, y + kBoardHeight - 22, 4, 0);
  // The screen's scan lines.
  cairo_set_line_width(cr, 2);
  Source(cr, kWhite, 0.04);
  for (double line = y + 30; line < y + kBoardHeight - 26; line += 8) {
    cairo_move_to(cr, x + 28, line);
    cairo_line_to(cr, x + kBoardWidth - 28, line);
  }
  cairo_stroke(cr);
  // The bulbs around it, alternating gold and the lane colours' dim red.
  const Rgb bulbs[] = {Darker(kGold, 0.5), Darker(kRed, 0.5)};
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    const double bx = x + 26 + i * (kBoardWidth - 52) / 7.0;
    Bulb(cr, bx, y + 14, bulbs[n++ % 2]);
    Bulb(cr, bx, y + kBoardHeight - 14, bulbs[n % 2]);
  }
  for (const double by : {y + 44.0, y + kBoardHeight / 2.0, y + kBoardHeight - 44.0}) {
    Bulb(cr, x + 15, by, bulbs[n++ % 2]);
    Bulb(cr, x + kBoardWidth - 15, by, bulbs[n % 2]);
  }
}

void Board(cairo_t* cr, double x, double y, BoardPicture picture) {
  BoardFrame(cr, x, y);
  const double cx = x + kBoardWidth / 2.0, cy = y + kBoardHeight / 2.0;
  switch (picture) {
    case BoardPicture::kHeart:
      HeartPath(cr, cx, cy + 2, 30);
      FillInked(cr, Darker(kRed, 0.6), cy - 30, cy + 30, 5, kPropLight);
      Glint(cr, cx - 20, cy - 2, cx - 11, cy - 12);
      break;
    case BoardPicture::kStar:
      cairo_new_sub_path(cr);
      StarPath(cr, cx, cy + 4, 5, 34, 15, 0);
      FillInked(cr, Darker(kGold, 0.5), cy - 30, cy + 32, 5, kPropLight);
      Glint(cr, cx - 4, cy - 8, cx, cy - 20);
      break;
    case BoardPicture::kNote:
      cairo_arc(cr, cx - 10, cy + 16, 13, 0, 2 * std::numbers::pi);
      cairo_rectangle(cr, cx - 2, cy - 30, 10, 46);
      cairo_move_to(cr, cx + 8, cy - 30);
      cairo_curve_to(cr, cx + 30, cy - 22, cx + 33, cy - 8, cx + 22, cy + 2);
      cairo_line_to(cr, cx + 8, cy - 14);
      cairo_close_path(cr);
      FillInked(cr, Darker(kCyan, 0.5), cy - 30, cy + 30, 5, kPropLight);
      Glint(cr, cx - 17, cy + 14, cx - 11, cy + 8);
      break;
  }
}

constexpr struct {
  const char* name;
  BoardPicture picture;
} kBoardPictures[] = {
    {"heart", BoardPicture::kHeart}, {"star", BoardPicture::kStar}, {"note", BoardPicture::kNote}};

std::string BoardSprite(const char* picture) {
  return std::string(kSheetFolder).substr(std::string("Sprites/").size()) + "/board " + picture;
}

// The scratch card's cover, under the picture the player rubs free: a lottery ticket with a row of lucky
// stars, a silver foil panel with a corner already scratched off and a prize panel of coins.
constexpr int kCard = 256;

void Coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  FillInked(cr, Darker(kGold, 0.55), cy - r, cy + r, 3, kPropLight);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * std::numbers::pi);
  Stroke(cr, Darker(kGold, 0.35), 2);
}

void CardFoil(cairo_t* cr, double left, double top, double width, double height) {
  RoundedRect(cr, left, top, width, height, 14);
  SetShade(cr, left, top, left + width, top + height,
           {{0, {0.4, 0.42, 0.5}}, {0.5, {0.3, 0.32, 0.4}}, {1, {0.36, 0.38, 0.46}}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The foil's fine sheen.
  cairo_new_path(cr);
  Source(cr, kWhite, 0.08);
  cairo_set_line_width(cr, 3);
  for (double i = -height; i < width; i += 12) {
    cairo_move_to(cr, left + i, top + height);
    cairo_line_to(cr, left + i + height, top);
  }
  cairo_stroke(cr);
  // The corner scratched off by a coin, its rough edge showing a gold coin's rim underneath.
  const double sx = left + width - 40, sy = top + height - 30;
  cairo_new_path(cr);
  Scatter rough(7);
  for (int i = 0; i < 24; ++i) {
    const double angle = i * 2 * std::numbers::pi / 24, r = 28 + 10 * rough.Next();
    cairo_line_to(cr, sx + r * std::cos(angle), sy + 0.8 * r * std::sin(angle));
  }
  cairo_close_path(cr);
  Source(cr, {0.12, 0.1, 0.2});
  cairo_fill(cr);
  Coin(cr, sx + 4, sy + 4, 18);
  cairo_restore(cr);
  RoundedRect(cr, left, top, width, height, 14);
  Stroke(cr, kInk, 5);
  // A sparkle on the foil: something shines under it.
  cairo_new_sub_path(cr);
  StarPath(cr, left + 34, top + 30, 4, 18, 5, 0);
  Source(cr, {0.62, 0.64, 0.72});
  cairo_fill(cr);
}

void CardCover(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 8, y + 8, kCard - 16, kCard - 16, 48);
  FillInked(cr, {0.16, 0.12, 0.26}, y + 8, y + kCard - 8, 8, kPropLight);
  RoundedRect(cr, x + 22, y + 22, kCard - 44, kCard - 44, 36);
  cairo_set_dash(cr, std::array{10.0, 6.0}.data(), 2, 0);
  Stroke(cr, Darker(kGold, 0.45), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The row of lucky stars in three of the lane colours.
  const Rgb stars[] = {kPurple, kCyan, kGreen};
  for (int i = 0; i < 3; ++i) {
    const double cx = x + 88 + i * 40, cy = y + 54;
    cairo_new_sub_path(cr);
    StarPath(cr, cx, cy, 5, 15, 7, 0);
    FillInked(cr, Darker(stars[i], 0.5), cy - 15, cy + 12, 3, kPropLight);
  }
  CardFoil(cr, x + 38, y + 80, kCard - 76, 100);
  // The prize panel: a gold band of three coins.
  RoundedRect(cr, x + 56, y + 190, kCard - 112, 36, 12);
  FillInked(cr, Darker(kGold, 0.3), y + 190, y + 226, 4, kPropLight);
  for (int i = 0; i < 3; ++i) Coin(cr, x + 92 + i * 36, y + 208, 11);
}

// A lightning bolt striking out of the rain cloud, brightest at its first frame and fading (t from 0 to 1).
void Thunder(cairo_t* cr, double x, double y, double t) {
  const double fade = 1 - t;
  const double bolt[][2] = {{140, 8}, {96, 110}, {132, 110}, {100, 232}, {176, 90}, {138, 90}, {168, 8}};
  cairo_move_to(cr, x + bolt[0][0], y + bolt[0][1]);
  for (const auto& [px, py] : bolt) cairo_line_to(cr, x + px, y + py);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, kGold.r, kGold.g, kGold.b, fade);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, fade);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Its glow rings out as it fades.
  cairo_arc(cr, x + 128, y + 120, 40 + 80 * t, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 1, 1, 0.8, 0.5 * fade);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

struct Frame {
  std::string name;  // "<animation><index, four digits>"
  std::function<void(cairo_t*, double, double)> draw;
};

std::string Numbered(const std::string& prefix, int index) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", index);
  return prefix + digits;
}

constexpr int kThunderFrames = 5;

// The frames of the lose animation's bolt, a sheet of its own that the sprite converter plays once.
const std::vector<Frame>& ThunderFrames() {
  static const std::vector<Frame> kFrames = [] {
    std::vector<Frame> frames;
    for (int i = 0; i < kThunderFrames; ++i)
      frames.push_back({Numbered("thunder", i), [i](cairo_t* cr, double x, double y) {
                          Thunder(cr, x, y, static_cast<double>(i) / kThunderFrames);
                        }});
    return frames;
  }();
  return kFrames;
}

const std::vector<Frame>& Frames() {
  static const std::vector<Frame> kFrames = [] {
    std::vector<Frame> frames = {
        {"speaker rest0000", [](cairo_t* cr, double x, double y) { Speaker(cr, x, y, 0); }},
        {"speaker pump0000", [](cairo_t* cr, double x, double y) { Speaker(cr, x, y, 1); }},
        {"speaker pump0001", [](cairo_t* cr, double x, double y) { Speaker(cr, x, y, 0.5); }},
    };
    for (int i = 0; i < kCheerFrames; ++i)
      frames.push_back({Numbered("cheer", i), [i](cairo_t* cr, double x, double y) {
                          Cheer(cr, x, y, static_cast<double>(i) / (kCheerFrames - 1));
                        }});
    for (int i = 0; i < kRainFrames; ++i)
      frames.push_back({Numbered("rain", i), [i](cairo_t* cr, double x, double y) {
                          Rain(cr, x, y, static_cast<double>(i) / kRainFrames);
                        }});
    return frames;
  }();
  return kFrames;
}

// --- Animators ------------------------------------------------------------------------------------------

// The prop sheet of a frame or its prefix: its first word ("speaker pump0001": "speaker").
std::string SheetOf(std::string_view name) {
  const auto end = std::find_if(name.begin(), name.end(), [](char c) { return c < 'a' || c > 'z'; });
  return std::string(name.begin(), end);
}

nlohmann::ordered_json Clip(const char* name, const char* prefix, bool loop, double rate, double seconds) {
  nlohmann::ordered_json clip = {{"name", name},
                                 {"loop", loop},
                                 {"frameRate", rate},
                                 {"sheet", {{"asset", std::string(kSheetFolder) + "/" + SheetOf(prefix)}}},
                                 {"prefix", prefix}};
  if (seconds > 0) clip["length"] = seconds;
  return clip;
}

// The speaker rests and pumps once on each "Beat".
nlohmann::ordered_json SpeakerController() {
  return {{"$type", "AnimatorController"},
          {"defaultState", "Rest"},
          {"parameters", {{{"name", "Beat"}, {"type", "Trigger"}}}},
          {"states",
           {{{"name", "Rest"}, {"clip", Clip("Rest", "speaker rest", true, 4, 0)}},
            {{"name", "Pump"},
             {"clip", Clip("Pump", "speaker pump", false, 10, 0)},
             {"transitions", {{{"to", "Rest"}, {"hasExitTime", true}, {"exitTime", 1}}}}}}},
          {"anyStateTransitions", {{{"to", "Pump"}, {"trigger", "Beat"}}}}};
}

// A sequence animation plays its one clip once and holds its last frame until the clip's length is over.
nlohmann::ordered_json SequenceController(const char* name, const char* prefix, double seconds) {
  return {{"$type", "AnimatorController"},
          {"defaultState", name},
          {"states", {{{"name", name}, {"clip", Clip(name, prefix, false, 6, seconds)}}}}};
}

// --- Stage objects --------------------------------------------------------------------------------------

nlohmann::ordered_json Id(const std::string& id) {
  return {{"id", id}};
}

// An animated sprite on the stage: an animator over its renderer.
nlohmann::ordered_json AnimatedSprite(const std::string& id, const std::string& name, double x, double y,
                                      double scale, const std::string& controller, int order) {
  return {{"name", name},
          {"id", id},
          {"position", {x, y, 0}},
          {"scale", {scale, scale, 1}},
          {"components",
           {{{"type", "Animator"},
             {"id", id + "Animator"},
             {"fields",
              {{"controller", {{"asset", std::string(kSheetFolder) + "/" + controller}}},
               {"targetRenderer", Id(id + "Sprite")}}}},
            {{"type", "SpriteRenderer"}, {"id", id + "Sprite"}, {"fields", {{"sortingOrder", order}}}}}}};
}

// A speaker on the floor behind a singer, in the stage's beat list.
nlohmann::ordered_json SpeakerObject(const std::string& id, double x) {
  constexpr double kScale = 0.8;
  nlohmann::ordered_json speaker =
      AnimatedSprite(id, id, x, kFootY + kFrame / 200.0 * kScale, kScale, "SpeakerAnimator", -5);
  speaker["components"].push_back(
      {{"type", "AnimationTick"},
       {"fields", {{"animators", {Id(id + "Animator")}}, {"triggerName", "Beat"}}}});
  return speaker;
}

// A stage sequence animation: hidden until its sequence shows it, just above the characters' heads, where
// the widest screen still shows it.
nlohmann::ordered_json SequenceObject(const std::string& id, const std::string& controller) {
  nlohmann::ordered_json animation = AnimatedSprite(id, id, 0, -3.4, 0.7, controller, 20);
  animation["active"] = false;
  animation["components"].push_back({{"type", "InGameAnimationControl"}});
  return animation;
}

// The bolt out of the lose animation's cloud: the sprite converter plays its sheet once as the cloud shows.
// Its frames' pivot is their bottom centre, so it hangs from the cloud down to the stage.
nlohmann::ordered_json ThunderObject() {
  const std::string sheet = std::string(kSheetFolder) + "/" + kThunderSheet;
  return {{"name", "Thunder"},
          {"position", {0.3, -2.7, 0}},
          {"components",
           {{{"type", "SpriteRenderer"}, {"id", "ThunderSprite"}, {"fields", {{"sortingOrder", 19}}}},
            {{"type", "VantorSpriteConverter"},
             {"fields",
              {{"spriteRenderer", Id("ThunderSprite")},
               {"texture", {{"asset", sheet}}},
               {"textAsset", {{"asset", sheet}}},
               {"animTime", 0.15}}}}}}};
}

// A rect stretched between its anchors, with no margin.
nlohmann::ordered_json Rect(std::array<double, 2> min, std::array<double, 2> max) {
  return {{"type", "RectTransform"},
          {"fields", {{"anchorMin", min}, {"anchorMax", max}, {"sizeDelta", {0, 0}}}}};
}

// A story dialogue box, in the upper middle of the screen: the speaker's face at the left, the typed line
// beside it. It goes on by itself a second after each line, or at a tap anywhere (a tap completes a line
// still typing). `id` names the box and prefixes the ids inside it, so a stage holds one per sequence.
nlohmann::ordered_json DialogueObject(const std::string& id, const std::string& name) {
  constexpr struct {
    const char* portrait;
    const char* name;
  } kSpeakers[] = {{"dv", "Mira"}, {"orin", "Orin"}, {"lumi", "Lumi"}};
  nlohmann::ordered_json box = {
      {"name", "Box"},
      {"components",
       {Rect({0.04, 0.5}, {0.96, 0.7}),
        {{"type", "UiImage"}, {"fields", {{"color", {0.1, 0.09, 0.2, 0.92}}, {"raycastTarget", false}}}}}},
      {"children", nlohmann::ordered_json::array()}};
  nlohmann::ordered_json portraits = nlohmann::ordered_json::array();
  for (const auto& speaker : kSpeakers) {
    box["children"].push_back({{"name", speaker.portrait},
                               {"id", id + " portrait " + speaker.portrait},
                               {"active", false},
                               {"components",
                                {Rect({0.02, 0.1}, {0.26, 0.9}),
                                 {{"type", "UiImage"},
                                  {"fields",
                                   {{"sprite", {{"asset", std::string("Sprites/Icons/") + speaker.name}}},
                                    {"preserveAspect", true},
                                    {"raycastTarget", false}}}}}}});
    portraits.push_back(Id(id + " portrait " + speaker.portrait));
  }
  box["children"].push_back({{"name", "Text"},
                             {"components",
                              {Rect({0.29, 0.08}, {0.97, 0.92}),
                               {{"type", "UiText"},
                                {"id", id + "Text"},
                                {"fields",
                                 {{"fontSize", 30},
                                  {"bestFit", true},
                                  {"minSize", 16},
                                  {"maxSize", 30},
                                  {"color", {0.97, 0.97, 1.0, 1.0}},
                                  {"alignment", "MiddleLeft"},
                                  {"richText", true},
                                  {"wrap", true},
                                  {"raycastTarget", false}}}}}}});
  // Clear, over the whole screen: a tap anywhere goes on.
  const nlohmann::ordered_json tapArea = {
      {"name", "Tap area"},
      {"components", {Rect({0, 0}, {1, 1}), {{"type", "UiImage"}, {"fields", {{"color", {0, 0, 0, 0}}}}}}}};
  return {{"name", name},
          {"id", id},
          {"active", false},
          {"components",
           {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 300}}}},
            {{"type", "CanvasScaler"},
             {"fields", {{"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {720, 1280}}}}},
            {{"type", "GraphicRaycaster"}},
            {{"type", "Button"},
             {"fields", {{"onClick", {{{"target", Id(id + "Box")}, {"operation", "OnSkip"}}}}}}},
            {{"type", "Dialog"},
             {"id", id + "Box"},
             {"fields",
              {{"isUseCustomCharacter", true},
               {"listCustomPlayer", portraits},
               {"dialogText", Id(id + "Text")},
               {"autoRun", true}}}},
            {{"type", "InGameAnimationControl"}}}},
          {"children", {tapArea, box}}};
}

// The stage's white flash: its full-screen pass comes on, flashes and fades back to clear over 0.3 s. It
// stays faint, so the light notes keep their 3:1 contrast over the flashed stage.
constexpr const char* kFlashId = "ShowFlash";

nlohmann::ordered_json FlashCalls() {
  const auto call = [](const char* operation, const char* text) {
    nlohmann::ordered_json entry = {{"target", Id(kFlashId)}, {"operation", operation}};
    if (text) entry["argument"] = {{"string", text}};
    return entry;
  };
  return {call("AddEffect", nullptr), call("SetShaderPropertyAutoResetValueToDefaultData", "_Flash:0:0.17:1"),
          call("SetShaderProperty", "_Flash:0.1:0.05")};
}

// The cheer board over the middle of the stage: each punch shows a random one of its pictures.
constexpr const char* kBoardId = "CheerBoard";

nlohmann::ordered_json BoardObject() {
  nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
  for (const auto& picture : kBoardPictures)
    pictures.push_back({{"asset", "Sprites/" + BoardSprite(picture.name)}});
  return {{"name", "Cheer board"},
          {"position", {0, -2.0, 0}},
          {"scale", {0.6, 0.6, 1}},
          {"components",
           {{{"type", "SpriteRenderer"},
             {"id", "CheerBoardSprite"},
             {"fields", {{"sprite", pictures[0]}, {"sortingOrder", -5}}}},
            {{"type", "RandomEnableSprite"},
             {"id", kBoardId},
             {"fields", {{"sprites", pictures}, {"spriteRenderer", Id("CheerBoardSprite")}}}}}}};
}

// The scratch card on the first story week's stage: its silver cover and, over it, the star card the
// player rubs free (a FillTexture under a finger's brush). A touch beginning on it never presses the lane
// behind it.
nlohmann::ordered_json ScratchCardObject() {
  constexpr double kSide = kCard / 100.0;  // the pictures' size in units, at 100 pixels a unit
  const auto sprite = [](const std::string& path, int order) {
    return nlohmann::ordered_json{{"type", "SpriteRenderer"},
                                  {"fields", {{"sprite", {{"asset", path}}}, {"sortingOrder", order}}}};
  };
  const nlohmann::ordered_json picture = {
      {"name", "Picture"},
      {"components",
       {sprite("Sprites/Stages/effects/fill-picture", -3),
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {kSide, kSide}}}}},
        {{"type", "OnTapSprite"}},
        {{"type", "FillTexture"}, {"fields", {{"brushRadius", 40}, {"fillThreshold", 0.6}}}}}}};
  return {{"name", "Scratch card"},
          {"position", {-1.6, -2.3, 0}},
          {"scale", {0.45, 0.45, 1}},
          {"components", {sprite("Sprites/" + std::string(kCardCoverSprite), -4)}},
          {"children", {picture}}};
}

nlohmann::ordered_json Item(const show::Cue& cue, const char* text, const show::Translations* lyric) {
  const std::string tag = show::Tag(cue);
  nlohmann::ordered_json item = {{"name", tag},
                                 {"eventType", "DATA_MUSIC_TRIGGER"},
                                 {"noteID", -2},
                                 {"noteTag", tag},
                                 {"eventName", cue.eventName},
                                 {"eventData1", cue.word},
                                 {"mappingEventData1", cue.values[0]},
                                 {"mappingEventData2", text ? text : cue.values[1]},
                                 {"mappingEventData3", cue.values[2]},
                                 {"mustHitSection", true},
                                 {"triggerType", cue.action}};
  if (lyric) item["mappingEventData2List"] = *lyric;
  if (std::string_view(cue.word) == "flash") item["onTrigger"] = FlashCalls();
  if (std::string_view(cue.word) == "punch")
    item["onTrigger"] = {{{"target", Id(kBoardId)}, {"operation", "RandomEnableSpriteInstant"}}};
  return item;
}

// The stage's answers to every cue the charts call, its lyric lines among them.
nlohmann::ordered_json EventItems(std::string_view week) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const show::Cue& cue : show::Cues()) items.push_back(Item(cue, nullptr, nullptr));
  const std::vector<show::Translations>& lines = show::LyricLines(week);
  for (size_t i = 0; i < lines.size(); ++i)
    items.push_back(Item(show::LyricCue(static_cast<int>(i) + 1), lines[i][show::kEnglish], &lines[i]));
  return items;
}

}  // namespace

void AddStageShow(nlohmann::ordered_json& stage, std::string_view week) {
  nlohmann::ordered_json& children = stage["children"];
  children.push_back(SpeakerObject("SpeakerLeft", -2.75));
  children.push_back(SpeakerObject("SpeakerRight", 2.75));
  children.push_back(BoardObject());
  if (week == "week1") children.push_back(ScratchCardObject());
  children.push_back(DialogueObject("StoryDialogue", "Story dialogue"));
  // The song path gives the closing box its song's text, or leaves it out for a song without one.
  children.push_back(DialogueObject("StoryEnding", "Story ending"));
  children.push_back(SequenceObject("WeekClear", "CheerAnimator"));
  children.push_back(SequenceObject("StageLost", "RainAnimator"));
  children.back()["children"] = {ThunderObject()};
  children.push_back(
      {{"name", "Flash"},
       {"components",
        {{{"type", "SetFullScreenEffect"},
          {"id", kFlashId},
          {"fields", {{"cameraType", "MapCamera"}, {"material", {{"asset", "Effect/StagePulse"}}}}}}}}});
  nlohmann::ordered_json& fields = stage["components"][0]["fields"];
  fields["listStartAnimation"] = {Id("StoryDialogue")};
  fields["listEndAnimation"] = {Id("WeekClear"), Id("StoryEnding")};
  fields["listLoseAnimation"] = {Id("StageLost")};
  fields["listTick"] = {Id("SpeakerLeft"), Id("SpeakerRight")};
  stage["components"].push_back(
      {{"type", "DataEventHandler"}, {"fields", {{"listNoteEvents", EventItems(week)}}}});
}

void AddStageShowSprites(std::vector<Sprite>& sprites) {
  sprites.push_back({kCardCoverSprite, kCard, kCard, CardCover, 0.5});
  for (const auto& picture : kBoardPictures) {
    const BoardPicture shown = picture.picture;
    sprites.push_back({BoardSprite(picture.name), kBoardWidth, kBoardHeight,
                       [shown](cairo_t* cr, double x, double y) { Board(cr, x, y, shown); }, 0.5});
  }
}

std::vector<Sprite> StageShowFrames() {
  std::vector<Sprite> sprites;
  for (const auto* frames : {&Frames(), &ThunderFrames()})
    for (const Frame& frame : *frames)
      sprites.push_back({std::string("Stages/show/") + frame.name, kFrame, kFrame, frame.draw, 0.5});
  return sprites;
}

namespace {

// The frames as "<name>.png" and its "SubTexture" list "<name>.xml" in the folder, cut to what they paint
// unless the reader takes whole frames.
bool WriteSheet(const std::vector<Frame>& frames, const std::filesystem::path& folder,
                const std::string& name, bool trim) {
  std::vector<SheetFrame> sheet;
  for (const Frame& frame : frames) sheet.push_back({frame.name, kFrame, kFrame, frame.draw});
  return WritePackedSheet(sheet, folder, name, trim);
}

}  // namespace

bool WriteStageShow(const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / kSheetFolder;
  if (!engine::Files::CreateDirectories(folder, assets)) return false;
  const auto write = [&](const char* name, const nlohmann::ordered_json& controller) {
    return engine::Files::WriteAllText(folder / name, controller.dump(2) + "\n", folder);
  };
  for (const char* sheet : kPropSheets) {
    std::vector<Frame> frames;
    for (const Frame& frame : Frames())
      if (SheetOf(frame.name) == sheet) frames.push_back(frame);
    if (!WriteSheet(frames, folder, sheet, true)) return false;
  }
  return WriteSheet(ThunderFrames(), folder, kThunderSheet, false) &&
         write("SpeakerAnimator.json", SpeakerController()) &&
         write("CheerAnimator.json", SequenceController("Cheer", "cheer", 2.5)) &&
         write("RainAnimator.json", SequenceController("Rain", "rain", 2.5));
}

}  // namespace tapline
