/*
 * Puts a line of text on screen, typed or at once, and can clear it later. Play cancels what an
 * earlier call left running, then both ways of showing meet in StartHideWait, which clears now or
 * after a wait. Clearing empties the text but leaves the object active.
 */
#include "game/stage/effects/text_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "engine/font/rich_text.h"
#include "engine/tween/tweens.h"

namespace tapline {

void TextAnimation::Describe(engine::TypeBuilder<TextAnimation>& type) {
  type.Field("textUI", &TextAnimation::textUI)
      .Field("isPlayAnimation", &TextAnimation::isPlayAnimation)
      .Field("autoHideWhenFinish", &TextAnimation::autoHideWhenFinish)
      .Field("timeDisplayBeforeHide", &TextAnimation::timeDisplayBeforeHide);
}

void TextAnimation::Play(const std::string& text) {
  GetGameObject()->SetActive(true);
  // Otherwise the wait of the previous line would erase this one early.
  if (hideWait) StopCoroutine(hideWait);
  engine::UiText* line = textUI.Get();
  if (!line) return;
  // An earlier line still typing would otherwise keep overwriting this one.
  engine::Tweens::Kill(line);
  if (!isPlayAnimation) {
    line->SetText(text);
    if (autoHideWhenFinish) StartHideWait();
    return;
  }
  line->SetText("");
  const engine::Ref<engine::UiText> target = line;
  const engine::Ref<TextAnimation> self = this;
  engine::Tweens::TypeText(
      [target, text](int shown) {
        // Each step sets a prefix cut from the full text instead of appending, so the result does
        // not depend on what the widget held.
        if (engine::UiText* typed = target.Get()) typed->SetText(engine::RichTextPrefix(text, shown));
      },
      text)
      .SetTarget(line)
      .OnComplete([self] {
        if (TextAnimation* animation = self.Get()) animation->OnTypingComplete();
      });
}

void TextAnimation::OnTypingComplete() {
  if (autoHideWhenFinish) StartHideWait();
}

void TextAnimation::StartHideWait() {
  // With 0, a typed line is cleared as soon as its last character is out.
  if (timeDisplayBeforeHide <= 0) {
    ClearText();
    return;
  }
  hideWait = StartCoroutine(WaitThenClear(static_cast<float>(timeDisplayBeforeHide)));
}

engine::Routine TextAnimation::WaitThenClear(float seconds) {
  co_yield engine::Wait::Seconds(seconds);
  ClearText();
}

void TextAnimation::ClearText() {
  if (engine::UiText* line = textUI.Get()) line->SetText("");
}

}  // namespace tapline
