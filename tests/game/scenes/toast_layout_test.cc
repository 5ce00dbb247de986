// The game's longest toasts in the languages whose texts run longest, over the mode select as a player
// gets it (the desktop's test network filling its bottom strip) on the game's window and three other
// shapes: each toast's text is laid out whole inside its box, and the box stands whole on the screen and
// above the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

struct Shown {
  const char* language;
  const char* english;
};

// The longest texts a toast shows, each in a language whose words run long.
constexpr Shown kToasts[] = {
    {"de", "No ads or network is not available, please try again later"},
    {"vi", "Failed to restore data! Your backup data id may be expired."},
    {"fr", "This file is not music the game can play"},
    {"ru", "Built-in web games play on phones only"},
    {"en", "Downloaded successfully"},
};

class ToastLayoutTest : public MenuTapTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  ToastLayoutTest() {
    UseRatio(GetParam());
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>());
  }

  static bool Inside(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMax() <= outer.YMax() + slack;
  }
  // The box on screen less the rounded ends of its sliced picture, at their drawn width.
  static engine::Rect BetweenTheEnds(engine::GameObject& view) {
    const engine::Rect box = engine::testing::WholeScreenRect(view);
    const auto* image = view.GetComponent<engine::UiImage>();
    const engine::Sprite* sprite = image ? image->ActiveSprite() : nullptr;
    const auto* scaler =
        view.GetComponentInParent<engine::Canvas>()->RootCanvas()->GetComponent<engine::CanvasScaler>();
    if (!sprite || !scaler || image->Type() != engine::ImageType::Sliced) return box;
    const float units = engine::RectTransform::Of(view)->GetRect().width;
    const float perTexel = scaler->ReferencePixelsPerUnit() / sprite->PixelsPerUnit() * box.width / units;
    float left = sprite->Border().left * perTexel, right = sprite->Border().right * perTexel;
    if (left + right > box.width) {
      const float k = box.width / (left + right);
      left *= k;
      right *= k;
    }
    return engine::Rect::MinMax(box.x + left, box.y, box.XMax() - right, box.YMax());
  }
};

TEST_P(ToastLayoutTest, ALongToastWrapsInsideItsBoxOnTheScreenAboveTheStrip) {
  TapIntoModeSelect();
  ASSERT_TRUE(StepUntilReady(
      [] {
        AdPanelView* overlay = AdPanelView::Instance();
        return overlay && overlay->bannerStrip && overlay->bannerStrip->ActiveInHierarchy();
      },
      60, std::chrono::seconds(10)))
      << "the banner strip shows";
  Step(2);
  const engine::Rect strip = engine::testing::WholeScreenRect(*AdPanelView::Instance()->bannerStrip);
  const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height()));
  for (const Shown& toast : kToasts) {
    const auto& codes = GameConfig::LANGUAGES_CODE;
    SettingsStore::SetCurrentLanguage(
        static_cast<int>(std::find(codes.begin(), codes.end(), toast.language) - codes.begin()));
    TranslatedToast::Show(toast.english);
    Step(10);  // past the box's fit to its text
    engine::GameObject* view = ToastManager::Instance()->Pool().InUseList().back().Get();
    ASSERT_NE(view, nullptr);
    const std::string text = view->GetComponentInChildren<engine::UiText>()->Text();
    SCOPED_TRACE(std::string(toast.language) + " \"" + text + "\"");
    const engine::Rect box = engine::testing::WholeScreenRect(*view);
    EXPECT_TRUE(Inside(screen, box, 0.5f)) << "the box runs off the screen";
    EXPECT_GE(box.y, strip.YMax() - 0.5f) << "the box dips under the strip";
    for (const auto& [label, ink] : engine::testing::LabelInk(*view))
      EXPECT_TRUE(Inside(BetweenTheEnds(*view), ink, 1)) << label << " runs into or past its box's ends";
    EXPECT_EQ(engine::testing::LabelProblems(*view), std::vector<std::string>{});
    engine::testing::CaptureFrame(*world_, "toasts", std::string(GetParam().name) + "_" + toast.language);
    StepUntil([] { return ToastManager::Instance()->Pool().InUseList().empty(); }, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ToastLayoutTest,
                         ::testing::Values(Ratio{"window_540x960", 540, 960}, Ratio{"r9x16", 720, 1280},
                                           Ratio{"r9x19_5", 720, 1560}, Ratio{"r16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return info.param.name; });

}  // namespace
}  // namespace tapline::testing
