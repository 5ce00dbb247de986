#pragma once

#include <vector>

#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/video/video_clip.h"

namespace tapline {

// What a stage's ColorFromVideo keeps when the authoring editor records a clip.
struct VideoColorRecording {
  std::vector<engine::Color> colors;
  std::vector<double> times;
};

// Plays the clip once on `world`, one frame period per step, through a ColorFromVideo that starts with no
// colours, and returns what it recorded. The device must say it is the editor, as recording needs; an
// error when it does not, or when the clip does not play to its end. Preparing waits in real time (at
// most 30 s) without moving the video clock.
engine::Result<VideoColorRecording> RecordVideoColors(engine::World& world, engine::VideoClip& clip);

}  // namespace tapline
