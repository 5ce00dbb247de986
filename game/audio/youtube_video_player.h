#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/video/video_site_stream.h"

namespace tapline {

// A stage's video-site player: the stream of its configured address, preloaded on request and started
// from its start time. Only what the stage sequences and the video preload ask of it is here.
class YoutubeVideoPlayer : public engine::VideoSiteStream {
 public:
  std::string url;
  // Seconds into the media where play starts.
  float startTime = 0;
  // Set once the preload is ready (and the stream stands at startTime), or once it failed.
  bool isYoutubeReadyToStart = false;
  bool isVideoPlayerSeekComplete = false;
  bool isYoutubeLoadError = false;

  static void Describe(engine::TypeBuilder<YoutubeVideoPlayer>& type);

  // Loads `url` afresh; the flags above tell how it ends (the stream's own time-out ends it in an error).
  void Preload();
  bool isPlayed() const { return HasPlayed(); }
  // Seconds of media; 0 until ready.
  float GetLength() const { return static_cast<float>(Duration()); }

 private:
  int readyListener_ = 0;
  int errorListener_ = 0;
};

}  // namespace tapline
