#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/video/video_clip.h"

namespace engine {

// An in-game animation made of a video: each time its object is activated it plays the object's
// VideoPlayer (added when missing; given the clip when one is set here), and after the clip's length
// plus kExtraSeconds of scaled time from the end of the preparation, it stops the player and hides the
// object. A preparation that fails hides it a second after the failure.
class TimedVideoObject : public Component {
 public:
  static constexpr float kExtraSeconds = 1;

  VideoClip* Clip() const { return clip_.Get(); }
  void SetClip(VideoClip* clip) { clip_ = clip; }

  void OnEnable() override;

  static void Describe(TypeBuilder<TimedVideoObject>& type);

 private:
  Routine Show();

  Ref<VideoClip> clip_;
};

}  // namespace engine
