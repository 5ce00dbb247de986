/*
 * Holds the pictures and sounds of a three-step countdown as plain references, with no behaviour
 * of its own.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// A countdown object: the sprites and clips of its ready, set and go steps.
class IntroData : public engine::Component {
 public:
  // Nothing here fills or checks these references, so code that reads them has to allow for an
  // empty one.
  engine::Ref<engine::Sprite> readySprite;
  engine::Ref<engine::Sprite> setSprite;
  engine::Ref<engine::Sprite> goSprite;
  engine::Ref<engine::AudioClip> readyClip;
  engine::Ref<engine::AudioClip> setClip;
  engine::Ref<engine::AudioClip> goClip;

  // A further sprite or clip needs its own entry here to be known to the type builder.
  static void Describe(engine::TypeBuilder<IntroData>& type) {
    type.Field("readySprite", &IntroData::readySprite)
        .Field("setSprite", &IntroData::setSprite)
        .Field("goSprite", &IntroData::goSprite)
        .Field("readyClip", &IntroData::readyClip)
        .Field("setClip", &IntroData::setClip)
        .Field("goClip", &IntroData::goClip);
  }
};

}  // namespace tapline
