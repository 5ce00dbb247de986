// make_characters: draws the built-in stage characters and writes their sprite sheets and animators.
//
//   make_characters <assets folder>
//
// Per character, under Characters/: <name>.png (the atlas), <name>.xml (its SubTexture frames, named
// pose + four digits) and <name>Animator.json (the animator controller). Everything is drawn from
// shapes with fixed numbers, so a run reproduces the committed files exactly.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace {

constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 200;
constexpr int kColumns = 4;
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Rgb {
  float r, g, b;
};

struct Palette {
  Rgb skin, hair, top, legs, accent, outline;
};

struct Look {
  const char* name;
  Palette palette;
  bool longHair;  // else a cap
  bool faceRight;
};

// Where the limbs point and how the body sits, in frame pixels from the bottom centre (y up).
struct Pose {
  const char* name;
  float bodyDx, bodyDy;        // body shift
  float leftHandX, leftHandY;  // hand ends, relative to the shoulder
  float rightHandX, rightHandY;
  bool mouthOpen;
  bool eyesClosed;
};

// Signed distances, negative inside.
float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy + 1e-6f), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry);
}

// The colour of one point of a pose (x right, y up, from the bottom centre), or none.
bool Shade(const Look& look, const Pose& pose, float x, float y, Rgb& out) {
  const Palette& p = look.palette;
  const float side = look.faceRight ? 1 : -1;
  const float bx = pose.bodyDx, by = pose.bodyDy;
  const float shoulderY = 108 + by, hipY = 62 + by;
  const float headX = bx + 4 * side, headY = 140 + by;
  const float outline = 3;
  struct Part {
    float distance;
    Rgb colour;
  };
  // Back to front: the first part whose outline holds the point wins when looked at from the front.
  std::vector<Part> parts;
  const auto limb = [&](float ax, float ay, float hx, float hy, float r, Rgb c) {
    parts.push_back({Capsule(x, y, ax, ay, ax + hx, ay + hy, r), c});
  };
  // Legs.
  limb(bx - 14, hipY, -6 + bx * 0.2f, -hipY + 8, 9, p.legs);
  limb(bx + 14, hipY, 6 + bx * 0.2f, -hipY + 8, 9, p.legs);
  parts.push_back({Ellipse(x, y, bx - 16, 8, 15, 7), p.outline});
  parts.push_back({Ellipse(x, y, bx + 16, 8, 15, 7), p.outline});
  // Body.
  parts.push_back({Capsule(x, y, bx, hipY, bx, shoulderY, 27), p.top});
  parts.push_back({Capsule(x, y, bx - 24, hipY + 4, bx + 24, hipY + 4, 4), p.accent});
  // Arms.
  limb(bx - 26, shoulderY - 4, pose.leftHandX, pose.leftHandY, 8, p.top);
  limb(bx + 26, shoulderY - 4, pose.rightHandX, pose.rightHandY, 8, p.top);
  parts.push_back({Circle(x, y, bx - 26 + pose.leftHandX, shoulderY - 4 + pose.leftHandY, 9), p.skin});
  parts.push_back({Circle(x, y, bx + 26 + pose.rightHandX, shoulderY - 4 + pose.rightHandY, 9), p.skin});
  // Head, hair and face.
  if (look.longHair) parts.push_back({Ellipse(x, y, headX - 6 * side, headY - 6, 34, 40), p.hair});
  parts.push_back({Circle(x, y, headX, headY, 30), p.skin});
  if (look.longHair) {
    parts.push_back({std::max(Circle(x, y, headX, headY + 6, 31), -(y - (headY + 12))), p.hair});
  } else {
    parts.push_back({std::max(Circle(x, y, headX, headY + 4, 32), -(y - (headY + 10))), p.hair});
    parts.push_back({Capsule(x, y, headX, headY + 12, headX + 30 * side, headY + 10, 5), p.hair});
  }
  const float eyeY = headY + 2;
  for (float eyeX : {headX + 2 * side, headX + 18 * side}) {
    if (pose.eyesClosed)
      parts.push_back({Capsule(x, y, eyeX - 5, eyeY, eyeX + 5, eyeY, 1.5f), p.outline});
    else
      parts.push_back({Ellipse(x, y, eyeX, eyeY, 3.5f, 5), p.outline});
  }
  const float mouthX = headX + 11 * side, mouthY = headY - 14;
  if (pose.mouthOpen)
    parts.push_back({Ellipse(x, y, mouthX, mouthY, 6, 7), p.accent});
  else
    parts.push_back({Capsule(x, y, mouthX - 5, mouthY + 1, mouthX + 5, mouthY + 1, 1.5f), p.outline});

  // The front-most part holding the point; a dark rim where only its outline does.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (part->distance <= 0) {
      out = part->distance > -outline && part->colour.r + part->colour.g + part->colour.b > 0.4f
                ? p.outline
                : part->colour;
      // Keep small features (eyes, mouth, belt) flat: the rim is for the large shapes only.
      if (part->distance > -outline && std::distance(parts.rbegin(), part) < 4) out = part->colour;
      return true;
    }
    if (part->distance <= outline * 0.34f) {
      out = p.outline;
      return true;
    }
  }
  return false;
}

void DrawFrame(engine::Image& atlas, int left, int top, const Look& look, const Pose& pose) {
  for (int py = 0; py < kFrameHeight; ++py) {
    for (int px = 0; px < kFrameWidth; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = px + (sx + 0.5f) / kSamples - kFrameWidth / 2.0f;
          const float y = kFrameHeight - (py + (sy + 0.5f) / kSamples);
          Rgb colour;
          if (!Shade(look, pose, look.faceRight ? x : -x, y, colour)) continue;
          r += colour.r, g += colour.g, b += colour.b, a += 1;
        }
      }
      if (a == 0) continue;
      uint8_t* pixel = atlas.At(left + px, top + py);
      pixel[0] = static_cast<uint8_t>(std::lround(255 * r / a));
      pixel[1] = static_cast<uint8_t>(std::lround(255 * g / a));
      pixel[2] = static_cast<uint8_t>(std::lround(255 * b / a));
      pixel[3] = static_cast<uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
    }
  }
}

// Poses in atlas order. Lane 0 points left, 1 down, 2 up, 3 right (mirrored for a character facing left).
const std::array<Pose, 7> kPoses = {{
    {"idle0000", 0, 0, -8, -44, 8, -44, false, false},
    {"idle0001", 0, -4, -10, -42, 10, -42, false, false},
    {"left0000", -4, -2, -38, 10, -20, -36, true, false},
    {"down0000", 0, -14, -20, -40, 22, -44, true, false},
    {"up0000", 0, 6, -10, -44, 14, 50, true, false},
    {"right0000", 4, -2, 20, -36, 38, 10, true, false},
    {"miss0000", 0, -10, -16, -30, 16, -30, false, true},
}};

nlohmann::ordered_json Clip(const std::string& sheet, const std::string& prefix, bool loop, float rate) {
  return {{"name", prefix},
          {"loop", loop},
          {"frameRate", rate},
          {"sheet", {{"asset", "Characters/" + sheet}}},
          {"prefix", prefix}};
}

// Idle loops; every sing, long-note and miss pose comes from any state and returns to Idle once shown. The
// beat's "Idle" trigger restarts the idle only from the idle itself: a beat in the frame of a note must not
// cut the note's pose.
nlohmann::ordered_json Controller(const Look& look) {
  const std::string sheet = look.name;
  // Lane poses as seen by the viewer; a character facing left has its left and right exchanged.
  const std::array<std::string, 4> lanes = look.faceRight
                                               ? std::array<std::string, 4>{"left", "down", "up", "right"}
                                               : std::array<std::string, 4>{"right", "down", "up", "left"};
  nlohmann::ordered_json states = nlohmann::ordered_json::array();
  nlohmann::ordered_json any = nlohmann::ordered_json::array();
  // The beat fits the idle sway to the tempo through "IdleSpeed".
  states.push_back({{"name", "Idle"},
                    {"clip", Clip(sheet, "idle", true, 4)},
                    {"transitions", {{{"to", "Idle"}, {"trigger", "Idle"}}}},
                    {"speedParameter", "IdleSpeed"}});
  const auto pose = [&](const std::string& state, const std::string& prefix, float seconds) {
    nlohmann::ordered_json clip = Clip(sheet, prefix, false, 1);
    clip["length"] = seconds;
    states.push_back({{"name", state},
                      {"clip", clip},
                      {"transitions", {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}}}}});
  };
  for (int lane = 0; lane < 4; ++lane) {
    const std::string i = std::to_string(lane);
    pose("Sing" + i, lanes[lane], 0.4f);
    pose("SingLong" + i, lanes[lane], 0.4f);
    pose("Miss" + i, "miss", 0.5f);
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

bool Write(const Look& look, const std::filesystem::path& folder) {
  const int rows = (static_cast<int>(kPoses.size()) + kColumns - 1) / kColumns;
  engine::Image atlas(kColumns * kFrameWidth, rows * kFrameHeight);
  std::string xml = "<TextureAtlas imagePath=\"" + std::string(look.name) + ".png\">\n";
  for (size_t i = 0; i < kPoses.size(); ++i) {
    const int left = static_cast<int>(i % kColumns) * kFrameWidth;
    const int top = static_cast<int>(i / kColumns) * kFrameHeight;
    DrawFrame(atlas, left, top, look, kPoses[i]);
    xml += "  <SubTexture name=\"" + std::string(kPoses[i].name) + "\" x=\"" + std::to_string(left) +
           "\" y=\"" + std::to_string(top) + "\" width=\"" + std::to_string(kFrameWidth) + "\" height=\"" +
           std::to_string(kFrameHeight) + "\"/>\n";
  }
  xml += "</TextureAtlas>\n";
  engine::Result<std::vector<uint8_t>> png = engine::EncodePng(atlas);
  if (!png) {
    std::fprintf(stderr, "%s: %s\n", look.name, png.ErrorMessage().c_str());
    return false;
  }
  const std::string name = look.name;
  return engine::Files::WriteAllBytes(folder / (name + ".png"), png.Value()) &&
         engine::Files::WriteAllText(folder / (name + ".xml"), xml) &&
         engine::Files::WriteAllText(folder / (name + "Animator.json"), Controller(look).dump(2) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_characters <assets folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Characters";
  if (!engine::Files::CreateDirectories(folder)) return 1;
  // The player faces left towards the opponent standing on the left; the opponent faces right.
  const Look looks[] = {
      {"Mira",
       {{0.98f, 0.84f, 0.72f},
        {0.22f, 0.78f, 0.82f},
        {0.95f, 0.36f, 0.56f},
        {0.26f, 0.24f, 0.42f},
        {0.99f, 0.86f, 0.25f},
        {0.12f, 0.09f, 0.18f}},
       true,
       false},
      {"Orin",
       {{0.80f, 0.62f, 0.48f},
        {0.36f, 0.20f, 0.58f},
        {0.99f, 0.55f, 0.18f},
        {0.16f, 0.22f, 0.30f},
        {0.40f, 0.90f, 0.60f},
        {0.10f, 0.08f, 0.14f}},
       false,
       true},
  };
  for (const Look& look : looks)
    if (!Write(look, folder)) return 1;
  return 0;
}
