/*
 * Reloads a video-site stream and reports through flags how the load ended.
 */
#include "game/audio/youtube_video_player.h"

namespace tapline {

void YoutubeVideoPlayer::Describe(engine::TypeBuilder<YoutubeVideoPlayer>& type) {
  type.Field("url", &YoutubeVideoPlayer::url).Field("startTime", &YoutubeVideoPlayer::startTime);
}

void YoutubeVideoPlayer::Preload() {
  isYoutubeReadyToStart = isVideoPlayerSeekComplete = isYoutubeLoadError = false;
  // The previous call's listeners go first; otherwise repeated preloads would pile them up and one
  // ready event would seek several times.
  ReadyToStart().Remove(readyListener_);
  LoadError().Remove(errorListener_);
  readyListener_ = ReadyToStart().Add([this](engine::VideoSiteStream& stream) {
    stream.Seek(startTime);
    isYoutubeReadyToStart = isVideoPlayerSeekComplete = true;
  });
  errorListener_ =
      LoadError().Add([this](engine::VideoSiteStream&, const std::string&) { isYoutubeLoadError = true; });
  // Loading begins only after both listeners are in place, so even an immediate outcome reaches
  // the flags.
  engine::VideoSiteStream::Preload(url);
}

}  // namespace tapline
