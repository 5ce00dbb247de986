#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"

namespace tapline {

// Tints a sprite with the colour of a stage video, in step with it. Inside the authoring editor, with no
// colours stored yet, it records the average colour of every video frame that differs from the last one
// recorded by more than `deltaColorChange` / 255 in red, green or blue, with the video time; in play it
// only replays the stored lists by the video's clock, one colour per frame at most and never backwards,
// without reading any video pixels. Which of the two it does is decided once, at start.
class ColorFromVideo : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::Drawable> rend;  // shows the video while recording
  std::vector<engine::Color> Colors;
  std::vector<double> ColorTimes;  // seconds of video time, one per colour
  int deltaColorChange = 5;        // steps of 1/255 per channel
  engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;

  ColorFromVideo() = default;
  // Copies start without a recording texture; a recording copy makes its own.
  ColorFromVideo(const ColorFromVideo& other);

  void Start() override;

  // The mean red, green and blue of the texture's 8-bit pixels, each truncated to a whole step of 1/255;
  // alpha 1.
  static engine::Color AverageColor(const engine::Texture2D& texture);

  static void Describe(engine::TypeBuilder<ColorFromVideo>& type);

 private:
  engine::Routine RecordColors();
  engine::Routine PlayColors();
  void OnVideoFrameReady(engine::VideoPlayer& source, int64_t frame);

  engine::Color lastColor{0, 0, 0, 0};
  engine::Ref<engine::Texture2D> videoTexture;
  std::unique_ptr<engine::Texture2D> readTexture;
};

}  // namespace tapline
