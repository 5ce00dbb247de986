/*
 * Forwards a video player's start and end-point events to the component's own event lists; Start
 * makes the subscriptions, so nothing is forwarded before it runs.
 */
#include "game/audio/video_player_listener.h"

#include "engine/core/game_object.h"

namespace tapline {

void VideoPlayerListener::Describe(engine::TypeBuilder<VideoPlayerListener>& type) {
  type.Field("videoPlayer", &VideoPlayerListener::videoPlayer)
      .Field("OnVideoStart", &VideoPlayerListener::OnVideoStart)
      .Field("OnVideoStop", &VideoPlayerListener::OnVideoStop);
}

void VideoPlayerListener::Start() {
  if (!videoPlayer) videoPlayer = GetGameObject()->GetComponent<engine::VideoPlayer>();
  engine::VideoPlayer* video = videoPlayer.Get();
  if (!video) return;
  // The callbacks hold a Ref instead of `this`, so an event raised after the listener is gone
  // finds null and does nothing.
  const engine::Ref<VideoPlayerListener> self(this);
  video->Started().Add([self](engine::VideoPlayer&) {
    if (VideoPlayerListener* listener = self.Get()) listener->OnVideoStart.Invoke();
  });
  video->LoopPointReached().Add([self](engine::VideoPlayer&) {
    if (VideoPlayerListener* listener = self.Get()) listener->OnVideoStop.Invoke();
  });
}

}  // namespace tapline
