/*
 * Draws a skeletal character's parts with Cairo, packs them into one atlas and builds the JSON for
 * its skeleton, animations and animator. Parts() is the shared table: AtlasLayout() turns it into
 * positions, WriteSkeletalCharacter() draws at them, and SkeletonFile() writes them as regions, so
 * image and file must use one layout. Bone, slot, region and animation names are plain strings
 * that tie the tables, the key tracks and Controller() together. Preview sprites have the engine
 * parse the same skeleton text and draw each animation from the parts, without the atlas.
 * AddSkeletalCharacter() refers to the written files by asset path.
 */
#include "tools/make_art/skeleton_art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "engine/anim/skeleton_data.h"
#include "engine/io/files.h"

namespace tapline {
namespace {

constexpr const char* kName = "Tarn";
// SkeletonFile() passes this on as pixelsPerUnit, so drawn lengths and bone offsets must match
// through it: the upper arm runs from 14 to 62, 48 pixels or 0.24 units, which is the forearm
// bone's x.
constexpr int kPixelsPerUnit = 200;  // the parts are drawn at twice the stage's 100 pixels a unit
constexpr int kAtlasWidth = 512, kPad = 2;
constexpr Rgb kCopper{0.80, 0.47, 0.25}, kTeal{0.10, 0.62, 0.62}, kSteel{0.16, 0.22, 0.30};

enum class Face { kHappy, kSing, kMiss };

// --- Parts ----------------------------------------------------------------------------------------------

// A round-ended band from (x0, y) to (x1, y), inked.
void Capsule(cairo_t* cr, double x0, double x1, double y, double r, Rgb colour) {
  // The new sub-path keeps Cairo from joining the first arc to an earlier point. With y down, the
  // first arc runs from top to bottom round the right end and the second from bottom to top round
  // the left; Cairo draws the lower edge between them and closing adds the upper, so x0 must not
  // exceed x1.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1, y, r, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_arc(cr, x0, y, r, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
  FillInked(cr, colour, y - r, y + r, 5);
}

void Bolt(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  FillInked(cr, kGold, y - r, y + r, 3);
}

// The head: a copper box with an antenna and side bolts, the face on a dark screen.
void Head(cairo_t* cr, double x, double y, Face face) {
  // The rod and bolts come first because the box, drawn later, covers their inner ends: the left
  // bolt at 12 with radius 9 reaches to 21, while the box starts at 16.
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, x + 64, y + 34);
  cairo_line_to(cr, x + 64, y + 14);
  cairo_stroke(cr);
  Bolt(cr, x + 64, y + 12, 9);
  Bolt(cr, x + 12, y + 76, 9);
  Bolt(cr, x + 116, y + 76, 9);
  RoundedRect(cr, x + 16, y + 30, 96, 88, 26);
  FillInked(cr, kCopper, y + 30, y + 118, 6);
  RoundedRect(cr, x + 28, y + 48, 72, 54, 14);
  cairo_set_source_rgb(cr, kSteel.r, kSteel.g, kSteel.b);
  cairo_fill(cr);
  const Rgb glow = face == Face::kMiss ? kRed : kCyan;
  cairo_set_source_rgb(cr, glow.r, glow.g, glow.b);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double eye : {46.0, 82.0}) {
    if (face == Face::kMiss) {  // crossed out
      cairo_move_to(cr, x + eye - 7, y + 62);
      cairo_line_to(cr, x + eye + 7, y + 74);
      cairo_move_to(cr, x + eye + 7, y + 62);
      cairo_line_to(cr, x + eye - 7, y + 74);
      cairo_stroke(cr);
    } else if (face == Face::kHappy) {  // smiling arcs
      cairo_arc(cr, x + eye, y + 72, 8, std::numbers::pi * 1.1, std::numbers::pi * 1.9);
      cairo_stroke(cr);
    } else {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + eye, y + 68, 7, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    }
  }
  switch (face) {
    case Face::kHappy:
      cairo_arc(cr, x + 64, y + 82, 12, 0.15 * std::numbers::pi, 0.85 * std::numbers::pi);
      cairo_stroke(cr);
      break;
    case Face::kSing:
      cairo_save(cr);
      cairo_translate(cr, x + 64, y + 89);
      cairo_scale(cr, 1, 0.8);
      cairo_arc(cr, 0, 0, 10, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    case Face::kMiss:
      cairo_move_to(cr, x + 50, y + 92);
      cairo_curve_to(cr, x + 56, y + 84, x + 62, y + 96, x + 66, y + 88);
      cairo_curve_to(cr, x + 70, y + 82, x + 76, y + 94, x + 80, y + 88);
      cairo_stroke(cr);
      break;
  }
}

// The torso: a teal chest narrowing to a copper belt, its gold dial lit in the middle.
void Torso(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x + 20, y + 8);
  cairo_line_to(cr, x + 112, y + 8);
  cairo_curve_to(cr, x + 128, y + 8, x + 124, y + 30, x + 110, y + 118);
  cairo_line_to(cr, x + 22, y + 118);
  cairo_curve_to(cr, x + 8, y + 30, x + 4, y + 8, x + 20, y + 8);
  cairo_close_path(cr);
  FillInked(cr, kTeal, y + 8, y + 118, 6);
  RoundedRect(cr, x + 22, y + 106, 88, 20, 6);
  FillInked(cr, kCopper, y + 106, y + 126, 5);
  cairo_arc(cr, x + 66, y + 54, 22, 0, 2 * std::numbers::pi);
  FillInked(cr, kGold, y + 32, y + 76, 5);
  StarPath(cr, x + 66, y + 55, 4, 14, 5, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

void Pelvis(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 6, y + 4, 84, 40, 14);
  FillInked(cr, Darker(kCopper, 0.8), y + 4, y + 44, 5);
}

// A limb piece from its joint, which a gold bolt holds, at height `y`.
void Jointed(cairo_t* cr, double x, double y, double from, double to, double r, Rgb colour, double bolt) {
  // The bolt goes over the band and centres on (from, y), which has to equal the part's pivot in
  // Parts() for the joint to turn about it: the thigh passes 20 and y + 20, and its pivot is (20,
  // 20).
  Capsule(cr, x + from, x + to, y, r, colour);
  Bolt(cr, x + from, y, bolt);
}

void UpperArm(cairo_t* cr, double x, double y) {
  Jointed(cr, x, y + 14, 14, 62, 11, kTeal, 7);
}

void Forearm(cairo_t* cr, double x, double y) {
  Capsule(cr, x + 15, x + 60, y + 20, 10, kTeal);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 64, y + 20, 17, 0, 2 * std::numbers::pi);
  FillInked(cr, kWhite, y + 3, y + 37, 5);
}

void Thigh(cairo_t* cr, double x, double y) {
  Jointed(cr, x, y + 20, 20, 106, 16, kSteel, 8);
}

// The shin with its boot: along the bone the boot is short, across it wide, so standing it is a flat foot.
void Shin(cairo_t* cr, double x, double y) {
  Capsule(cr, x + 20, x + 100, y + 30, 14, kSteel);
  cairo_save(cr);
  cairo_translate(cr, x + 112, y + 30);
  // A unit circle scaled to 18 by 27 becomes the boot, reaching x 130, which is 110 pixels or 0.55
  // units from the pivot. The restore before FillInked matters: an outline stroked under this
  // scale would be stretched 18 to 27 times.
  cairo_scale(cr, 18, 27);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  FillInked(cr, kCopper, y + 3, y + 57, 5);
}

struct Part {
  const char* name;
  int width, height;
  // The three heads share one size and pivot, so switching the face region leaves the head where
  // it was. A pivot follows the drawing: moving a joint inside a part means changing it in the
  // table too.
  double pivotX, pivotY;  // pixels from the top-left, where the part sits on its bone
  std::function<void(cairo_t*, double, double)> draw;
};

// One list, built on first use. Its order is a contract: atlas places, region entries and the
// region index a pose returns are all matched to it by position.
const std::vector<Part>& Parts() {
  static const std::vector<Part> kParts = {
      {"head", 128, 124, 64, 118, [](cairo_t* cr, double x, double y) { Head(cr, x, y, Face::kHappy); }},
      {"head sing", 128, 124, 64, 118, [](cairo_t* cr, double x, double y) { Head(cr, x, y, Face::kSing); }},
      {"head miss", 128, 124, 64, 118, [](cairo_t* cr, double x, double y) { Head(cr, x, y, Face::kMiss); }},
      {"torso", 132, 132, 66, 126, Torso},
      {"pelvis", 96, 48, 48, 10, Pelvis},
      {"upper arm", 76, 28, 14, 14, UpperArm},
      {"forearm", 84, 40, 15, 20, Forearm},
      {"thigh", 126, 40, 20, 20, Thigh},
      {"shin", 140, 60, 20, 30, Shin},
  };
  return kParts;
}

// Where each part lies in the atlas, in rows left to right, and the atlas's height.
struct Placed {
  int x, y;
};

std::pair<std::vector<Placed>, int> AtlasLayout() {
  std::vector<Placed> placed;
  int x = kPad, y = kPad, row = 0;
  for (const Part& part : Parts()) {
    // The test counts the right-hand padding too. After three 128-pixel heads x is 392, and 392 +
    // 132 + 2 = 526 exceeds 512, so the torso opens a row at y = 2 + 124 + 2 = 128. A part wider
    // than 508 would not fit even in a fresh row.
    if (x + part.width + kPad > kAtlasWidth) {
      x = kPad;
      y += row + kPad;
      row = 0;
    }
    placed.push_back({x, y});
    x += part.width + kPad;
    row = std::max(row, part.height);
  }
  return {placed, y + row + kPad};
}

// --- Skeleton -------------------------------------------------------------------------------------------

struct Bone {
  const char* name;
  const char* parent;
  // Offset in units along the parent's axes, and rotation in degrees relative to it. The left
  // forearm sits 0.24 along its arm and, at -105 + 12 = -93 degrees, hangs almost straight down.
  double x, y, rotation;
};

// Standing facing the viewer, feet on the origin; arms and legs point down their bones' x axes.
constexpr Bone kBones[] = {
    {"root", nullptr, 0, 0, 0},
    {"hip", "root", 0, 1.06, 0},
    {"torso", "hip", 0, 0.02, 0},
    {"head", "torso", 0, 0.6, 0},
    {"arm left", "torso", -0.27, 0.54, -105},
    {"forearm left", "arm left", 0.24, 0, 12},
    {"arm right", "torso", 0.27, 0.54, -75},
    {"forearm right", "arm right", 0.24, 0, -12},
    {"leg left", "hip", -0.13, -0.06, -93},
    {"shin left", "leg left", 0.45, 0, 0},
    {"leg right", "hip", 0.13, -0.06, -87},
    {"shin right", "leg right", 0.45, 0, 0},
};

// Back to front: legs behind the pelvis, the arms over the torso.
constexpr std::pair<const char*, const char*> kSlots[] = {
    {"leg left", "thigh"},
    {"shin left", "shin"},
    {"leg right", "thigh"},
    {"shin right", "shin"},
    {"hip", "pelvis"},
    {"torso", "torso"},
    {"head", "head"},
    {"arm left", "upper arm"},
    {"forearm left", "forearm"},
    {"arm right", "upper arm"},
    {"forearm right", "forearm"},
};

using Json = nlohmann::ordered_json;

// Keys that go from rest to `peak` at `at` seconds and back to rest at `end` (a loop), or hold `hold` from
// `at` to `end` (a pose).
Json Swing(double at, double end, double peak) {
  // Values are offsets from the bone's rest pose, which is why both ends are 0: a loop then starts
  // where it stopped.
  return Json::array({{0, 0}, {at, peak}, {end, 0}});
}
Json Hold(double at, double end, double peak, double hold) {
  // Here the last value is where the pose settles. The short left-arm pose of lane 0 goes from 0
  // to -75 at 0.08 s, then to -63.75 at 0.4 s, 85% of its peak.
  return Json::array({{0, 0}, {at, peak}, {end, hold}});
}
Json Move(double at, double end, double dx, double dy, bool back) {
  return Json::array({{0, 0, 0}, {at, dx, dy}, {end, back ? 0 : dx * 0.85, back ? 0 : dy * 0.85}});
}

Json Track(const char* bone, const char* kind, Json keys) {
  return {{"bone", bone}, {kind, std::move(keys)}};
}

Json FaceKeys(const char* region) {
  // One key at time 0 picks the face for the whole animation. The region must be a name from
  // Parts() and the slot one from kSlots.
  return Json::array({{{"slot", "head"}, {"attachment", Json::array({{0, region}})}}});
}

// The animation durations and the clip lengths in Controller() both read these, which keeps the
// animator in step with the skeleton. kAttack is the time a short pose takes to reach its peak.
constexpr double kIdleSeconds = 0.8, kSingSeconds = 0.4, kMissSeconds = 0.5, kAttack = 0.08;

// Bobbing on the beat: the hip dips, the knees bend to keep the feet down, the arms sway.
Json Idle() {
  // The knee angles are fitted to the dip. The left thigh goes from 3 to 22 degrees off vertical
  // and its shin swings to 16 on the other side, so the leg's height falls from about 1.00 to 0.45
  // cos 22 + 0.55 cos 16 = 0.95, the 0.05 the hip drops. Change one alone and the feet leave the
  // floor.
  const double mid = kIdleSeconds / 2;
  return {{"name", "Idle"},
          {"duration", kIdleSeconds},
          {"loop", true},
          {"bones",
           {{{"bone", "hip"}, {"translate", Json::array({{0, 0, 0}, {mid, 0, -0.05}, {kIdleSeconds, 0, 0}})}},
            Track("leg left", "rotate", Swing(mid, kIdleSeconds, -19)),
            Track("shin left", "rotate", Swing(mid, kIdleSeconds, 38)),
            Track("leg right", "rotate", Swing(mid, kIdleSeconds, 19)),
            Track("shin right", "rotate", Swing(mid, kIdleSeconds, -38)),
            Track("torso", "rotate", Swing(mid, kIdleSeconds, 3)),
            Track("head", "rotate", Swing(mid, kIdleSeconds, -6)),
            Track("arm left", "rotate", Swing(mid, kIdleSeconds, -10)),
            Track("arm right", "rotate", Swing(mid, kIdleSeconds, 10))}},
          {"slots", FaceKeys("head")}};
}

// A lane's pose: 0 points left, 1 crouches, 2 reaches up, 3 points right. A long note's pose is the same
// reached more gently.
Json Sing(int lane, bool held) {
  const double end = kSingSeconds, at = held ? kSingSeconds / 2 : kAttack;
  const auto pose = [&](const char* bone, double peak) {
    return Track(bone, "rotate", Hold(at, end, peak, held ? peak : peak * 0.85));
  };
  Json bones = Json::array();
  // Rotations add to the rest pose. For lane 0 the left arm goes to -105 - 75 = -180 degrees,
  // level to the left, and the forearm's -12 cancels its resting 12, so the arm is straight; lane
  // 3 mirrors this.
  switch (lane) {
    case 0:
      bones = {pose("arm left", -75), pose("forearm left", -12), pose("torso", 9), pose("head", 8)};
      break;
    case 1:
      bones = {{{"bone", "hip"}, {"translate", Move(at, end, 0, -0.14, false)}},
               pose("leg left", -32),
               pose("shin left", 64),
               pose("leg right", 32),
               pose("shin right", -64),
               pose("arm left", -25),
               pose("arm right", 25)};
      break;
    case 2:
      bones = {{{"bone", "hip"}, {"translate", Move(at, end, 0, 0.05, false)}},
               pose("arm right", 150),
               pose("forearm right", 12),
               pose("head", 7)};
      break;
    default:
      bones = {pose("arm right", 75), pose("forearm right", 12), pose("torso", -9), pose("head", -8)};
      break;
  }
  // The name doubles as the animator state's name in Controller(), so both must be built alike:
  // Sing2, SingLong2.
  return {{"name", (held ? "SingLong" : "Sing") + std::to_string(lane)},
          {"duration", end},
          {"loop", false},
          {"bones", bones},
          {"slots", FaceKeys("head sing")}};
}

// A miss: the head drops, the body slumps towards the lane and the arms hang.
Json Miss(int lane) {
  // Positive rotation tips the torso to the left. The lean joins a common -5, so the peak is 1
  // degree in lane 0, -5 in lanes 1 and 2, and -11 in lane 3.
  const double lean = lane == 0 ? 6 : lane == 3 ? -6 : 0;
  return {{"name", "Miss" + std::to_string(lane)},
          {"duration", kMissSeconds},
          {"loop", false},
          {"bones",
           {{{"bone", "hip"}, {"translate", Move(0.1, kMissSeconds, 0, -0.06, false)}},
            Track("leg left", "rotate", Hold(0.1, kMissSeconds, -21, -18)),
            Track("shin left", "rotate", Hold(0.1, kMissSeconds, 42, 36)),
            Track("leg right", "rotate", Hold(0.1, kMissSeconds, 21, 18)),
            Track("shin right", "rotate", Hold(0.1, kMissSeconds, -42, -36)),
            Track("torso", "rotate", Hold(0.1, kMissSeconds, lean - 5, lean - 4)),
            Track("head", "rotate", Hold(0.1, kMissSeconds, -12, -10)),
            Track("arm left", "rotate", Hold(0.1, kMissSeconds, 12, 10)),
            Track("arm right", "rotate", Hold(0.1, kMissSeconds, -12, -10))}},
          {"slots", FaceKeys("head miss")}};
}

Json SkeletonFile() {
  const std::vector<Placed> placed = AtlasLayout().first;
  Json bones = Json::array(), regions = Json::array(), slots = Json::array(), animations = Json::array();
  for (const Bone& bone : kBones) {
    Json entry = {{"name", bone.name}};
    if (bone.parent) entry["parent"] = bone.parent;
    if (bone.x != 0) entry["x"] = bone.x;
    if (bone.y != 0) entry["y"] = bone.y;
    if (bone.rotation != 0) entry["rotation"] = bone.rotation;
    bones.push_back(entry);
  }
  for (size_t i = 0; i < Parts().size(); ++i) {
    // Index i pairs a part with its atlas place, and the region keeps that index, which DrawPose()
    // uses to get back to the part.
    const Part& part = Parts()[i];
    regions.push_back({{"name", part.name},
                       {"x", placed[i].x},
                       {"y", placed[i].y},
                       {"width", part.width},
                       {"height", part.height},
                       {"pivotX", part.pivotX},
                       {"pivotY", part.pivotY}});
  }
  // A slot is named after its bone, so a bone carries one slot here and FaceKeys() reaches the
  // face through the slot "head". The list order is kept, as it sets what is drawn over what.
  for (const auto& [bone, region] : kSlots)
    slots.push_back({{"name", bone}, {"bone", bone}, {"attachment", region}});
  animations.push_back(Idle());
  for (int lane = 0; lane < 4; ++lane) {
    animations.push_back(Sing(lane, false));
    animations.push_back(Sing(lane, true));
    animations.push_back(Miss(lane));
  }
  return {{"skeleton", 1},  {"pixelsPerUnit", kPixelsPerUnit}, {"bones", bones}, {"regions", regions},
          {"slots", slots}, {"animations", animations}};
}

// --- Animator -------------------------------------------------------------------------------------------

// The states are named as the skeleton's animations, which the skeleton shows as each state plays, their
// clips as long. Every pose comes from any state and returns to Idle once shown; the beat restarts the idle
// only from the idle, so a beat never cuts a note's pose.
Json Controller() {
  const auto state = [](const std::string& name, double seconds, bool loop) {
    Json clip = {{"name", name}, {"length", seconds}, {"loop", loop}};
    Json entry = {{"name", name}, {"clip", clip}};
    if (loop) {
      entry["transitions"] = {{{"to", name}, {"trigger", "Idle"}}};
      entry["speedParameter"] = "IdleSpeed";
    } else {
      entry["transitions"] = {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}}};
    }
    return entry;
  };
  Json states = Json::array({state("Idle", kIdleSeconds, true)}), any = Json::array();
  for (int lane = 0; lane < 4; ++lane) {
    const std::string n = std::to_string(lane);
    states.push_back(state("Sing" + n, kSingSeconds, false));
    states.push_back(state("SingLong" + n, kSingSeconds, false));
    states.push_back(state("Miss" + n, kMissSeconds, false));
    any.push_back({{"to", "Sing" + n}, {"trigger", "Sing" + n}});
    any.push_back({{"to", "SingLong" + n}, {"trigger", "SingLongStart" + n}});
    // Ending a long note while Idle already plays must not restart it, hence no transition to
    // itself.
    any.push_back({{"to", "Idle"}, {"trigger", "SingLongEnd" + n}, {"canTransitionToSelf", false}});
    any.push_back({{"to", "Miss" + n}, {"trigger", "MissNote" + n}});
  }
  return {{"$type", "AnimatorController"},
          {"defaultState", "Idle"},
          {"parameters", {{{"name", "IdleSpeed"}, {"type", "Float"}, {"defaultFloat", 1}}}},
          {"states", states},
          {"anyStateTransitions", any}};
}

// --- Posed previews -------------------------------------------------------------------------------------

constexpr int kPreviewWidth = 240, kPreviewHeight = 280;
constexpr double kPreviewScale = 110;  // pixels a unit

// The skeleton posed `seconds` into the animation, drawn from its parts standing on the preview's floor.
void DrawPose(cairo_t* cr, const engine::SkeletonData& skeleton, const std::string& animation, double seconds,
              double left, double top) {
  const double cx = left + kPreviewWidth / 2.0, floor = top + kPreviewHeight - 14;
  for (const engine::PosedRegion& posed :
       skeleton.Pose(skeleton.FindAnimation(animation), static_cast<float>(seconds))) {
    const Part& part = Parts()[posed.region];
    const engine::Vector2 ll = posed.lowerLeft, lr = posed.lowerRight, ul = posed.upperLeft;
    // Region pixel (u, v), y down, lands on ul + (lr - ll) u / w + (ll - ul) v / h.
    cairo_matrix_t m;
    // The arguments are the x and y steps for one pixel of u, the same for v, then the origin,
    // with every y negated. For an unturned part one drawn pixel is 1/200 unit, so both steps come
    // to 110 / 200 = 0.55 preview pixels.
    cairo_matrix_init(
        &m, kPreviewScale * (lr.x - ll.x) / part.width, -kPreviewScale * (lr.y - ll.y) / part.width,
        kPreviewScale * (ll.x - ul.x) / part.height, -kPreviewScale * (ll.y - ul.y) / part.height,
        cx + kPreviewScale * ul.x, floor - kPreviewScale * ul.y);
    cairo_save(cr);
    cairo_transform(cr, &m);
    part.draw(cr, 0, 0);
    cairo_restore(cr);
  }
}

}  // namespace

bool WriteSkeletalCharacter(const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "Characters";
  if (!engine::Files::CreateDirectories(folder, assets)) return false;
  const auto [placed, height] = AtlasLayout();
  // A new ARGB32 surface starts fully transparent, which leaves the gaps between parts clear. If
  // creation fails, Cairo returns an inert surface whose error status reaches the PNG write below,
  // so that one test covers it too.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAtlasWidth, height);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < Parts().size(); ++i) Parts()[i].draw(cr, placed[i].x, placed[i].y);
  cairo_destroy(cr);
  const std::string stem = std::string(kName) + "Skeleton";
  const bool drawn =
      cairo_surface_write_to_png(surface, (folder / (stem + ".png")).c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // The chain stops at the first failure, and files already written stay on disk.
  return drawn &&
         engine::Files::WriteAllText(folder / (stem + ".json"), SkeletonFile().dump(2) + "\n", folder) &&
         engine::Files::WriteAllText(folder / (std::string(kName) + "Animator.json"),
                                     Controller().dump(2) + "\n", folder);
}

std::vector<Sprite> SkeletalCharacterSprites() {
  std::vector<Sprite> sprites;
  const std::string folder = std::string("Characters/") + kName + "/";
  for (const Part& part : Parts())
    sprites.push_back({folder + part.name, part.width, part.height, part.draw, 0.75});
  // Parsed by the engine's own reader, so the sheet shows what the game poses.
  static const engine::Result<engine::SkeletonData> skeleton =
      engine::SkeletonData::Parse(SkeletonFile().dump());
  // The static above outlives this call, which the pose lambdas need: they read it when they are
  // run to draw. If parsing fails, the list holds the parts alone.
  if (!skeleton) return sprites;
  for (const engine::SkeletonClip& clip : skeleton->Animations()) {
    const std::string name = clip.name;
    // Halfway is the lowest point of Idle, 0.4 of 0.8 s, and the moment a held pose reaches its
    // peak, 0.2 of 0.4 s.
    const double seconds = clip.duration / 2;
    sprites.push_back({folder + name, kPreviewWidth, kPreviewHeight,
                       [name, seconds](cairo_t* cr, double x, double y) {
                         DrawPose(cr, skeleton.Value(), name, seconds, x, y);
                       },
                       0.75});
  }
  return sprites;
}

void AddSkeletalCharacter(nlohmann::ordered_json& stage, double footY) {
  // Between the opponent and the companion, in front of both: the band shows whole.
  constexpr double kX = -0.72, kScale = 0.85;
  const std::string name = kName;
  const std::string skeleton = "Characters/" + name + "Skeleton";
  // push_back needs an array or null here and throws on other types. The ids must agree: the
  // character refers to its animator by name + "Animator", and the entry in opPlayers refers to
  // the character by name.
  stage["children"].push_back(
      {{"name", name},
       {"position", {kX, footY, 0}},
       {"scale", {kScale, kScale, 1}},
       {"components",
        {{{"type", "SkeletonAnimation"},
          {"id", name + "Body"},
          {"fields",
           {{"skeleton", {{"asset", skeleton}}}, {"atlas", {{"asset", skeleton}}}, {"sortingOrder", 3}}}},
         {{"type", "Animator"},
          {"id", name + "Animator"},
          {"fields", {{"controller", {{"asset", "Characters/" + name + "Animator"}}}}}},
         {{"type", "SkeletalCharacter"},
          {"id", name},
          {"fields",
           {{"animator", {{"id", name + "Animator"}}},
            {"idleClip", {{"name", "Idle"}, {"length", kIdleSeconds}, {"loop", true}}},
            {"hasShadow", false}}}}}}});
  // The first component of the stage must be the one holding opPlayers. nlohmann creates missing
  // keys on a non-const value instead of failing, so a stage without that list would gain a new
  // one.
  stage["components"][0]["fields"]["opPlayers"].push_back({{"id", name}});
}

}  // namespace tapline
