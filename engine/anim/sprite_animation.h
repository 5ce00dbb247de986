#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/sprite_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// Plays one clip at a time from a list, with no state machine: the default clip (`defaultClip`, else
// the first) on Play(), another by name. It sets the sprite of the object's SpriteRenderer each frame
// by scaled time; a clip that does not loop stops on its last frame. With `playAutomatically` the
// default clip starts in Start.
class SpriteAnimation : public Component {
 public:
  void AddClip(SpriteClip clip);
  const std::vector<SpriteClip>& GetClips() const { return clips_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

  // From the clip's start; false (nothing changes) when there is no such clip.
  bool Play();
  bool Play(std::string_view clip);
  // Stops where it is; the frame stays.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view clip) const { return playing_ && timeline_.Name() == clip; }
  // Seconds into the clip being played (or last played).
  float Time() const { return time_; }

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<SpriteAnimation>& t);

 private:
  void PlayDefault() { Play(); }
  void ShowFrame() const;

  std::vector<SpriteClip> clips_;
  std::string defaultClip_;
  bool playAutomatically_ = false;

  ClipTimeline timeline_;
  bool playing_ = false;
  float time_ = 0;
  unsigned plays_ = 0;  // counts Play calls, so an update sees when an event restarted playback
};

}  // namespace engine
