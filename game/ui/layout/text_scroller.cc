/*
 * Scrolls a text with one linear tween per pass. Awake stores the resting position through Init,
 * and Start may call MoveText, which repeats the text if asked and begins the first Pass. Each
 * finished tween calls Pass again, which makes the loop endless. The tween is registered under the
 * text's rect, and StopTween uses that same target to end it.
 */
#include "game/ui/layout/text_scroller.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace tapline {
namespace {

engine::RectTransform* RectOf(const engine::UiText* text) {
  return text ? text->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void TextScroller::Awake() {
  Init();
}

void TextScroller::Start() {
  if (auToStart) MoveText();
}

void TextScroller::Init() {
  const engine::UiText* text = uiText.Get();
  // While the text is missing the flag stays unset, so a later Init can still store the position.
  if (initialized || !text) return;
  initialized = true;
  startLocalPosition = text->GetTransform()->LocalPosition();
}

void TextScroller::StopTween() {
  if (engine::RectTransform* rect = RectOf(uiText.Get()))
    engine::Tweens::Kill(engine::Ref<engine::Object>(rect));
}

void TextScroller::Stop() {
  // The tween goes first, or it would move the text away again after the reset.
  StopTween();
  if (engine::UiText* text = uiText.Get()) text->GetTransform()->SetLocalPosition(startLocalPosition);
}

bool TextScroller::IsOverflow() const {
  const engine::UiText* text = uiText.Get();
  const engine::RectTransform* rect = RectOf(text);
  // A non-null rect implies a non-null text. Preferred width 320 in a rect 300 wide overflows at
  // offset 0 but not at offset 25.
  return rect && text->PreferredWidth() > rect->GetRect().width + offsetOverflow;
}

void TextScroller::OnTextChange() {
  // Without this the old tween and the new one would both move the same rect.
  StopTween();
  MoveText();
}

void TextScroller::MoveText() {
  engine::UiText* text = uiText.Get();
  if (!text) return;
  if (numberTextDupplicate > 1) {
    const std::string once = text->Text();
    std::string shown = once;
    // "Hi" with a count of 3 becomes "Hi Hi Hi". This is done here and not in Pass, which repeats
    // and would lengthen the text each time.
    for (int i = 1; i < numberTextDupplicate; ++i) shown += " " + once;
    text->SetText(shown);
  }
  Pass();
}

void TextScroller::Pass() {
  engine::UiText* text = uiText.Get();
  engine::RectTransform* rect = RectOf(text);
  if (!rect) return;
  // The duration below divides by the speed; the negated test refuses NaN as well as zero and
  // negative values.
  if (!(speed > 0)) {
    engine::Log::Error("TextScroller on " + ObjectName() + " has no speed to scroll at");
    return;
  }
  // Measured anew for each pass, so a changed text gets the right distance from the next pass on.
  const float width = text->PreferredWidth();
  const float screen = static_cast<float>(engine::Screen::Width());
  const float start = moveRight ? -width : screen + offsetX;
  const float end = moveRight ? screen : -width;
  rect->SetAnchoredPosition({start, rect->AnchoredPosition().y});
  const engine::Ref<engine::RectTransform> target(rect);
  // The callbacks hold handles and not raw pointers, because the text or this component may be
  // destroyed while the tween runs.
  const engine::Ref<TextScroller> self(this);
  engine::Tweens::To([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                     [target](float x) {
                       if (engine::RectTransform* r = target.Get())
                         r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                     },
                     end, std::fabs(end - start) / speed / 200)
      .SetEase(engine::Ease::Linear)
      .SetTarget(engine::Ref<engine::Object>(rect))
      .OnComplete([self] {
        if (TextScroller* scroller = self.Get()) scroller->Pass();
      });
}

void TextScroller::Describe(engine::TypeBuilder<TextScroller>& type) {
  type.Field("uiText", &TextScroller::uiText)
      .Field("speed", &TextScroller::speed)
      .Field("moveRight", &TextScroller::moveRight)
      .Field("numberTextDupplicate", &TextScroller::numberTextDupplicate)
      .Field("offsetX", &TextScroller::offsetX)
      .Field("auToStart", &TextScroller::auToStart)
      .Field("offsetOverflow", &TextScroller::offsetOverflow)
      .Operation("Init", &TextScroller::Init)
      .Operation("Stop", &TextScroller::Stop)
      .Operation("OnTextChange", &TextScroller::OnTextChange)
      .Operation("MoveText", &TextScroller::MoveText);
}

}  // namespace tapline
