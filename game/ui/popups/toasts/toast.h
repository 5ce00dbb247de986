#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Takes back a toast view whose toast has ended.
class IToastOwner {
 public:
  virtual ~IToastOwner() = default;
  virtual void backToCache(engine::GameObject* view) = 0;
};

// One toast view: shows its text centred across the screen, the foot of its box kStartHeight of the canvas
// height above the bottom safe edge (so it stays on screen at any shape) and never lower than kMargin above
// a bottom banner's strip, its text wrapped when one line would not fit within kMargin of the screen's
// sides, rises 50 units over 2.5 seconds of game time (scaled: it stands still while the game is paused),
// then hides itself, goes back to its owner and calls the done callback. Its box takes the text's size
// and its padding two fixed steps of real time after it starts, once the text has been laid out; it grows
// upwards from its foot.
class Toast : public engine::Component {
 public:
  static constexpr float kRise = 50;
  static constexpr float kDuration = 2.5f;
  // Added to the text's size: at the sides the rounded ends of the box's picture, which the text must
  // not run into; above and below some air.
  static constexpr float kPaddingX = 64;
  static constexpr float kPaddingY = 20;
  // The least room between the box and the screen's sides, in canvas units.
  static constexpr float kMargin = 20;
  // 240 units above the bottom on the 720×1280 portrait reference.
  static constexpr float kStartHeight = 0.1875f;

  engine::Ref<engine::UiText> textView;
  engine::Ref<engine::RectTransform> rectTransform;
  std::string infoText;

  // `owner` must be a component that implements IToastOwner.
  void showToast(engine::Component* owner, const std::string& text, std::function<void()> callback);
  void FitToText();
  // The anchored y its foot starts at, from the centre of the canvas it is shown on.
  float StartPosition() const;
  void OnComplete();

  static void Describe(engine::TypeBuilder<Toast>& type);

 private:
  // The root canvas over the view, laid out for the current screen; null off a canvas.
  engine::Canvas* FittedRootCanvas() const;
  // Wraps the text at the screen's width less the margins when one line is wider.
  void FitWidth(engine::UiText& label) const;

  engine::Ref<engine::Component> owner_;
  std::function<void()> doneCallback_;
};

}  // namespace tapline
