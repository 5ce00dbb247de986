#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"

namespace tapline {

// The room the banner takes at the bottom of the screen. It watches the banner every frame and raises
// onSizeChanged whenever that height changes: shown, hidden or resized. The ads manager places it with
// its first banner.
class BannerArea : public engine::Component {
 public:
  inline static engine::Ref<BannerArea> ins;
  // The banner's height over its width in pixels; 0 while no banner shows.
  inline static float heightDevideWidth = 0;

  engine::EventList<> onSizeChanged;

  static void Describe(engine::TypeBuilder<BannerArea>&) {}
  void Awake() override { ins = this; }
  void OnDestroy() override {
    if (ins.Get() == this) ins.Reset();
  }
  void LateUpdate() override;

  // Pixels the banner takes; 0 while none shows.
  int Height() const { return height_; }

 private:
  int height_ = 0;
};

}  // namespace tapline
