#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// A marquee for one text: moves it across the screen at `speed` × 200 canvas units per second of scaled
// time and starts over at the other side, endlessly, until Stop or a new text.
class TextScroller : public engine::Component {
 public:
  engine::Ref<engine::UiText> uiText;
  float speed = 1;
  bool moveRight = true;
  int numberTextDupplicate = 1;  // copies of the text in a row, a blank between
  float offsetX = 0;             // extra start distance of right-to-left passes
  bool auToStart = true;
  float offsetOverflow = 0;

  void Awake() override;
  void Start() override;

  // Remembers the text's position; only the first call counts.
  void Init();
  // Stops the movement and puts the text back where Init found it.
  void Stop();
  bool IsOverflow() const;
  // Stops the current pass and scrolls the text the widget holds now.
  void OnTextChange();
  void MoveText();

  static void Describe(engine::TypeBuilder<TextScroller>& type);

 private:
  void Pass();
  void StopTween();

  engine::Vector3 startLocalPosition;
  bool initialized = false;
};

}  // namespace tapline
