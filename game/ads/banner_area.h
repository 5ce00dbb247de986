#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// The strip the bottom banner takes, kept inside the game's own layout: the banner code publishes the
// banner's shape in heightDevideWidth, and each frame a change of it (compared exactly) resizes the area
// to trunc(canvas width × ratio + 10) canvas units, puts the listed widgets' bottoms on its top edge and
// tells the listeners. It looks again late in the frame, so a banner shown by a routine or a later update
// is applied before that frame is drawn. With no banner the strip is still 10 units high.
class BannerArea : public engine::Component {
 public:
  // The area made last; other components reach it through this (and check that it still exists).
  inline static engine::Ref<BannerArea> ins;
  // The banner's height over its width in pixels; 0 while no banner shows.
  inline static float heightDevideWidth = 0;
  static constexpr float kMargin = 10;
  // What the development key B fakes as a banner's shape.
  static constexpr float kFakeRatio = 0.1f;

  // The ratio last applied; -1 makes the first active frame apply whatever is current.
  float appliedRatio = -1;
  // Widgets whose bottom edge is kept on the strip's top; empty slots are skipped.
  std::vector<engine::Ref<engine::RectTransform>> listReposition;
  // Told after every resize; listeners read heightDevideWidth or the area's rectangle themselves.
  engine::EventList<> onSizeChanged;
  // Run after a resize with a ratio above 0, or of 0 or below.
  engine::EventList<> onShowBanner;
  engine::EventList<> onHideBanner;

  // The strip's height in canvas units for a canvas `canvasWidth` units wide.
  static int StripHeight(float canvasWidth, float ratio);
  // Puts the bottoms of `widgets` on the top of the strip of banner shape `ratio` in the root canvas of
  // `within`, as of the screen now; returns the strip's height in canvas units.
  static float RaiseOnStrip(engine::GameObject& within,
                            const std::vector<engine::Ref<engine::RectTransform>>& widgets, float ratio);

  static void Describe(engine::TypeBuilder<BannerArea>& type);
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // The area checks (and resizes) only while shown.
  void Show();
  void Hide();
  void ApplyBannerRatio(float ratio);

 private:
  void ApplyIfChanged();
};

}  // namespace tapline
