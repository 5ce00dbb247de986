// Customise's tab captions in every language the settings offer, opened by taps at 540 × 960 and 1280 × 720
// with the strip up: each caption shrinks to fit its tab, but none may end up much smaller than the rest, or one tab
// reads as fine print beside its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/font/font_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/ui/controls/tab_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// A caption under this share of the median caption's size of its language reads as much smaller.
constexpr float kLeastShare = 0.8f;

struct Caption {
  std::string tab, text;
  int size = 0;
};

class CustomiseTabCaptionsTest : public MenuTapTest {
 protected:
  // Customise opened from the mode select in the language at `index`; the size each tab's caption is
  // drawn at.
  std::vector<Caption> CaptionsIn(int index, const Ratio& ratio) {
    UseRatio(ratio);
    SettingsStore::SetCurrentLanguage(index);
    TapIntoModeSelect();
    EXPECT_TRUE(Tap("BtnCustomise"));
    Step(5);
    std::vector<Caption> captions;
    engine::GameObject* view = engine::GameObject::Find("character");
    if (!view) return captions;
    auto& fonts = engine::FontSystem::Current();
    for (TabHeader* tab : view->GetComponentsInChildren<TabHeader>()) {
      auto* label = tab->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
      const engine::Vector2 box = engine::RectTransform::Of(*label->GetGameObject())->Size();
      const engine::RenderedText drawn =
          fonts.Render(label->Text(), label->Style(), static_cast<int>(box.x), static_cast<int>(box.y));
      captions.push_back({tab->GetGameObject()->Name(), label->Text(), drawn.usedFontSize});
    }
    engine::testing::CaptureFrame(*world_, "customise_tabs",
                                  GameConfig::LANGUAGES_CODE[static_cast<size_t>(index)] + "_" + ratio.name);
    return captions;
  }
};

TEST_F(CustomiseTabCaptionsTest, NoCaptionIsMuchSmallerThanTheRestInAnyLanguage) {
  for (const Ratio& ratio : {Ratio{"window_540x960", 540, 960}, Ratio{"r16x9", 1280, 720}})
    for (int index = 0; index < static_cast<int>(GameConfig::LANGUAGES_CODE.size()); ++index) {
      const std::string& code = GameConfig::LANGUAGES_CODE[static_cast<size_t>(index)];
      SCOPED_TRACE(code + " at " + ratio.name);
      std::vector<Caption> captions = CaptionsIn(index, ratio);
      ASSERT_GE(captions.size(), 12u) << "both rows of tabs";
      std::vector<int> sizes;
      for (const Caption& caption : captions) sizes.push_back(caption.size);
      std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
      const int median = sizes[sizes.size() / 2];
      for (const Caption& caption : captions) {
        EXPECT_GE(static_cast<float>(caption.size), kLeastShare * static_cast<float>(median))
            << caption.tab << " \"" << caption.text << "\" at " << caption.size << " beside a median of "
            << median;
      }
    }
}

}  // namespace
}  // namespace tapline::testing
