#pragma once

// The built-in stages' videos: the frames of each stage clip, the sprites around it, and the stage objects
// that play it and tint a glow with the colours recorded from it.

#include <cairo.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The neon week's sign: a small screen over the skyline whose colour runs through the four lane colours.
inline constexpr const char* kNeonSignClip = "neon-sign";
inline constexpr int kNeonSignFrames = 48, kNeonSignWidth = 96, kNeonSignHeight = 54;
// The id of the sign's ColorFromVideo in the stage document, where tools/make_videos.sh records its
// colours.
inline constexpr const char* kNeonSignColorsId = "SignColors";

// Frame `t` (0 at the first frame, 1 at the last) of the sign's clip, at the origin.
void DrawNeonSignFrame(cairo_t* cr, double t);

// The screen the sign shows before its first picture, and the glow the recorded colours tint.
void AddStageVideoSprites(std::vector<Sprite>& sprites);

// The objects of the week's stage video, placed under its sky layer; empty when the week has none.
nlohmann::ordered_json StageVideoObjects(std::string_view week);

// Carries the colours tools/record_video_colors recorded into the stage document at `file` over into the
// newly drawn `stage`, whose lists start empty, so drawing the stages again keeps them. Nothing when the
// file is missing or holds no recording.
void KeepRecordedColors(nlohmann::ordered_json& stage, const std::filesystem::path& file);

}  // namespace tapline
