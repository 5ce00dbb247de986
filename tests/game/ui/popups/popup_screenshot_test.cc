/*
 * Shows popups and toasts, renders a frame and judges the picture together with the measured text.
 * A test puts its content on screen, calls Render, and hands the image and the content's root to
 * ExpectDrawnWithRealGlyphs; the common popup also has its button faces counted. Tests that go
 * through several languages destroy the world and build a new one per round, so that popups,
 * toasts and services start afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/font/font_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/menu_kit.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/localisation/language_setting_popup.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "tests/game/ui/popups/notice_layouts.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

// Renders the popups offscreen and checks that every label shown is drawn with real glyphs: each code
// point has a glyph in the font chain, the set text is wider than nothing and than a lone missing-glyph
// box, and ink shows inside the label's rect. The frames are written to the test's temporary folder.
class PopupScreenshotTest : public testing::PopupTest {
 protected:
  // Lays the canvases out between two frames, so that the captured frame is drawn with settled
  // rects. The two steps also advance game time, which adds to a wait done before the call.
  engine::Image Render(const std::string& name) {
    Step();
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "popups", name);
  }

  // Pixels inside the rect whose every channel is bright: the light text drawn over the dark popups.
  static int InkIn(const engine::Image& frame, engine::RectTransform* rect) {
    // The darkest channel decides, so a saturated colour is no ink: (255, 200, 60) has a minimum
    // of 60 and fails, (200, 200, 200) passes.
    return engine::testing::PixelsIn(frame, *rect, [](const uint8_t* p) {
      return std::min({p[0], p[1], p[2]}) > 130;
    });
  }

  // Joins two kinds of proof: the font service says the text can be set, the frame says it was
  // drawn. Empty labels are passed over, and the final count makes a root without text fail
  // instead of passing with nothing checked.
  void ExpectDrawnWithRealGlyphs(const engine::Image& frame, const engine::GameObject& root) {
    auto& fonts = world_->Service<engine::FontSystem>();
    int labels = 0;
    for (engine::UiText* label : root.GetComponentsInChildren<engine::UiText>()) {
      if (label->Text().empty()) continue;
      ++labels;
      SCOPED_TRACE(label->Text());
      for (char32_t c : testing::CodePoints(label->Text())) {
        if (c == U'\n') continue;
        EXPECT_TRUE(fonts.CanRender(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
      }
      const engine::TextStyle style = label->Style();
      const float width = fonts.PreferredSize(label->Text(), style).x;
      EXPECT_GT(width, 0);
      // U+E000 is a private-use code point, measured here for the width of the missing-glyph box.
      // Both measurements use the label's own style, or the widths could not be compared.
      EXPECT_NE(width, fonts.PreferredSize("\uE000", style).x);
      EXPECT_GT(InkIn(frame, engine::RectTransform::Of(*label->GetGameObject())), 10)
          << "no ink in the label";
    }
    EXPECT_GT(labels, 0);
  }

  // The number of shown buttons whose face shows the menu kit's button picture: below the label, a fifth
  // of the way up (half into the 32-texel bottom border), its centre column's texel.
  static int ButtonFacesShown(const engine::Image& frame, CommonPopup& popup) {
    const engine::Sprite* kit = MenuSprite("button");
    // Without the picture the count is 0, which fails the caller, as it expects at least one.
    if (!kit) return 0;
    const engine::Color32 face = kit->GetTexture()->GetPixel32(48, 16);
    int shown = 0;
    for (engine::Button* button :
         {popup.button1.Get(), popup.button2.Get(), popup.button3.Get(), popup.button4.Get()}) {
      if (!button->GetGameObject()->ActiveInHierarchy()) continue;
      // Corner 0 is the bottom left, 1 the top left and 2 the top right. A button from y 100 to
      // 200 is sampled at 100 + 100 / 5 = 120.
      const auto corners = engine::RectTransform::Of(*button->GetGameObject())->GetWorldCorners();
      const int x = static_cast<int>((corners[0].x + corners[2].x) / 2),
                y = static_cast<int>(corners[0].y + (corners[1].y - corners[0].y) / 5);
      if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) continue;
      // World y counts upwards and image rows downwards, so y 0 reads the last row, height - 1.
      // The range check above keeps the index inside the image.
      const uint8_t* p = frame.At(x, frame.height - 1 - y);
      // A channel may be off by up to 15: a face value of 100 accepts 85 to 115.
      if (std::abs(p[0] - face.r) < 16 && std::abs(p[1] - face.g) < 16 && std::abs(p[2] - face.b) < 16)
        ++shown;
    }
    return shown;
  }
};

TEST_F(PopupScreenshotTest, TheCommonPopupWithOneToFourButtons) {
  // The same popup serves the four rounds and is not closed in between, so a Show call has to set
  // up the buttons whatever the one before left.
  CommonPopup* popup = CommonPopup::ins();
  Step();
  const auto none = [] {};
  for (int buttons = 1; buttons <= 4; ++buttons) {
    SCOPED_TRACE(buttons);
    switch (buttons) {
      case 1:
        popup->ShowOneButton("Download failed", "Please try again later.", "OK", none, false);
        break;
      case 2:
        popup->Show("Skip the download?", "The song data is still loading.", "Yes", none, "No", none, false);
        break;
      case 3:
        popup->ShowWithIcon("Download failed", "The song could not be downloaded.", popup->iconGame.Get(),
                            "Retry", none, "Contact Us", none, "CANCEL", none, false);
        break;
      case 4:
        popup->Show("New version", "A new version of the song list is ready.", "OK", none, "Later", none,
                    "Retry", none, "CANCEL", none, true);
        break;
    }
    const engine::Image frame = Render("common_popup_" + std::to_string(buttons));
    EXPECT_EQ(ButtonFacesShown(frame, *popup), buttons);
    ExpectDrawnWithRealGlyphs(frame, *popup->GetGameObject());
  }
}

TEST_F(PopupScreenshotTest, AToastOverTheScreen) {
  // A grey screen beneath, so the toast's box shows.
  engine::Canvas* screen = engine::Canvas::CreateOverlay("Screen");
  screen->SetSortingOrder(0);
  // Half grey is about 128 of 255, just under what InkIn asks for (more than 130), so the backdrop
  // itself does not count as ink.
  screen->GetGameObject()->AddComponent<engine::UiImage>()->SetColor({0.5f, 0.5f, 0.5f, 1});
  ASSERT_TRUE(ToastManager::Instance()->showToast("Copied to clipboard!"));
  Run(0.3);
  const engine::Image frame = Render("toast");
  ExpectDrawnWithRealGlyphs(frame, *ToastManager::Instance()->Holder());
}

// A long toast in every language, on a narrow portrait and a landscape screen: the text wraps so its box
// and its ink stay on screen.
TEST_F(PopupScreenshotTest, ALongToastWrapsInsideTheScreen) {
  // Registered once, ahead of the loops, since a translator reads its table when it is first asked
  // for; the translators of the worlds built below find it again.
  UseTable(R"({"No ads or network is not available, please try again later": {
    "de": "Keine Werbung verfügbar oder kein Netzwerk, bitte versuche es später erneut",
    "en": "No ads or network is not available, please try again later",
    "es": "No hay anuncios o la red no está disponible, inténtalo de nuevo más tarde",
    "fr": "Aucune publicité ou réseau indisponible, veuillez réessayer plus tard",
    "it": "Nessuna pubblicità o rete non disponibile, riprova più tardi",
    "ja": "広告がないか、ネットワークに接続できません。後でもう一度お試しください",
    "ko": "광고가 없거나 네트워크를 사용할 수 없습니다. 나중에 다시 시도해 주세요",
    "pt": "Sem anúncios ou a rede não está disponível, tente novamente mais tarde",
    "ru": "Нет рекламы или сеть недоступна, повторите попытку позже",
    "vi": "Không có quảng cáo hoặc mạng không khả dụng, vui lòng thử lại sau",
    "zh-CN": "暂无广告或网络不可用，请稍后再试"}})");
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{360, 640}, Shape{640, 360}}) {
    for (const std::string& code : GameConfig::LANGUAGES_CODE) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + code);
      // Reset first, then build: assigning the new world directly would construct it while the old
      // one still lives. A fresh world also starts with no toast in use, so the single view found
      // below is this round's toast.
      world_.reset();
      world_ = std::make_unique<engine::World>();
      world_->Service<engine::Renderer>();
      engine::Screen::SetResolution(shape.width, shape.height);
      Choose(code);
      TranslatedToast::Show("No ads or network is not available, please try again later");
      ASSERT_EQ(ToastManager::Instance()->Pool().InUseList().size(), 1u);
      engine::GameObject* view = ToastManager::Instance()->Pool().InUseList().back().Get();
      Run(0.3);
      const engine::Image frame = Render("long_toast_" + std::to_string(shape.width) + "x" +
                                         std::to_string(shape.height) + "_" + code);
      auto* label = view->GetComponentInChildren<engine::UiText>();
      ASSERT_NE(label->Text(), "");
      const engine::Rect box = engine::testing::ScreenRect(*engine::RectTransform::Of(*view));
      const engine::Rect text =
          engine::testing::ScreenRect(*engine::RectTransform::Of(*label->GetGameObject()));
      for (const engine::Rect& r : {box, text}) {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, shape.width);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, shape.height);
      }
      EXPECT_LE(box.x, text.x);
      EXPECT_GE(box.x + box.width, text.x + text.width);
      EXPECT_LE(box.y, text.y);
      EXPECT_GE(box.y + box.height, text.y + text.height);
      EXPECT_NEAR(box.x + box.width / 2, shape.width / 2.0f, 1) << "centred";
      ExpectDrawnWithRealGlyphs(frame, *view);
      // Every line is set inside the label: none runs past its rect.
      const float lineWidth =
          world_->Service<engine::FontSystem>()
              .PreferredSize(label->Text(), label->Style(),
                             static_cast<int>(engine::RectTransform::Of(*label->GetGameObject())->Width()))
              .x;
      // The wrap width is cut to whole pixels, so a label 250.7 wide is measured with lines of up
      // to 250; the extra 1 leaves room for rounding.
      EXPECT_LE(lineWidth, engine::RectTransform::Of(*label->GetGameObject())->Width() + 1);
    }
  }
}

TEST_F(PopupScreenshotTest, TheLanguagePopupInJapaneseAndVietnamese) {
  for (const char* code : {"ja", "vi"}) {
    SCOPED_TRACE(code);
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->Service<engine::Renderer>();
    Choose(code);
    auto* popup = engine::Instantiate(
        engine::Templates::LoadComponent<LanguageSettingPopup>(kLanguageSettingPopupPath));
    const engine::Image frame = Render(std::string("language_popup_") + code);
    ASSERT_EQ(popup->Entries().size(), 11u);
    // The first translator found under the popup is taken as the title, so this relies on the
    // title coming first in the template.
    const engine::UiText* title =
        popup->GetGameObject()->GetComponentInChildren<TextTranslatorUI>()->textUI.Get();
    // No table is registered in this test, so the wordings come from the shipped one. The code is
    // turned into a std::string because == on two char pointers compares addresses.
    EXPECT_EQ(title->Text(), std::string(code) == "ja" ? "言語" : "Ngôn ngữ");
    EXPECT_EQ(title->Font(), TextTranslator::kFallbackFont);
    ExpectDrawnWithRealGlyphs(frame, *popup->GetGameObject());
  }
}

TEST_F(PopupScreenshotTest, TheRatePopupAtItsShownPlace) {
  Choose("vi");
  RatePopup* popup = testing::notice_layouts::RatePanel();
  Step();
  popup->showPopup();
  const engine::Image frame = Render("rate_popup");
  // Corner 0 gives the lower edge and corner 2 the upper one; both must lie within 0 to 1280.
  const auto corners = engine::RectTransform::Of(*popup->GetGameObject())->GetWorldCorners();
  EXPECT_GE(corners[0].y, 0) << "on screen";
  EXPECT_LE(corners[2].y, kHeight);
  EXPECT_EQ(popup->status->Text(), TextTranslator::Instance()->GetText(RatePopup::enjoy, "vi"));
  const std::vector<char32_t> status = testing::CodePoints(popup->status->Text());
  // U+1EA1 is the Latin a with a dot below as one code point. Finding it shows that the Vietnamese
  // wording is on the label and that its accents were not split or lost.
  EXPECT_NE(std::find(status.begin(), status.end(), U'\u1EA1'), status.end()) << "Vietnamese diacritics";
  ExpectDrawnWithRealGlyphs(frame, *popup->GetGameObject());
}

TEST_F(PopupScreenshotTest, TheExitConfirmation) {
  ExitGamePopup* exit = testing::notice_layouts::ExitPanel();
  Step();
  // Called after the panel has had a frame to start; the labels are then looked for under gShow
  // rather than the whole panel.
  exit->Show();
  const engine::Image frame = Render("exit_confirmation");
  ExpectDrawnWithRealGlyphs(frame, *exit->gShow);
}

}  // namespace
}  // namespace tapline
