/*
 * Advances a private ClipTimeline by frame time, fires the events it passes and hands the current
 * frame to the object's renderer. Play builds the timeline from a list entry and rewinds; Update
 * carries on from there while playing_ is set. Both end in ShowFrame, so a new clip is visible
 * before the next Update.
 */
#include "engine/anim/sprite_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void SpriteAnimation::Describe(TypeBuilder<SpriteAnimation>& t) {
  t.Field("clips", &SpriteAnimation::clips_)
      .Field("defaultClip", &SpriteAnimation::defaultClip_)
      .Field("playAutomatically", &SpriteAnimation::playAutomatically_)
      .Operation("Play", &SpriteAnimation::PlayDefault)
      .Operation("Stop", &SpriteAnimation::Stop);
}

void SpriteAnimation::AddClip(SpriteClip clip) {
  clips_.push_back(std::move(clip));
}

bool SpriteAnimation::Play() {
  if (clips_.empty()) {
    Log::Warning(ToString() + ": Play() without clips");
    return false;
  }
  return Play(defaultClip_.empty() ? std::string_view(clips_.front().name) : std::string_view(defaultClip_));
}

bool SpriteAnimation::Play(std::string_view clip) {
  for (const SpriteClip& c : clips_) {
    if (c.name != clip) continue;
    // The timeline holds its own copy of the clip, so an event may change clips_ during playback.
    timeline_ = ClipTimeline(c);
    time_ = 0;
    playing_ = true;
    ++plays_;
    ShowFrame();
    return true;
  }
  Log::Warning(ToString() + ": no clip '" + std::string(clip) + "'");
  return false;
}

void SpriteAnimation::Stop() {
  playing_ = false;
}

void SpriteAnimation::Start() {
  // A clip already playing by now is left running, not rewound.
  if (playAutomatically_ && !playing_) Play();
}

void SpriteAnimation::Update() {
  if (!playing_) return;
  const float from = time_;
  time_ += Time::DeltaTime();
  // self is tested before the members in the loop below, since they can't be read once an event
  // has destroyed this component.
  const Ref<SpriteAnimation> self(this);
  const unsigned plays = plays_;
  for (const AnimationEvent& event : timeline_.EventsBetween(from, time_)) {
    FireAnimationEvent(event, GetGameObject());
    // An event may have destroyed this component, stopped it or started another clip.
    if (!self || !playing_ || plays != plays_) return;
  }
  if (!timeline_.Loop() && time_ >= timeline_.Length()) playing_ = false;
  ShowFrame();
}

void SpriteAnimation::ShowFrame() const {
  SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
  if (renderer && timeline_.HasFrames()) renderer->SetSprite(timeline_.SpriteAt(time_));
}

}  // namespace engine
