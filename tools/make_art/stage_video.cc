#include "tools/make_art/stage_video.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/io/files.h"

namespace tapline {
namespace {

Rgb Mix(Rgb a, Rgb b, double share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share};
}

// The component of the sign's colours anywhere in the document; null when it has none.
template <class Json>
Json* SignColors(Json& node) {
  if (node.is_object() && node.value("id", "") == kNeonSignColorsId) return &node;
  if (!node.is_structured()) return nullptr;
  for (auto& child : node)
    if (Json* found = SignColors(child)) return found;
  return nullptr;
}

}  // namespace

void DrawNeonSignFrame(cairo_t* cr, double t) {
  // Through purple, cyan, green and red and back to purple; one of the four bars lit at a time. The sign
  // glows low, in deep shades of the lane colours: the notes fall across it, and a sign lit as bright as
  // they are would swallow them.
  const Rgb lanes[] = {kPurple, kCyan, kGreen, kRed, kPurple};
  const double along = t * 4;
  const int from = std::min(3, static_cast<int>(along));
  const Rgb light = Darker(Mix(lanes[from], lanes[from + 1], along - from), 0.38);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_paint(cr);
  RoundedRect(cr, 3, 3, kNeonSignWidth - 6, kNeonSignHeight - 6, 8);
  const Rgb back = Darker(light, 0.4);
  cairo_set_source_rgb(cr, back.r, back.g, back.b);
  cairo_fill_preserve(cr);
  const Rgb rim = Darker(light, 0.8);
  cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  const int lit = static_cast<int>(t * (kNeonSignFrames - 1) / 3) % 4;
  for (int bar = 0; bar < 4; ++bar) {
    const Rgb shade = bar == lit ? light : Darker(light, 0.6);
    RoundedRect(cr, 14 + bar * 18, 14, 14, kNeonSignHeight - 28, 4);
    cairo_set_source_rgb(cr, shade.r, shade.g, shade.b);
    cairo_fill(cr);
  }
}

void AddStageVideoSprites(std::vector<Sprite>& sprites) {
  sprites.push_back(
      {"Stages/effects/sign-screen", kNeonSignWidth, kNeonSignHeight, [](cairo_t* cr, double x, double y) {
         RoundedRect(cr, x + 3, y + 3, kNeonSignWidth - 6, kNeonSignHeight - 6, 8);
         cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
         cairo_fill(cr);
       }});
  // White, so the tint is the colour: a haze at the middle, gone at the edge, as the notes fall through it.
  // The sign's colours are deep, so the haze is thick enough to show them and still stays dark.
  sprites.push_back({"Stages/effects/sign-glow", 256, 256, [](cairo_t* cr, double x, double y) {
                       cairo_pattern_t* glow =
                           cairo_pattern_create_radial(x + 128, y + 128, 16, x + 128, y + 128, 128);
                       cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.6);
                       cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
                       cairo_set_source(cr, glow);
                       cairo_paint(cr);
                       cairo_pattern_destroy(glow);
                     }});
}

nlohmann::ordered_json StageVideoObjects(std::string_view week) {
  if (week != "neon-week") return nlohmann::ordered_json::array();
  // Local to the sky layer: over the skyline, left of the moon. The video waits for the song: the game
  // prepares stage videos before the song and plays them as its music starts.
  const nlohmann::ordered_json position = {-1.2, 4.0, 0};
  return {
      // Clear until the video gives it its first colour, so no white haze shows before the sign lights.
      {{"name", "Sign glow"},
       {"position", position},
       {"scale", {3, 3, 1}},
       {"components",
        {{{"type", "SpriteRenderer"},
          {"id", "SignGlow"},
          {"fields",
           {{"sprite", {{"asset", "Sprites/Stages/effects/sign-glow"}}},
            {"color", {0, 0, 0, 0}},
            {"sortingOrder", -29}}}}}}},
      {{"name", "Sign"},
       {"position", position},
       {"scale", {2.6, 2.6, 1}},
       {"components",
        {{{"type", "SpriteRenderer"},
          {"fields", {{"sprite", {{"asset", "Sprites/Stages/effects/sign-screen"}}}, {"sortingOrder", -28}}}},
         {{"type", "VideoPlayer"},
          {"id", "SignVideo"},
          {"fields",
           {{"clip", {{"asset", std::string("Video/") + kNeonSignClip}}},
            {"playOnAwake", false},
            {"renderMode", "MaterialOverride"}}}},
         {{"type", "ColorFromVideo"},
          {"id", kNeonSignColorsId},
          {"fields",
           {{"videoPlayer", {{"id", "SignVideo"}}},
            {"targetSpriteRenderer", {{"id", "SignGlow"}}},
            {"Colors", nlohmann::ordered_json::array()},
            {"ColorTimes", nlohmann::ordered_json::array()}}}}}}}};
}

void KeepRecordedColors(nlohmann::ordered_json& stage, const std::filesystem::path& file) {
  nlohmann::ordered_json* drawn = SignColors(stage);
  if (!drawn || !engine::Files::Exists(file)) return;
  auto text = engine::Files::ReadAllText(file);
  if (!text) return;
  nlohmann::ordered_json existing = nlohmann::ordered_json::parse(text.Value(), nullptr, false);
  const nlohmann::ordered_json* recorded = SignColors(std::as_const(existing));
  if (!recorded) return;
  const auto fields = recorded->find("fields");
  if (fields == recorded->end()) return;
  for (const char* list : {"Colors", "ColorTimes"})
    if (const auto kept = fields->find(list); kept != fields->end()) (*drawn)["fields"][list] = *kept;
}

}  // namespace tapline
