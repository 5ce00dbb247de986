/*
 * Records a clip by building a temporary object with a video player and a ColorFromVideo and
 * stepping the given world by hand. Steps of zero length pass while the player prepares; after
 * that each step is one frame period. The temporary object is destroyed whether or not the
 * recording succeeded.
 */
#include "game/devtools/video_color_recorder.h"

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/services/services.h"
#include "engine/video/video_player.h"
#include "game/stage/effects/color_from_video.h"

namespace tapline {

engine::Result<VideoColorRecording> RecordVideoColors(engine::World& world, engine::VideoClip& clip) {
  if (!engine::Services::Device().IsEditor())
    return engine::Error{"video colours are recorded only on the editor device"};
  engine::GameObject* host = engine::GameObject::Create("video colour recording");
  auto* player = host->AddComponent<engine::VideoPlayer>();
  player->SetPlayOnAwake(false);
  player->SetRenderMode(engine::VideoRenderMode::ApiOnly);
  player->SetClip(&clip);
  auto* recorder = host->AddComponent<ColorFromVideo>();
  recorder->videoPlayer = player;
  world.Step(0);
  player->Play();

  // The answer if playback never begins; it is replaced once the clip plays.
  engine::Result<VideoColorRecording> outcome = engine::Error{"the clip does not start playing"};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Also stops before the deadline when the player is neither preparing nor prepared, since
  // waiting longer would then change nothing.
  while (!player->IsPlaying() && std::chrono::steady_clock::now() < deadline &&
         (player->IsPreparing() || player->IsPrepared())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step(0);
  }
  if (player->IsPlaying()) {
    const double period = 1 / clip.FrameRate();
    // The bound ends the loop for a clip that never stops, with ten steps of slack: 300 frames
    // allow at most 311 steps.
    for (int step = 0; player->IsPlaying() && step <= clip.FrameCount() + 10; ++step) world.Step(period);
    if (player->IsPlaying())
      outcome = engine::Error{"the clip does not end"};
    else
      outcome = VideoColorRecording{recorder->Colors, recorder->ColorTimes};
  }
  engine::DestroyImmediate(host);
  return outcome;
}

}  // namespace tapline
