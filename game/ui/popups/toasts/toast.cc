/*
 * Runs one toast view from its showing to its return. showToast places the view, fits the text's
 * width and starts two things that run side by side: a short wait after which the box takes the
 * text's size, and the rise, whose end calls OnComplete to hide the view, hand it back and run the
 * callback. Views are reused, so showToast sets everything that an earlier toast may have left
 * behind.
 */
#include "game/ui/popups/toasts/toast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/platform/screen.h"
#include "engine/services/banner_view.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"

namespace tapline {
namespace {

// Waits in real time, so the box gets its size even while the game is paused. The view may be gone
// after the wait, hence the check.
engine::Routine FitAfter(engine::Ref<Toast> toast, float realSeconds) {
  co_yield engine::Wait::Realtime(realSeconds);
  if (Toast* t = toast.Get()) t->FitToText();
}

}  // namespace

// The view must already hang under its canvas: both the start position and the text's width are
// measured from it.
void Toast::showToast(engine::Component* owner, const std::string& text, std::function<void()> callback) {
  doneCallback_ = std::move(callback);
  owner_ = owner;
  infoText = text;
  engine::GameObject* view = GetGameObject();
  engine::UiText* label = view->GetComponent<engine::UiText>();
  if (!label) label = view->GetComponentInChildren<engine::UiText>(true);
  textView = label;
  engine::RectTransform* rect = engine::RectTransform::Of(*view);
  rectTransform = rect;

  // Comes before the tween, whose end value is reckoned from this position.
  rect->SetAnchoredPosition({0, StartPosition()});
  if (label) {
    // The text goes in first because FitWidth measures it.
    label->SetText(text);
    FitWidth(*label);
  }
  StartCoroutine(FitAfter(engine::Ref<Toast>(this), 2 * engine::Time::FixedDeltaTime()));
  // The newest toast is drawn over those still rising.
  GetTransform()->SetAsLastSibling();

  // One rise per view: a view handed out again starts its rise afresh.
  const engine::TweenId id = view->GetInstanceID();
  engine::Tweens::KillById(id);
  const engine::Ref<engine::RectTransform> target(rect);
  const engine::Ref<Toast> self(this);
  engine::Tweens::To([target] { return target ? target->AnchoredPosition().y : 0.0f; },
                     [target](float y) {
                       // Only y is animated; x is read back and kept.
                       if (engine::RectTransform* r = target.Get())
                         r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                     },
                     rect->AnchoredPosition().y + kRise, kDuration)
      .SetEase(engine::Ease::OutQuad)
      .SetId(id)
      .SetTarget(target)
      .OnComplete([self] {
        if (Toast* toast = self.Get()) toast->OnComplete();
      });
}

// Both measuring methods get their canvas here, so neither works with an outdated size.
engine::Canvas* Toast::FittedRootCanvas() const {
  const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  // The holder may be new or the screen resized since the last layout pass.
  if (root) root->FitToScreen();
  return root;
}

void Toast::FitWidth(engine::UiText& label) const {
  const engine::Canvas* root = FittedRootCanvas();
  auto* fitter = label.GetGameObject()->GetComponent<engine::ContentSizeFitter>();
  if (!root || !fitter) return;
  const float screenWidth = engine::RectTransform::Of(*root->GetGameObject())->GetRect().width;
  // On a canvas 720 wide this is 720 - 40 - 64 = 616; with its padding the box is then 680 wide
  // and keeps 20 units on each side.
  const float widest = std::max(0.0f, screenWidth - 2 * kMargin - kPaddingX);
  // A text that fits stays on one line; a longer one wraps at the widest the screen allows.
  const bool wraps = label.PreferredWidth() > widest;
  label.SetWrap(wraps);
  fitter->SetHorizontalFit(wraps ? engine::FitMode::Unconstrained : engine::FitMode::PreferredSize);
  // With the horizontal fit off, the width has to be set by hand; the height still follows the
  // wrapped lines.
  if (wraps) {
    engine::RectTransform* text = engine::RectTransform::Of(*label.GetGameObject());
    text->SetSizeDelta({widest, text->SizeDelta().y});
  }
}

// On a canvas 1280 high without safe inset or banner the foot is at 240 and the result is -640 +
// 240 = -400. Screen values are in pixels, so they are taken relative to the canvas's lower edge
// and divided by its scale.
float Toast::StartPosition() const {
  engine::Canvas* root = FittedRootCanvas();
  if (!root) return 0;
  const float height = engine::RectTransform::Of(*root->GetGameObject())->GetRect().height;
  const float safeBottom = (engine::Screen::SafeArea().y - root->PixelRect().y) / root->ScaleFactor();
  float foot = safeBottom + kStartHeight * height;
  // The bottom banner's strip stands at the screen's foot, over every canvas.
  if (const auto banner = engine::BannerView::Visible(engine::BannerPosition::Bottom))
    foot = std::max(
        foot,
        (static_cast<float>(banner->HeightInPixels()) - root->PixelRect().y) / root->ScaleFactor() + kMargin);
  return -height / 2 + foot;
}

void Toast::FitToText() {
  engine::RectTransform* rect = rectTransform.Get();
  engine::UiText* label = textView.Get();
  if (!rect || !label) return;
  // The text's anchors meet in one point, so its size delta is its full size. A text of 300 by 36
  // gives a box of 364 by 56.
  const engine::Vector2 textSize = engine::RectTransform::Of(*label->GetGameObject())->SizeDelta();
  rect->SetSizeDelta({textSize.x + kPaddingX, textSize.y + kPaddingY});
}

// The view goes back before the callback runs, so a toast shown from the callback can already
// reuse it.
void Toast::OnComplete() {
  GetGameObject()->SetActive(false);
  if (auto* owner = dynamic_cast<IToastOwner*>(owner_.Get())) owner->backToCache(GetGameObject());
  if (doneCallback_) {
    // A copy: the callback may show a toast that takes this very view.
    const std::function<void()> done = doneCallback_;
    engine::Guarded("Toast done callback", done);
  }
}

// The owner and the callback are not described; showToast sets them for each toast.
void Toast::Describe(engine::TypeBuilder<Toast>& type) {
  type.Field("textView", &Toast::textView)
      .Field("rectTransform", &Toast::rectTransform)
      .Field("infoText", &Toast::infoText);
}

}  // namespace tapline
