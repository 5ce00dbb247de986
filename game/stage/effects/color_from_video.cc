/*
 * Builds and replays a timed list of colours that follows a video. Start picks one of two
 * routines: RecordColors hooks OnVideoFrameReady to the player, which averages each frame and
 * appends to Colors and ColorTimes, while PlayColors walks those lists by the player's clock. The
 * two lists are parallel, so an entry in one belongs to the entry at the same index in the other.
 */
#include "game/stage/effects/color_from_video.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/platform/application.h"
#include "engine/services/services.h"

namespace tapline {

// The working texture has a single owner and is left out; lastColor also starts afresh, so a copy
// compares its first frame with black.
ColorFromVideo::ColorFromVideo(const ColorFromVideo& other)
    : Component(other),
      videoPlayer(other.videoPlayer),
      rend(other.rend),
      Colors(other.Colors),
      ColorTimes(other.ColorTimes),
      deltaColorChange(other.deltaColorChange),
      targetSpriteRenderer(other.targetSpriteRenderer) {}

// With no colours outside the editor neither routine starts, and the sprite keeps the colour it
// has.
void ColorFromVideo::Start() {
  if (Colors.empty() && engine::Services::Device().IsEditor()) {
    // The 2 x 2 size is a placeholder; the first frame that arrives resizes it.
    readTexture = std::make_unique<engine::Texture2D>(2, 2);
    engine::Application::SetRunInBackground(true);
    StartCoroutine(RecordColors());
    return;
  }
  if (!Colors.empty()) StartCoroutine(PlayColors());
}

engine::Routine ColorFromVideo::RecordColors() {
  // The player is tested again on each pass because it can disappear while the routine waits for
  // it to be prepared.
  while (!videoPlayer || !videoPlayer->IsPrepared()) {
    if (!videoPlayer) {
      engine::Log::Error("ColorFromVideo on " + ObjectName() + " has no video player to record");
      co_return;
    }
    co_yield engine::Wait::NextFrame();
  }
  engine::VideoPlayer* player = videoPlayer.Get();
  videoTexture = player->OutputTexture();
  if (engine::Drawable* shown = rend.Get()) shown->GetMaterial()->SetMainTexture(videoTexture.Get());
  // The notice outlives the recording routine; it does nothing once this component is gone.
  player->FrameReady().Add(
      [self = engine::Ref<ColorFromVideo>(this)](engine::VideoPlayer& source, int frame) {
        if (ColorFromVideo* recorder = self.Get()) recorder->OnVideoFrameReady(source, frame);
      });
  engine::Log::Info("Playing Video");
  // This loop only logs progress and notices the end; the colours are gathered by the frame notice
  // added above.
  while (true) {
    if (!videoPlayer || !videoPlayer->IsPlaying()) {
      engine::Log::Info("Done Playing Video");
      co_return;
    }
    engine::Log::Warning("Video Time: " +
                         std::to_string(static_cast<int64_t>(std::floor(videoPlayer->Time()))));
    co_yield engine::Wait::NextFrame();
  }
}

void ColorFromVideo::OnVideoFrameReady(engine::VideoPlayer& source, int64_t /*frame*/) {
  const engine::Texture2D* frame = source.OutputTexture();
  if (!frame || !readTexture) return;
  if (readTexture->Width() != frame->Width() || readTexture->Height() != frame->Height())
    readTexture->Resize(frame->Width(), frame->Height());
  readTexture->SetPixels32(frame->GetPixels32());
  readTexture->Apply();

  const engine::Color c = AverageColor(*readTexture);
  const float threshold = static_cast<float>(deltaColorChange) / 255.0f;
  // One channel over the threshold is enough. With deltaColorChange 5, red going from 100 to 104
  // is skipped and from 100 to 106 is recorded. lastColor moves only on a recorded frame, so a
  // slow drift adds up until it counts, and an almost black opening is not recorded.
  if (!(std::fabs(c.r - lastColor.r) > threshold) && !(std::fabs(c.g - lastColor.g) > threshold) &&
      !(std::fabs(c.b - lastColor.b) > threshold))
    return;
  lastColor = c;
  Colors.push_back(c);
  ColorTimes.push_back(source.Time());
  if (engine::SpriteRenderer* target = targetSpriteRenderer.Get()) target->SetColor(c);
}

engine::Color ColorFromVideo::AverageColor(const engine::Texture2D& texture) {
  const std::vector<engine::Color32> pixels = texture.GetPixels32();
  float r = 0, g = 0, b = 0;
  for (const engine::Color32& p : pixels) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  // At least 1, so a texture without pixels gives black instead of a division by zero.
  const float count = static_cast<float>(std::max<size_t>(pixels.size(), 1));
  // Red values 10 and 15 sum to 25, average 12.5 and truncate to 12, giving 12/255.
  const auto step = [count](float sum) { return std::clamp(std::trunc(sum / count), 0.0f, 255.0f) / 255.0f; };
  return {step(r), step(g), step(b), 1};
}

engine::Routine ColorFromVideo::PlayColors() {
  if (Colors.size() != ColorTimes.size())
    engine::Log::Warning("ColorFromVideo on " + ObjectName() + ": " + std::to_string(Colors.size()) +
                         " colours for " + std::to_string(ColorTimes.size()) +
                         " times; the extra ones are left");
  const size_t count = std::min(Colors.size(), ColorTimes.size());
  size_t index = 0;
  while (count > 0) {
    const engine::VideoPlayer* player = videoPlayer.Get();
    // A missing player reads as time 0, so the routine keeps waiting as long as the last stored
    // time is above 0.
    const double time = player ? player->Time() : 0;
    if (!(time < ColorTimes[count - 1])) co_return;
    // An if, not a loop: should the clock jump past three entries at once, they are applied on
    // three successive frames.
    if (index < count && time > ColorTimes[index]) {
      if (engine::SpriteRenderer* target = targetSpriteRenderer.Get()) target->SetColor(Colors[index]);
      ++index;
    }
    co_yield engine::Wait::NextFrame();
  }
}

void ColorFromVideo::Describe(engine::TypeBuilder<ColorFromVideo>& type) {
  type.Field("videoPlayer", &ColorFromVideo::videoPlayer)
      .Field("rend", &ColorFromVideo::rend)
      .Field("Colors", &ColorFromVideo::Colors)
      .Field("ColorTimes", &ColorFromVideo::ColorTimes)
      .Field("deltaColorChange", &ColorFromVideo::deltaColorChange)
      .Field("targetSpriteRenderer", &ColorFromVideo::targetSpriteRenderer);
}

}  // namespace tapline
