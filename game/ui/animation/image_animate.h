#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/ui/animation/image_animate_data.h"

namespace tapline {

// Frame-by-frame sprites on this object's widget image and/or sprite renderer, on scaled time. A run shows
// frame 0 at Play and again at its first step; a step needs more than `timeChange` gathered and changes at
// most one frame per rendered frame, carrying the rest. There is no completion event: a one-shot run stays
// on its last frame.
class ImageAnimate : public engine::Component {
 public:
  using SpriteList = std::vector<engine::Ref<engine::Sprite>>;

  SpriteList spriteList;  // the default list, taken at start and at each Play
  std::vector<ImageAnimateData> dataList;
  float timeChange = 0;  // 0 or less freezes the run
  bool isLoop = true;
  bool autoPlay = true;

  void Start() override;
  void Update() override;

  void Play();
  // The first named list called exactly `name`; the default list when none is.
  void Play(const std::string& name);
  // Ends the run on the current list's last frame.
  void Stop();
  void UpdateSpriteList(const SpriteList& sprites);
  // Shows frame `index` modulo the list length; the run state stays as it is.
  void UpdateSprite(int index);

  bool IsAnimating() const { return isAnimating; }
  int FrameIndex() const { return frameIndex; }
  const SpriteList& CurrentSprites() const { return currentSprites; }

  static void Describe(engine::TypeBuilder<ImageAnimate>& type);

 private:
  void Run(const SpriteList& sprites);
  int Length() const { return static_cast<int>(currentSprites.size()); }

  SpriteList currentSprites;
  engine::Ref<engine::UiImage> targetImage;
  engine::Ref<engine::SpriteRenderer> targetRenderer;
  float frameTimer = 0;
  int frameIndex = 0;  // grows without wrapping while a loop runs
  bool isAnimating = false;
};

}  // namespace tapline
