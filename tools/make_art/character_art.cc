#include "tools/make_art/character_art.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "tools/make_art/packed_sheet.h"

namespace tapline {
namespace {

constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 200;
constexpr int kIconSize = 200;  // the health bar shows icons 100 units square

struct Palette {
  Rgb skin, hair, top, legs, accent;
};

enum class Hair { kLong, kCap, kBuns };

struct Look {
  const char* name;
  Palette palette;
  Hair hair;
  bool faceRight;
  bool gif = false;  // its animations are GIF files named by a description, not a sprite sheet
  // Its sound-font voice made by make_sounds (Characters/<voice>.ogg and <voice>Regions.json); none: it
  // sings on the lanes' instruments.
  const char* voice = nullptr;
};

enum class Face { kHappy, kSing, kHold, kMiss, kLosing };

// Where the limbs point and how the body sits, in frame pixels from the bottom centre, y up, x the way the
// character faces.
struct Pose {
  const char* name;
  double bodyDx, bodyDy;
  double tilt;                                          // head shift forwards
  double leftHandX, leftHandY, rightHandX, rightHandY;  // relative to the shoulders
  double spread;                                        // feet apart beyond the hips
  Face face;
};

// Sheet order. "left" reaches back (the viewer's left for a character facing right), "right" forwards.
const std::vector<Pose>& Poses() {
  static const std::vector<Pose> kPoses = {
      {"idle0000", 0, 0, 0, -8, -44, 8, -44, 0, Face::kHappy},
      {"idle0001", 0, -4, 0, -10, -42, 10, -42, 0, Face::kHappy},
      {"dance left0000", -6, -2, -4, -30, 20, 14, -40, 4, Face::kHappy},
      {"dance left0001", -4, -7, -3, -26, 30, 12, -38, 6, Face::kHappy},
      {"dance right0000", 6, -2, 4, -14, -40, 30, 20, 4, Face::kHappy},
      {"dance right0001", 4, -7, 3, -12, -38, 26, 30, 6, Face::kHappy},
      {"sing left0000", -4, -2, -3, -38, 10, -20, -36, 2, Face::kSing},
      {"sing left0001", -3, -3, -2, -36, 4, -18, -38, 2, Face::kSing},
      {"hold left0000", -5, -1, -4, -40, 14, -22, -34, 2, Face::kHold},
      {"sing down0000", 0, -14, 0, -20, -40, 22, -44, 8, Face::kSing},
      {"sing down0001", 0, -10, 0, -18, -40, 20, -42, 6, Face::kSing},
      {"hold down0000", 0, -16, 0, -22, -38, 24, -42, 10, Face::kHold},
      {"sing up0000", 0, 6, 1, -10, -44, 14, 50, 0, Face::kSing},
      {"sing up0001", 0, 4, 1, -10, -44, 12, 44, 0, Face::kSing},
      {"hold up0000", 0, 8, 2, -12, -42, 16, 54, 0, Face::kHold},
      {"sing right0000", 4, -2, 3, 20, -36, 38, 10, 2, Face::kSing},
      {"sing right0001", 3, -3, 2, 18, -38, 36, 4, 2, Face::kSing},
      {"hold right0000", 5, -1, 4, 22, -34, 40, 14, 2, Face::kHold},
      {"miss left0000", -3, -10, -4, -24, -22, 16, -30, 0, Face::kMiss},
      {"miss down0000", 0, -15, 0, -18, -26, 18, -26, 4, Face::kMiss},
      {"miss up0000", 0, -6, -2, -20, -20, -6, 20, 0, Face::kMiss},
      {"miss right0000", 3, -10, 4, -16, -30, 24, -22, 0, Face::kMiss},
  };
  return kPoses;
}

void SetColour(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

// A shaded, inked shape over the current path; y up, so the light top is the larger y.
void Blob(cairo_t* cr, Rgb colour, double top, double bottom) {
  SetShade(cr, 0, top, 0, bottom, {{0, Lighter(colour, 0.35)}, {0.45, colour}, {1, Darker(colour, 0.8)}});
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// An arm or a leg: a round-ended band in ink, then in its colour, shaded along its length.
void Limb(cairo_t* cr, double ax, double ay, double bx, double by, double r, Rgb colour) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (bool ink : {true, false}) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    if (ink) {
      SetColour(cr, kInk);
    } else {
      SetShade(cr, ax, ay, bx, by, {{0, Lighter(colour, 0.25)}, {1, Darker(colour, 0.8)}});
    }
    cairo_set_line_width(cr, ink ? 2 * r + 6 : 2 * r);
    cairo_stroke(cr);
  }
}

void Eye(cairo_t* cr, double x, double y, Face face) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kInk);
  switch (face) {
    case Face::kHappy:
    case Face::kSing:
      EllipsePath(cr, x, y, 3.5, 5);
      cairo_fill(cr);
      cairo_arc(cr, x + 1, y + 2, 1.3, 0, 2 * std::numbers::pi);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      break;
    case Face::kHold:  // shut tight on a held note
      cairo_move_to(cr, x - 5, y + 2);
      cairo_line_to(cr, x, y - 1);
      cairo_line_to(cr, x + 5, y + 2);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    case Face::kMiss:
    case Face::kLosing:
      cairo_move_to(cr, x - 4, y - 4);
      cairo_line_to(cr, x + 4, y + 4);
      cairo_move_to(cr, x - 4, y + 4);
      cairo_line_to(cr, x + 4, y - 4);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
  }
}

void Mouth(cairo_t* cr, double x, double y, Face face) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (face) {
    case Face::kHappy:
      cairo_arc_negative(cr, x, y + 4, 6, -0.25 * std::numbers::pi, -0.75 * std::numbers::pi);
      break;
    case Face::kSing:
    case Face::kHold:
      EllipsePath(cr, x, y, 6, face == Face::kHold ? 8 : 7);
      cairo_set_source_rgb(cr, 0.45, 0.08, 0.16);
      cairo_fill_preserve(cr);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      EllipsePath(cr, x, y - 4, 3.5, 2);  // the tongue
      cairo_set_source_rgb(cr, 0.95, 0.45, 0.5);
      cairo_fill(cr);
      return;
    case Face::kMiss:
      EllipsePath(cr, x, y, 3, 3.5);
      break;
    case Face::kLosing:
      cairo_arc(cr, x, y - 6, 6, 0.25 * std::numbers::pi, 0.75 * std::numbers::pi);
      break;
  }
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The head centred on (x, y), facing +x: hair behind, the face, hair or cap on top, eyes, cheek, mouth.
void Head(cairo_t* cr, const Look& look, double x, double y, Face face) {
  const Palette& p = look.palette;
  if (look.hair == Hair::kLong) {
    EllipsePath(cr, x - 6, y - 6, 34, 40);
    Blob(cr, p.hair, y + 34, y - 46);
  } else if (look.hair == Hair::kBuns) {
    EllipsePath(cr, x - 22, y + 24, 14, 14);
    EllipsePath(cr, x + 16, y + 29, 14, 14);
    Blob(cr, p.hair, y + 43, y + 10);
  }
  cairo_arc(cr, x, y, 30, 0, 2 * std::numbers::pi);
  Blob(cr, p.skin, y + 30, y - 30);
  EllipsePath(cr, x + 20, y - 8, 6, 3.5);
  cairo_set_source_rgba(cr, 1, 0.4, 0.5, 0.45);
  cairo_fill(cr);
  // The top of the head: a dome of hair or a cap above the brow.
  cairo_save(cr);
  cairo_rectangle(cr, x - 40, y + 10, 80, 40);
  cairo_clip(cr);
  cairo_arc(cr, x, y + (look.hair == Hair::kCap ? 4 : 6), look.hair == Hair::kCap ? 32 : 31, 0,
            2 * std::numbers::pi);
  Blob(cr, look.hair == Hair::kCap ? p.accent : p.hair, y + 38, y + 10);
  cairo_restore(cr);
  cairo_move_to(cr, x - 30, y + 10);
  cairo_line_to(cr, x + 30, y + 10);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (look.hair == Hair::kCap) Limb(cr, x + 4, y + 11, x + 34, y + 9, 4, Darker(p.accent, 0.8));
  for (double eyeX : {x + 2, x + 18}) Eye(cr, eyeX, y + 1, face);
  if (face == Face::kLosing) {  // a drop of sweat at the temple
    cairo_move_to(cr, x - 22, y + 14);
    cairo_curve_to(cr, x - 28, y + 4, x - 28, y - 2, x - 22, y - 2);
    cairo_curve_to(cr, x - 16, y - 2, x - 16, y + 4, x - 22, y + 14);
    Blob(cr, {0.55, 0.85, 1.0}, y + 14, y - 2);
  }
  Mouth(cr, x + 11, y - 14, face);
}

// One pose at the top-left corner (left, top) of its frame.
void Figure(cairo_t* cr, const Look& look, const Pose& pose, double left, double top) {
  const Palette& p = look.palette;
  cairo_save(cr);
  cairo_translate(cr, left + kFrameWidth / 2.0, top + kFrameHeight);
  cairo_scale(cr, look.faceRight ? 1 : -1, -1);
  const double bx = pose.bodyDx, by = pose.bodyDy;
  const double shoulderY = 108 + by, hipY = 62 + by;
  for (int side : {-1, 1}) {
    const double footX = side * (14 + pose.spread) + bx * 0.2;
    Limb(cr, bx + side * 14, hipY, footX, 16, 9, p.legs);
    EllipsePath(cr, footX + 3, 9, 15, 7);
    Blob(cr, Lighter(kInk, 0.3), 16, 2);
  }
  // The body: a capsule from hips to shoulders, a belt and a collar in the accent colour.
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx, shoulderY, 27, 0, std::numbers::pi);
  cairo_arc(cr, bx, hipY, 27, std::numbers::pi, 2 * std::numbers::pi);
  cairo_close_path(cr);
  Blob(cr, p.top, shoulderY + 27, hipY - 27);
  cairo_rectangle(cr, bx - 27, hipY, 54, 8);
  FillInked(cr, p.accent, hipY + 8, hipY, 2);
  cairo_move_to(cr, bx - 12, shoulderY + 22);
  cairo_line_to(cr, bx + 4, shoulderY + 4);
  cairo_line_to(cr, bx + 16, shoulderY + 22);
  cairo_set_line_width(cr, 4);
  SetColour(cr, p.accent);
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    const double sx = bx + side * 26, sy = shoulderY - 4;
    const double hx = sx + (side < 0 ? pose.leftHandX : pose.rightHandX);
    const double hy = sy + (side < 0 ? pose.leftHandY : pose.rightHandY);
    Limb(cr, sx, sy, hx, hy, 8, p.top);
    cairo_arc(cr, hx, hy, 9, 0, 2 * std::numbers::pi);
    Blob(cr, p.skin, hy + 9, hy - 9);
  }
  Head(cr, look, bx + 4 + pose.tilt, 140 + by, pose.face);
  cairo_restore(cr);
}

// The built-in characters. The player faces left towards the opponent standing on the left; the opponent
// faces right; the companion faces the viewer's right from between them.
const std::vector<Look>& Looks() {
  static const std::vector<Look> kLooks = {
      {"Mira",
       {{0.98, 0.84, 0.72}, {0.22, 0.78, 0.82}, {0.95, 0.36, 0.56}, {0.26, 0.24, 0.42}, {0.99, 0.86, 0.25}},
       Hair::kLong,
       false,
       false,
       "MiraVoice"},
      {"Orin",
       {{0.80, 0.62, 0.48}, {0.36, 0.20, 0.58}, {0.99, 0.55, 0.18}, {0.16, 0.22, 0.30}, {0.40, 0.90, 0.60}},
       Hair::kCap,
       true},
      {"Lumi",
       {{0.99, 0.88, 0.80}, {0.98, 0.70, 0.30}, {0.45, 0.55, 0.98}, {0.30, 0.26, 0.40}, {0.98, 0.50, 0.75}},
       Hair::kBuns,
       true},
      {"Kesh",
       {{0.62, 0.45, 0.36}, {0.85, 0.88, 0.95}, {0.10, 0.62, 0.60}, {0.18, 0.16, 0.26}, {0.98, 0.82, 0.20}},
       Hair::kLong,
       true},
      {"Vex",
       {{0.80, 0.70, 0.95}, {0.15, 0.15, 0.22}, {0.20, 0.75, 0.55}, {0.22, 0.20, 0.34}, {0.80, 0.30, 0.90}},
       Hair::kCap,
       true,
       true},
  };
  return kLooks;
}

const Look* FindLook(const std::string& name) {
  for (const Look& look : Looks())
    if (name == look.name) return &look;
  return nullptr;
}

nlohmann::ordered_json Clip(const std::string& sheet, const std::string& name, const std::string& prefix,
                            bool loop, float rate, float seconds) {
  nlohmann::ordered_json clip = {{"name", name},
                                 {"loop", loop},
                                 {"frameRate", rate},
                                 {"sheet", {{"asset", "Characters/" + sheet}}},
                                 {"prefix", prefix}};
  if (seconds > 0) clip["length"] = seconds;
  return clip;
}

// Lane poses as seen by the viewer; a character facing left has its left and right exchanged.
std::array<std::string, 4> LanePoses(const Look& look) {
  return look.faceRight ? std::array<std::string, 4>{"left", "down", "up", "right"}
                        : std::array<std::string, 4>{"right", "down", "up", "left"};
}

nlohmann::ordered_json IdleClip(const Look& look) {
  return Clip(look.name, "Idle", "idle", true, 4, 0);
}

// Idle loops and, on its beat trigger, starts the dance; the dance alternates on the beat. Every sing,
// long-note and miss pose comes from any state and returns to Idle once shown, and the beat restarts the
// idle only from the idle or a dance: a beat in the frame of a note must not cut the note's pose.
nlohmann::ordered_json Controller(const Look& look) {
  const std::string sheet = look.name;
  const std::array<std::string, 4> lanes = LanePoses(look);
  const nlohmann::ordered_json beat = {{{"to", "danceLeft"}, {"trigger", "danceLeft"}},
                                       {{"to", "danceRight"}, {"trigger", "danceRight"}},
                                       {{"to", "danceRight"}, {"trigger", "Idle"}}};
  nlohmann::ordered_json states = nlohmann::ordered_json::array();
  nlohmann::ordered_json any = nlohmann::ordered_json::array();
  // The beat fits the idle and the dance to the tempo through "IdleSpeed".
  states.push_back({{"name", "Idle"},
                    {"clip", Clip(sheet, "Idle", "idle", true, 4, 0)},
                    {"transitions", beat},
                    {"speedParameter", "IdleSpeed"}});
  for (const char* side : {"Left", "Right"}) {
    std::string prefix = std::string("dance ") + side;
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](char c) { return std::tolower(c); });
    states.push_back({{"name", std::string("dance") + side},
                      {"clip", Clip(sheet, std::string("dance") + side, prefix, false, 6, 0)},
                      {"transitions", beat},
                      {"speedParameter", "IdleSpeed"}});
  }
  const auto pose = [&](const std::string& state, const std::string& prefix, float seconds) {
    states.push_back({{"name", state},
                      {"clip", Clip(sheet, state, prefix, false, 10, seconds)},
                      {"transitions", {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}}}}});
  };
  for (int lane = 0; lane < 4; ++lane) {
    const std::string i = std::to_string(lane);
    pose("Sing" + i, "sing " + lanes[lane], 0.4f);
    pose("SingLong" + i, "hold " + lanes[lane], 0.4f);
    pose("Miss" + i, "miss " + lanes[lane], 0.5f);
    any.push_back({{"to", "Sing" + i}, {"trigger", "Sing" + i}});
    any.push_back({{"to", "SingLong" + i}, {"trigger", "SingLongStart" + i}});
    any.push_back({{"to", "Idle"}, {"trigger", "SingLongEnd" + i}, {"canTransitionToSelf", false}});
    any.push_back({{"to", "Miss" + i}, {"trigger", "MissNote" + i}});
  }
  return {{"$type", "AnimatorController"},
          {"defaultState", "Idle"},
          {"parameters", {{{"name", "IdleSpeed"}, {"type", "Float"}, {"defaultFloat", 1}}}},
          {"states", states},
          {"anyStateTransitions", any}};
}

bool WriteSheet(const Look& look, const std::filesystem::path& folder) {
  std::vector<SheetFrame> frames;
  for (const Pose& pose : Poses())
    frames.push_back(
        {pose.name, kFrameWidth, kFrameHeight,
         [&look, &pose](cairo_t* cr, double left, double top) { Figure(cr, look, pose, left, top); }});
  const std::string name = look.name;
  // Trimmed frames: a sprite keeps its whole frame's box, which the stage camera and the focus on a
  // singer follow, so only the renderer's copy of the sheet shrinks.
  return WritePackedSheet(frames, folder, name) &&
         engine::Files::WriteAllText(folder / (name + "Animator.json"), Controller(look).dump(2) + "\n",
                                     folder);
}

int WriteBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// The poses as one looping GIF: one palette of 128 colours for all frames (quantised together, so a run
// always picks the same), index 255 for the clear ground, each frame shown `centiseconds`.
std::vector<uint8_t> EncodeGif(const Look& look, const std::vector<const Pose*>& poses, int centiseconds) {
  constexpr int kClear = 255;
  const int pixels = kFrameWidth * kFrameHeight, count = static_cast<int>(poses.size());
  std::vector<GifByteType> red(pixels * count), green(pixels * count), blue(pixels * count);
  std::vector<bool> clear(pixels * count);
  for (int f = 0; f < count; ++f) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(surface);
    Figure(cr, look, *poses[f], 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x) {
        const auto* p = reinterpret_cast<const uint32_t*>(data + y * stride) + x;  // premultiplied ARGB
        const uint32_t a = *p >> 24, i = f * pixels + y * kFrameWidth + x;
        clear[i] = a < 128;
        // Edges are shown whole against the stage: un-premultiplied, or ink where nothing is drawn.
        const auto channel = [&](int shift, double ink) {
          return static_cast<GifByteType>(a ? std::min<uint32_t>(255, ((*p >> shift) & 0xFF) * 255 / a)
                                            : std::lround(ink * 255));
        };
        red[i] = channel(16, kInk.r), green[i] = channel(8, kInk.g), blue[i] = channel(0, kInk.b);
      }
    cairo_surface_destroy(surface);
  }
  int colours = 128;
  std::vector<GifColorType> palette(256, GifColorType{0, 0, 0});
  std::vector<GifByteType> indices(pixels * count);
  if (GifQuantizeBuffer(kFrameWidth, kFrameHeight * count, &colours, red.data(), green.data(), blue.data(),
                        indices.data(), palette.data()) != GIF_OK)
    return {};
  for (size_t i = 0; i < indices.size(); ++i)
    if (clear[i]) indices[i] = kClear;

  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &WriteBytes, &error);
  if (!gif) return {};
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  bool ok = EGifPutScreenDesc(gif, kFrameWidth, kFrameHeight, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  const uint8_t loop[] = {1, 0, 0};  // repeat forever
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
       EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  for (int f = 0; ok && f < count; ++f) {
    GraphicsControlBlock control{DISPOSE_BACKGROUND, false, centiseconds, kClear};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, kFrameWidth, kFrameHeight, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < kFrameHeight; ++y)
      ok = EGifPutLine(gif, &indices[f * pixels + y * kFrameWidth], kFrameWidth) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  return ok ? out : std::vector<uint8_t>{};
}

const Pose* FindPose(const std::string& name) {
  for (const Pose& pose : Poses())
    if (name == pose.name) return &pose;
  return nullptr;
}

// The GIF character: per animation the frames of the matching sprite-sheet poses as a GIF beside the
// description "<name>.json", which names each by its file under the character's folder. The GIF
// character adds the long-note poses itself (copies of the sing poses).
bool WriteGifCharacter(const Look& look, const std::filesystem::path& folder) {
  const std::string name = look.name;
  struct Animation {
    std::string name;
    std::vector<std::string> poses;
    int centiseconds;
  };
  std::vector<Animation> animations = {{"Idle", {"idle0000", "idle0001"}, 25},
                                       {"danceLeft", {"dance left0000", "dance left0001"}, 17},
                                       {"danceRight", {"dance right0000", "dance right0001"}, 17}};
  const std::array<std::string, 4> lanes = LanePoses(look);
  for (int lane = 0; lane < 4; ++lane) {
    const std::string i = std::to_string(lane);
    animations.push_back({"Sing" + i, {"sing " + lanes[lane] + "0000", "sing " + lanes[lane] + "0001"}, 10});
    animations.push_back({"MissNote" + i, {"miss " + lanes[lane] + "0000"}, 50});
  }
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const Animation& animation : animations) {
    std::vector<const Pose*> poses;
    for (const std::string& pose : animation.poses) poses.push_back(FindPose(pose));
    const std::vector<uint8_t> bytes = EncodeGif(look, poses, animation.centiseconds);
    const std::string file = name + "_" + animation.name + ".gif";
    if (bytes.empty() || !engine::Files::WriteAllBytes(folder / file, bytes, folder)) return false;
    entries.push_back({{"name", animation.name},
                       {"url", "Characters/" + name + "/" + file},
                       {"speed", 1},
                       {"scale", 1},
                       {"xOffset", 0},
                       {"yOffset", 1},
                       {"sprites", nlohmann::ordered_json::array()}});
  }
  const nlohmann::ordered_json description = {
      {"id", name},
      {"animations", entries},
      {"footPosition", {0, 0}},
      {"health_icon_url", "Sprites/Icons/" + name + ".png"},
      {"health_icon_die_url", "Sprites/Icons/" + name + "-losing.png"},
      {"is_dorvin", false},
      {"healthbar_colors",
       {std::lround(look.palette.top.r * 255), std::lround(look.palette.top.g * 255),
        std::lround(look.palette.top.b * 255)}},
      {"miss_colors", {85, 40, 193}},
      {"camera_position", nlohmann::ordered_json::array()},
      {"sing_duration", 0},
      {"scale", 1},
      {"speed", 1},
      {"danceEveryNumBeats", 2}};
  return static_cast<bool>(
      engine::Files::WriteAllText(folder / (name + ".json"), description.dump(2) + "\n", folder));
}

void Icon(cairo_t* cr, const Look& look, double left, double top, bool losing) {
  constexpr double kScale = 2.2;
  cairo_save(cr);
  cairo_translate(cr, left + kIconSize / 2.0, top + kIconSize / 2.0 - 4);
  cairo_scale(cr, (look.faceRight ? 1 : -1) * kScale, -kScale);
  cairo_translate(cr, -4, -136);
  Head(cr, look, 4, 136, losing ? Face::kLosing : Face::kHappy);
  cairo_restore(cr);
}

// Knocked down: sitting low with the legs thrown apart, the arms limp, the head fallen back, losing face.
constexpr Pose kKnockedOut{"game over", 0, -34, -10, -36, -38, 38, -34, 26, Face::kLosing};
constexpr double kGameOverScale = 2;
constexpr int kGameOverWidth = static_cast<int>(kFrameWidth * kGameOverScale);
constexpr int kGameOverHeight = static_cast<int>(kFrameHeight * kGameOverScale);

// The game-over figure at twice the stage frame's size: the knocked-down pose on its shadow, with three
// dizzy stars circling above the head.
void GameOverFigure(cairo_t* cr, const Look& look, double left, double top) {
  const double cx = left + kGameOverWidth / 2.0, floor = top + kGameOverHeight - 20;
  EllipsePath(cr, cx, floor, 130, 16);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, kGameOverScale, kGameOverScale);
  Figure(cr, look, kKnockedOut, 0, 0);
  cairo_restore(cr);
  // The head's centre in the frame (y up from the feet), turned the way the character faces.
  const double facing = look.faceRight ? 1 : -1;
  const double headX = cx + facing * kGameOverScale * (kKnockedOut.bodyDx + 4 + kKnockedOut.tilt);
  const double ringY = top + kGameOverHeight - kGameOverScale * (140 + kKnockedOut.bodyDy + 52);
  EllipsePath(cr, headX, ringY, 74, 16);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    const double angle = 0.4 + i * 2 * std::numbers::pi / 3;
    const double sx = headX + 74 * std::cos(angle), sy = ringY + 16 * std::sin(angle);
    const double size = 15 + 5 * std::sin(angle);  // nearer stars are larger
    StarPath(cr, sx, sy, 5, size, size * 0.45, angle);
    FillInked(cr, kGold, sy - size, sy + size, 3);
  }
}

// Where a character stands on a built-in stage and how it is drawn there.
struct Placement {
  const char* name;
  double x, scale;
  int order;  // the companion stands behind the singers
};

constexpr Placement kPlayer{"Mira", 1.45, 1.3, 2}, kOpponent{"Orin", -1.45, 1.3, 2},
    kCompanion{"Lumi", 0, 1.0, 1};
// The guest who takes the opponent's place for part of a song (a chart's character change), hidden until
// then, trailing echoes of its figure.
constexpr Placement kGuest{"Kesh", kOpponent.x, kOpponent.scale, kOpponent.order};

// A character object: its animator over the sprite child, and its health icons. The frames' pivot is their
// centre, so the object stands half a frame above its foot anchor, with the sprite child at its origin: a
// character change puts the sprite of the character it replaces back at the origin, which then keeps it
// standing on its feet.
nlohmann::ordered_json CharacterObject(const Placement& placement, double footY, bool player) {
  const Look& look = *FindLook(placement.name);
  const std::string name = look.name;
  const double lift = kFrameHeight / 2.0 / 100;  // at the sprites' 100 pixels per unit
  nlohmann::ordered_json character = {{"animator", {{"id", name + "Animator"}}},
                                      {"idleClip", IdleClip(look)},
                                      {"icon", {{"asset", "Sprites/Icons/" + name}}},
                                      {"iconDie", {{"asset", "Sprites/Icons/" + name + "-losing"}}},
                                      {"gameOverSprite", {{"asset", "Sprites/GameOver/" + name}}},
                                      {"footTranform", {{"id", name + "Foot"}}},
                                      {"isDorvinPrefab", player}};
  if (look.voice) {
    const std::string voice = std::string("Characters/") + look.voice;
    character["SoundFontClip"] = {{"asset", voice}};
    character["SoundFontTextAsset"] = {{"asset", voice + "Regions"}};
    character["soundFontSampleRate"] = 44100;  // make_sounds' rate
  }
  return {{"name", name},
          {"position", {placement.x, footY + lift * placement.scale, 0}},
          {"scale", {placement.scale, placement.scale, 1}},
          {"components",
           {{{"type", "Animator"},
             {"id", name + "Animator"},
             {"fields",
              {{"controller", {{"asset", "Characters/" + name + "Animator"}}},
               {"targetRenderer", {{"id", name + "Sprite"}}}}}},
            {{"type", "Character"}, {"id", name}, {"fields", character}}}},
          {"children",
           {{{"name", "sprite"},
             {"components",
              {{{"type", "SpriteRenderer"},
                {"id", name + "Sprite"},
                {"fields", {{"sortingOrder", placement.order}}}}}}},
            {{"name", "foot"}, {"id", name + "Foot"}, {"position", {0, -lift, 0}}}}}};
}

// The guest: hidden until a character change brings it on, a fading teal echo of its figure drifting
// back from it every few frames.
nlohmann::ordered_json GuestObject(double footY) {
  nlohmann::ordered_json guest = CharacterObject(kGuest, footY, false);
  const std::string name = kGuest.name;
  guest["active"] = false;
  guest["children"][0]["id"] = name + "Figure";
  guest["components"].push_back({{"type", "EchoFX"},
                                 {"fields",
                                  {{"timeBtwSpawns", 0.12},
                                   {"timeExist", 0.5},
                                   {"colorChange", {0.35, 0.95, 0.9, 0.55}},
                                   {"subject", {{"id", name + "Figure"}}},
                                   {"relativePositionTarget", {-0.35, 0.1}}}}});
  return guest;
}

// The stage's lyric line: light text with a dark outline across the upper middle of the screen (a long line
// wraps where its band is narrow),
// set or typed by the lyric items. It takes no touches, so it never blocks the lanes.
nlohmann::ordered_json LyricLine() {
  nlohmann::ordered_json line = {
      {"name", "Line"},
      {"components",
       {{{"type", "RectTransform"},
         {"fields", {{"anchorMin", {0.05, 0.6}}, {"anchorMax", {0.95, 0.7}}, {"sizeDelta", {0, 0}}}}},
        {{"type", "UiText"},
         {"id", "LyricText"},
         {"fields",
          {{"fontSize", 36},
           {"bold", true},
           {"color", {0.99, 0.97, 0.9, 1.0}},
           {"alignment", "MiddleCenter"},
           {"richText", true},
           {"wrap", true},
           {"bestFit", true},
           {"minSize", 18},
           {"maxSize", 36},
           {"outlineDistance", 2},
           {"raycastTarget", false}}}},
        {{"type", "TextAnimation"},
         {"fields", {{"textUI", {{"id", "LyricText"}}}, {"timeDisplayBeforeHide", 2}}}}}}};
  return {{"name", "Lyrics"}, {"components", {{{"type", "Canvas"}}}}, {"children", {line}}};
}

}  // namespace

nlohmann::ordered_json StageDocument(const nlohmann::ordered_json& layers, double footY) {
  nlohmann::ordered_json children = layers;
  children.push_back(CharacterObject(kCompanion, footY, false));
  children.push_back(CharacterObject(kOpponent, footY, false));
  children.push_back(CharacterObject(kPlayer, footY, true));
  children.push_back(GuestObject(footY));
  children.push_back(LyricLine());
  const auto id = [](const Placement& placement) { return nlohmann::ordered_json{{"id", placement.name}}; };
  return {{"name", "Stage"},
          {"components",
           {{{"type", "MapData"},
             {"fields",
              {{"myPlayer", id(kPlayer)},
               {"opPlayer", id(kOpponent)},
               {"selkaPlayer", id(kCompanion)},
               {"myPlayers", {id(kPlayer)}},
               {"opPlayers", {id(kOpponent), id(kGuest)}},
               {"selkaPlayers", {id(kCompanion)}}}}}}},
          {"children", children}};
}

namespace {

// A default character's icon: the face of the stage's own character of its slot, smaller, on a disc in that
// character's colours, with a gold star marking it as what the stages bring.
void DefaultIcon(cairo_t* cr, const Look& look, double left, double top) {
  constexpr double kRadius = 92, kFace = 0.78;
  const double cx = left + kIconSize / 2.0, cy = top + kIconSize / 2.0;
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, kRadius, kRadius);
  FillInked(cr, Darker(look.palette.top, 0.65), cy - kRadius, cy + kRadius, 5);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, kFace, kFace);
  cairo_translate(cr, -cx, -cy);
  Icon(cr, look, left, top, false);
  cairo_restore(cr);
  cairo_new_path(cr);
  StarPath(cr, cx + 62, cy - 62, 5, 28, 12, 0);
  FillInked(cr, kGold, cy - 90, cy - 34, 3);
}

}  // namespace

void AddCharacterIcons(std::vector<Sprite>& sprites) {
  for (const Look& look : Looks())
    for (bool losing : {false, true}) {
      const Look* shown = &look;
      sprites.push_back({"Icons/" + std::string(look.name) + (losing ? "-losing" : ""), kIconSize, kIconSize,
                         [shown, losing](cairo_t* cr, double x, double y) { Icon(cr, *shown, x, y, losing); },
                         0.5});
    }
  const std::pair<const char*, const Placement*> defaults[] = {
      {"default-dv", &kPlayer}, {"default-sk", &kCompanion}, {"default-op", &kOpponent}};
  for (const auto& [id, placement] : defaults) {
    const Look* shown = FindLook(placement->name);
    sprites.push_back({std::string("Icons/") + id, kIconSize, kIconSize,
                       [shown](cairo_t* cr, double x, double y) { DefaultIcon(cr, *shown, x, y); }, 0.5});
  }
}

void DrawCharacterPose(cairo_t* cr, const std::string& look, const std::string& pose, double left,
                       double top) {
  static_assert(kCharacterFrameWidth == kFrameWidth && kCharacterFrameHeight == kFrameHeight);
  const Look* drawn = FindLook(look);
  const Pose* posed = FindPose(pose);
  if (drawn && posed) Figure(cr, *drawn, *posed, left, top);
}

void AddGameOverFigures(std::vector<Sprite>& sprites) {
  for (const Look& look : Looks()) {
    const Look* shown = &look;
    sprites.push_back({"GameOver/" + std::string(look.name), kGameOverWidth, kGameOverHeight,
                       [shown](cairo_t* cr, double x, double y) { GameOverFigure(cr, *shown, x, y); }, 0.5});
  }
}

namespace {

// The figure's timeline: each pose held for its frames at kFigureRate; a label opens each range.
struct FigureKey {
  const char* pose;
  int frames;
  const char* label;
};
constexpr FigureKey kFigureKeys[] = {{"idle0000", 3, "Prepare"},     {"idle0001", 3, nullptr},
                                     {"sing up0000", 2, "Yay"},      {"hold up0000", 2, nullptr},
                                     {"dance left0000", 2, nullptr}, {"dance right0000", 2, nullptr},
                                     {"miss down0000", 4, "Ehh"},    {"miss left0000", 4, nullptr}};
constexpr const char* kFigureLook = "Lumi";
constexpr int kFigureRate = 8;

// Each pose once, in timeline order.
std::vector<const Pose*> FigurePoses() {
  std::vector<const Pose*> poses;
  for (const FigureKey& key : kFigureKeys)
    for (const Pose& pose : Poses())
      if (pose.name == std::string(key.pose) && std::find(poses.begin(), poses.end(), &pose) == poses.end())
        poses.push_back(&pose);
  return poses;
}

// A pose's sprite name in the export: its name with dashes for blanks, so it is also a safe file name.
std::string FigureSpriteName(const std::string& pose) {
  std::string name = pose;
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

nlohmann::ordered_json Identity() {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

}  // namespace

void AddMenuFigureSprites(std::vector<Sprite>& sprites) {
  const Look* look = FindLook(kFigureLook);
  for (const Pose* pose : FigurePoses())
    sprites.push_back(
        {std::string(kMenuFigureFolder) + "/" + FigureSpriteName(pose->name), kFrameWidth, kFrameHeight,
         [look, pose](cairo_t* cr, double x, double y) { Figure(cr, *look, *pose, x, y); }, 0.5});
}

nlohmann::ordered_json MenuFigureAnimation() {
  const std::string symbol = std::string(kFigureLook) + "Figure";
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  int at = 0;
  for (const FigureKey& key : kFigureKeys) {
    nlohmann::ordered_json frame = {{"I", at}, {"DU", key.frames}};
    if (key.label) frame["N"] = key.label;
    frame["E"] = {{{"ASI", {{"N", FigureSpriteName(key.pose)}, {"M3D", Identity()}}}}};
    frames.push_back(frame);
    at += key.frames;
  }
  return {{"AN",
           {{"N", symbol},
            {"SN", symbol},
            {"STI", {{"SI", {{"SN", symbol}, {"M3D", Identity()}}}}},
            {"TL", {{"L", {{{"LN", "Figure"}, {"FR", frames}}}}}}}},
          {"SD", {{"S", nlohmann::ordered_json::array()}}},
          {"MD", {{"FRT", kFigureRate}}}};
}

nlohmann::ordered_json MenuFigureSpriteMap() {
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  int x = 0;
  for (const Pose* pose : FigurePoses()) {
    sprites.push_back({{"SPRITE",
                        {{"name", FigureSpriteName(pose->name)},
                         {"x", x},
                         {"y", 0},
                         {"w", kFrameWidth},
                         {"h", kFrameHeight},
                         {"rotated", false}}}});
    x += kFrameWidth;
  }
  // The sprites ship cut, one picture each, so the atlas picture itself is not written.
  return {{"ATLAS", {{"SPRITES", sprites}}}, {"meta", {{"app", "make_art"}, {"image", "spritemap1.png"}}}};
}

std::vector<Sprite> CharacterFrames() {
  std::vector<Sprite> frames;
  for (const Look& look : Looks())
    for (const Pose& pose : Poses()) {
      const Look* shown = &look;
      const Pose* posed = &pose;
      frames.push_back({"Characters/" + std::string(look.name) + "/" + pose.name, kFrameWidth, kFrameHeight,
                        [shown, posed](cairo_t* cr, double x, double y) { Figure(cr, *shown, *posed, x, y); },
                        0.75});
    }
  return frames;
}

std::vector<std::string> CharacterNames() {
  std::vector<std::string> names;
  for (const Look& look : Looks()) names.push_back("Characters/" + std::string(look.name));
  return names;
}

bool WriteCharacter(const std::string& name, const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "Characters";
  if (!engine::Files::CreateDirectories(folder, assets)) return false;
  const Look* look = FindLook(name.substr(name.find('/') + 1));
  if (!look) return false;
  if (!look->gif) return WriteSheet(*look, folder);
  return engine::Files::CreateDirectories(folder / look->name, folder) &&
         WriteGifCharacter(*look, folder / look->name);
}

}  // namespace tapline
