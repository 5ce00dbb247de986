/*
 * Checks the full language list in two stages: a click stores the language at once, while visible
 * texts change when the popup is closed. The fixture sets up a small translation table and a
 * settings screen with one translated label, then makes the popup from its template and runs two
 * frames. Closing and opening are done by switching the popup's object off and on.
 */
#include "game/ui/popups/localisation/language_setting_popup.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

class LanguageSettingPopupTest : public testing::PopupTest {
 protected:
  LanguageSettingPopupTest() {
    // Just English and Korean are in the table, so a re-translation is visible after choosing
    // index 6, Korean.
    UseTable(R"({"Sound": {"en": "Sound", "ko": "사운드"}})");
    world_->BeginComposition();
    auto* screen = engine::CreateUiObject("Settings")->AddComponent<SettingController>();
    screen->txtLanguageSetting =
        engine::CreateUiObject("Name", screen->GetTransform())->AddComponent<engine::UiText>();
    auto* label = engine::CreateUiObject("Sound", screen->GetTransform())->AddComponent<engine::UiText>();
    label->SetText("Sound");
    label->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = label;
    world_->EndComposition();
    settings_ = screen;
    soundLabel_ = label;

    popup_ = engine::Instantiate(
        engine::Templates::LoadComponent<LanguageSettingPopup>(kLanguageSettingPopupPath));
    Step(2);  // builds the list, then the entries find their strip
  }

  // An entry counts when its flag and its highlight object agree. Returning a list lets a test
  // catch two lit entries as well as none.
  std::vector<int> Highlighted() const {
    std::vector<int> on;
    for (size_t i = 0; i < popup_->Entries().size(); ++i) {
      TabHeader* entry = popup_->Entries()[i].Get();
      if (entry->active && entry->listObjActive[0]->ActiveSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  }
  void Click(int index) {
    popup_->Entries()[static_cast<size_t>(index)]->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void Close() { popup_->GetGameObject()->SetActive(false); }
  void Open() {
    popup_->GetGameObject()->SetActive(true);
    // The highlight is read after a frame has run with the popup active again.
    Step();
  }

  LanguageSettingPopup* popup_ = nullptr;
  SettingController* settings_ = nullptr;
  engine::UiText* soundLabel_ = nullptr;
};

TEST_F(LanguageSettingPopupTest, ListsEveryLanguageByItsOwnNameAndHighlightsTheStoredOne) {
  ASSERT_EQ(popup_->Entries().size(), 11u);
  for (size_t i = 0; i < 11; ++i)
    EXPECT_EQ(popup_->Entries()[i]->text->Text(), GameConfig::LANGUAGES_NAME[i]);
  EXPECT_EQ(Highlighted(), std::vector<int>{1});

  Close();
  // Changed while the popup is closed, so the highlight has to move from 1 to 9 on reopening,
  // without new entries being added.
  Choose("vi");
  Open();
  EXPECT_EQ(popup_->Entries().size(), 11u) << "built once";
  EXPECT_EQ(popup_->GetGameObject()->GetComponentInChildren<TabController>()->TabHeaders().size(), 11u);
  EXPECT_EQ(Highlighted(), std::vector<int>{9});
}

TEST_F(LanguageSettingPopupTest, AChoiceIsStoredAtOnceAndShownWhenThePopupCloses) {
  Click(3);
  Click(6);
  EXPECT_EQ(SettingController::CurrentLanguage(), 6) << "the last choice wins";
  EXPECT_EQ(Highlighted(), std::vector<int>{6});
  EXPECT_EQ(soundLabel_->Text(), "Sound") << "nothing re-translated before closing";

  Close();
  EXPECT_EQ(settings_->txtLanguageSetting->Text(), "한국어");
  EXPECT_EQ(soundLabel_->Text(), "사운드");

  Open();
  // Clicking the language already in use must neither clear the highlight nor change what is
  // stored.
  Click(6);
  EXPECT_EQ(SettingController::CurrentLanguage(), 6);
  EXPECT_EQ(Highlighted(), std::vector<int>{6});
}

TEST_F(LanguageSettingPopupTest, ACodeOutsideTheTableIsIgnored) {
  // A known code first moves the setting from 1 to 6, so falling back to the default on an unknown
  // one would show.
  popup_->OnSelectLanguage("ko");
  popup_->OnSelectLanguage("xx");
  popup_->OnSelectLanguage("KO");
  EXPECT_EQ(SettingController::CurrentLanguage(), 6);
}

TEST_F(LanguageSettingPopupTest, ClosingWithoutASettingsScreenChangesNoText) {
  // With the screen inactive, closing finds no settings to refresh, and the name keeps its
  // starting value although Korean is stored.
  settings_->GetGameObject()->SetActive(false);
  Click(6);
  Close();
  EXPECT_EQ(settings_->txtLanguageSetting->Text(), "English") << "set when the screen started";
}

}  // namespace
}  // namespace tapline
