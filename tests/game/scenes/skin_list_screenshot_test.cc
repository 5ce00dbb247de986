/*
 * Renders the customise screen's skin lists in an upright and a wide window and judges the
 * pictures by counting pixels. Each test first stores the unlocks, and for notes the lane colours,
 * then opens the customise screen, taps a tab and an item, and captures a frame. The frame goes to
 * helpers that count pixels inside a control's screen rectangle with a colour test, while other
 * helpers compare the rectangles themselves. Saved data must be in place before the screen opens,
 * so that the lists are built from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/intro_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline {
namespace {

using testing::Ratio;

// Every channel is fully on or fully off and no two lanes match, so the pixel test in the note
// list can tell the lanes apart by a threshold on each channel.
const std::array<engine::Color, 4> kLaneTints = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1},
                                                 engine::Color{0, 0, 1, 1}, engine::Color{1, 1, 0, 1}};

// Measures how far a pixel is from grey. (120, 120, 120) has a spread of 0 and fails, while (200,
// 150, 90) has a spread of 110 and passes.
bool Coloured(const uint8_t* p) {
  return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40;
}
// Measures brightness whatever the hue: (101, 101, 101) adds up to 303 and passes. A pure red of
// (255, 0, 0) fails, so saturated single colours need the other test.
bool Lit(const uint8_t* p) {
  return p[0] + p[1] + p[2] > 300;
}

// The skin lists drawn offscreen at 9:16 and 16:9: the note list with the picker's four tinted lanes and
// with the default skin previewed, the countdown at "SET", the health bar at half and "1234" in the combo
// list; each checked for ink in its labels, its preview in the band over the list and no control off
// screen or over another.
class SkinListScreenshotTest : public testing::CustomiseTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  // The size is set in the constructor, before a test body opens the customise screen, so the
  // screen is laid out for the shape under test.
  SkinListScreenshotTest() { engine::Screen::SetResolution(GetParam().width, GetParam().height); }

  // Layout is brought up to date and one frame is stepped before the capture, so the picture and
  // the rectangles read afterwards agree. That step also moves animations on by a frame.
  engine::Image Render(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "skin_lists", std::string(GetParam().name) + "_" + name);
  }
  static engine::Rect RectOf(engine::GameObject* object) {
    return engine::testing::ScreenRect(*engine::RectTransform::Of(*object));
  }
  // Counts the pixels of the object's rectangle that pass the test. The object must have a rect
  // transform, as it is dereferenced unchecked.
  static int In(const engine::Image& frame, engine::GameObject* object, bool (*test)(const uint8_t*)) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*object), test);
  }
  // The pixels of the preview in the band over the list: the list's screen without its list panel and
  // the item's name.
  static int InBand(const engine::Image& frame, BaseObjectListController& list,
                    bool (*test)(const uint8_t*) = Coloured) {
    // The band has no object of its own, so its count is what remains of the whole: 900 matching
    // pixels in the screen, 500 in the panel and 60 in the name leave 340. The panel and the name
    // must not overlap, or the shared pixels would be taken off twice.
    engine::GameObject* panel = list.GetTransform()->Find("ListPanel")->GetGameObject();
    return In(frame, list.GetGameObject(), test) - In(frame, panel, test) -
           In(frame, list.tName->GetGameObject(), test);
  }
  static void ExpectOnScreen(engine::GameObject* object) {
    const engine::Rect rect = RectOf(object);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Half a pixel of slack on each side keeps rounding in the layout from failing a control that
    // sits exactly on the edge.
    EXPECT_TRUE(rect.x >= -0.5f && rect.y >= -0.5f && rect.x + rect.width <= w + 0.5f &&
                rect.y + rect.height <= h + 0.5f)
        << engine::testing::PathOf(object);
  }
  // Rectangles must share more than half a pixel in both directions to count. One spanning x 0 to
  // 100 and another starting at 100 only touch, since 100 is not below 99.5.
  static bool Overlap(engine::GameObject* a, engine::GameObject* b) {
    const engine::Rect ra = RectOf(a);
    const engine::Rect rb = RectOf(b);
    return ra.x < rb.x + rb.width - 0.5f && rb.x < ra.x + ra.width - 0.5f && ra.y < rb.y + rb.height - 0.5f &&
           rb.y < ra.y + ra.height - 0.5f;
  }
  // The active controls of the list outside its scrolling cells lie on screen, clear of each other.
  static void ExpectControlsApart(BaseObjectListController& list) {
    // Cells inside the scroller are left out because scrolling may carry them past the edges of
    // the screen.
    const engine::Transform* cells = list.scroller->GetTransform();
    std::vector<engine::GameObject*> controls;
    for (engine::Button* button : list.GetGameObject()->GetComponentsInChildren<engine::Button>())
      if (button->GetGameObject()->ActiveInHierarchy() && !button->GetTransform()->IsChildOf(cells))
        controls.push_back(button->GetGameObject());
    for (size_t i = 0; i < controls.size(); ++i) {
      ExpectOnScreen(controls[i]);
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i], controls[j]))
            << engine::testing::PathOf(controls[i]) << " over " << engine::testing::PathOf(controls[j]);
    }
  }
  // A missing tab ends this helper at once, but not the test that called it; the other checks
  // record their failures and go on.
  void ExpectTabsShown(const engine::Image& frame) {
    for (const char* tab :
         {"TabPlayer", "TabCompanion", "TabOpponent", "TabCustom", "TabMaps", "TabSongs", "TabNotes",
          "TabHealthBars", "TabCountdowns", "TabTouchEffects", "TabComboTexts", "TabCombos"}) {
      engine::GameObject* object = engine::GameObject::Find(tab);
      ASSERT_NE(object, nullptr) << tab;
      ExpectOnScreen(object);
      EXPECT_GT(In(frame, object, Lit), 10) << tab << ": its label";
    }
    // No caption is shrunk far below the others': the strips read as one row of equal words. The height
    // of each caption's light ink on its green face stands for its size.
    const auto inkHeight = [&](engine::GameObject& caption) {
      const engine::Rect box = engine::testing::WholeScreenRect(caption);
      // The bounds start inverted, so the first row with ink sets both. A caption without ink
      // leaves them inverted, and the clamp at the end turns that into a height of 0.
      float low = box.YMax(), high = box.y;
      // The box is scanned in strips one pixel high. With ink in the strips starting at 14 through
      // 21, low becomes 14 and high 22, a height of 8.
      for (float y = box.y; y < box.YMax(); y += 1)
        if (engine::testing::PixelsIn(frame, engine::Rect(box.x, y, box.width, 1), [](const uint8_t* p) {
              return std::min({p[0], p[1], p[2]}) > 200;  // white, not the face's green or its gloss
            }) > 0) {
          low = std::min(low, y);
          high = std::max(high, y + 1);
        }
      return std::max(high - low, 0.0f);
    };
    std::vector<std::pair<std::string, float>> heights;
    // One tab from each strip leads to its parent, whose children are all the tabs of that strip.
    // Children without a "Text" child are skipped.
    for (const char* strip : {"TabPlayer", "TabNotes"})
      for (engine::Transform* tab : engine::GameObject::Find(strip)->GetTransform()->Parent()->Children())
        if (engine::Transform* caption = tab->Find("Text"))
          heights.emplace_back(tab->GetGameObject()->Name(), inkHeight(*caption->GetGameObject()));
    // Without this floor, captions that were not found would simply go uncompared and the check
    // below would pass on too few.
    ASSERT_GE(heights.size(), 12u);
    float tallest = 0;
    for (const auto& [name, height] : heights) tallest = std::max(tallest, height);
    // The limit is relative to the tallest caption, so it holds at both screen shapes: with a
    // tallest of 10 pixels, every caption needs at least 6.
    for (const auto& [name, height] : heights) EXPECT_GE(height, 0.6f * tallest) << name << " is shrunk";
  }
  static void ExpectLabelsRead(engine::GameObject& root) {
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }
};

TEST_P(SkinListScreenshotTest, TheNoteListDrawsThePickersTintedLanesAndTheDefaultPreview) {
  // The skin is unlocked, put in use and given its colours before the screen opens, so the list
  // starts on it with the picker showing.
  PlayerDataStore::SetCharacterUnlocked("NOTE-", "glow-arrows", 1);
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", "glow-arrows");
  for (int lane = 0; lane < 4; ++lane)
    PlayerDataStore::SetNoteColor("glow-arrows_" + std::to_string(lane),
                                  kLaneTints[static_cast<size_t>(lane)], 0);
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  ListNoteSelect* notes = OpenNotes();
  ASSERT_NE(notes, nullptr);
  Step(10);
  const engine::Image picker = Render("notes_picker");
  ColorPicker& editor = *notes->colorPicker;
  ASSERT_TRUE(editor.container->ActiveInHierarchy());
  for (int lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    engine::UiImage& icon = *editor.listNotesIcon[static_cast<size_t>(lane)];
    // The colour held by the icon is checked first, then the rendered pixels, which tells a wrong
    // value from a drawing problem.
    EXPECT_EQ(icon.GetColor(), kLaneTints[static_cast<size_t>(lane)]);
    const engine::Color tint = kLaneTints[static_cast<size_t>(lane)];
    const int tinted = engine::testing::PixelsIn(picker, *engine::RectTransform::Of(*icon.GetGameObject()),
                                                 [&tint](const uint8_t* p) {
                                                   const float channels[3] = {tint.r, tint.g, tint.b};
                                                   // A pixel matches when each channel is above 120
                                                   // exactly where the tint has that channel on. For
                                                   // the yellow lane (200, 180, 40) passes, while (200,
                                                   // 90, 40) fails on green.
                                                   for (int c = 0; c < 3; ++c)
                                                     if ((channels[c] > 0.5f) != (p[c] > 120)) return false;
                                                   return p[0] + p[1] + p[2] > 120;
                                                 });
    EXPECT_GT(tinted, 20) << "the lane's note in its colour";
  }
  ExpectTabsShown(picker);
  ExpectControlsApart(*notes);
  ExpectLabelsRead(*notes->GetGameObject());
  EXPECT_GT(In(picker, notes->tName->GetGameObject(), Lit), 10) << "the skin's name";

  ASSERT_TRUE(TapCell(*notes, "default-note", 10));
  const engine::Image preview = Render("notes_default");
  // The default skin has no lane colours to edit here, so choosing it must hide the picker.
  EXPECT_FALSE(editor.GetGameObject()->ActiveSelf());
  ASSERT_TRUE(notes->previewObject);
  // The arrows are grey and have almost no spread between channels, so the band is counted by
  // brightness instead of by the default colour test.
  EXPECT_GT(InBand(preview, *notes, Lit), 200) << "the default's grey arrows in the band";
  ExpectControlsApart(*notes);
}

TEST_P(SkinListScreenshotTest, TheCountdownBarAndComboPreviewThemselves) {
  // Each list keeps its unlocks under its own key prefix, so every skin is stored with the prefix
  // of the list it appears in.
  for (const auto& [key, id] :
       {std::pair{"countdown-", "lamp-countdown"}, std::pair{"healthbar-", "ember-bar"},
        std::pair{"combotexteachturn-", "gold-digits"}})
    PlayerDataStore::SetCharacterUnlocked(key, id, 1);
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());

  BaseObjectListController* countdowns = OpenTab("TabCountdowns");
  ASSERT_NE(countdowns, nullptr);
  // The default previews the game's own words, as every other item does.
  IntroData* countdown = nullptr;
  // The preview is looked up again on each call, because choosing another item can replace the
  // object. While there is no preview the pointer is null and the condition is false.
  const auto showsSet = [&] {
    countdown = countdowns->previewObject ? countdowns->previewObject->GetComponent<IntroData>() : nullptr;
    return countdown && countdown->setSprite && countdown->setSprite->ActiveSelf();
  };
  // The countdown moves through its words over time, so the test waits for the "SET" sprite to be
  // active instead of stepping a fixed number of frames.
  ASSERT_TRUE(StepUntil(showsSet, 3));
  EXPECT_GT(InBand(Render("countdown_default"), *countdowns), 200) << "the default's words in the band";
  // Only one frame follows the tap, so the new preview's countdown is not run past "SET" before
  // the wait begins.
  ASSERT_TRUE(TapCell(*countdowns, "lamp-countdown", 1));
  ASSERT_TRUE(StepUntil(showsSet, 3));
  const engine::Image set = Render("countdown_set");
  EXPECT_GT(InBand(set, *countdowns), 200) << "\"SET\" in the band";
  ExpectControlsApart(*countdowns);
  ExpectLabelsRead(*countdowns->GetGameObject());

  BaseObjectListController* bars = OpenTab("TabHealthBars");
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(TapCell(*bars, "ember-bar", 20));
  const engine::Image bar = Render("health_bar_half");
  ASSERT_TRUE(bars->previewObject);
  HealthBar* health = bars->previewObject->GetComponent<HealthBar>();
  ASSERT_NE(health, nullptr);
  // The preview must hold exactly half of the bar's own maximum, so the check stays valid if that
  // maximum changes.
  EXPECT_FLOAT_EQ(health->currentHealth, health->MAX_HEALTH / 2);
  // The bar is measured inside its own rectangle, not as what is left of the band, so other
  // artwork around it cannot make up the count.
  EXPECT_GT(In(bar, health->GetGameObject(), Coloured), 200) << "the framed bar";
  ExpectOnScreen(health->GetGameObject());
  ExpectControlsApart(*bars);

  BaseObjectListController* combos = OpenTab("TabCombos");
  ASSERT_NE(combos, nullptr);
  ASSERT_TRUE(TapCell(*combos, "gold-digits", 30));
  const engine::Image combo = Render("combo_1234");
  ASSERT_TRUE(combos->previewObject);
  const ComboTextEffect* effect = combos->previewObject->GetComponent<ComboTextEffect>();
  ASSERT_NE(effect, nullptr);
  // The number is read back from the sprites: each active slot is matched against the ten-digit
  // source by identity, and the index found is appended as text. A slot showing the sprite at
  // index 3 adds "3", hidden slots add nothing, and an unknown sprite leaves the text short.
  std::string shown;
  for (const auto& slot : effect->numSprites) {
    if (!slot->GetGameObject()->ActiveSelf()) continue;
    for (size_t digit = 0; digit < effect->numSpritesSource.size(); ++digit)
      if (slot->GetSprite() == effect->numSpritesSource[digit].Get()) shown += std::to_string(digit);
  }
  EXPECT_EQ(shown, "1234");
  // The slots can hold the right sprites and still be drawn nowhere, so the band's pixels are
  // counted as well.
  EXPECT_GT(InBand(combo, *combos), 200) << "the digits in the band";
  ExpectControlsApart(*combos);
}

// The two shapes swap the same sides. Their names end up in the test names and at the front of
// each capture's name, so they must stay distinct and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SkinListScreenshotTest,
                         ::testing::Values(Ratio{"portrait", 360, 640}, Ratio{"landscape", 640, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline
