// The flag picker on Home: built once, a pick stores and re-translates the scene at once.
#include "game/ui/popups/localisation/language_setting_popup_small.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// Opens the real Home scene, finds its picker and adds one translated caption. An index means the
// same language in the flag row, in languageImages and in the stored setting.
class LanguagePickerTest : public testing::SceneSwitchTest {
 protected:
  LanguagePickerTest() {
    // Stored settings are wiped before the scene opens, because the picker takes its starting
    // language, index 1, from them.
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step();
    picker_ = engine::FindObjectOfType<LanguageSettingPopupSmall>();
    // A text of the scene that is hidden while the pick is made.
    world_->BeginComposition();
    title_ = engine::CreateUiObject("Caption")->AddComponent<engine::UiText>();
    title_->SetText("Settings");
    // The text is handed over before the composition ends, so the translator has its label when it
    // starts.
    title_->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = title_;
    world_->EndComposition();
  }
  ~LanguagePickerTest() override { engine::PlayerPrefs::DeleteAll(); }

  bool ListShown() const { return picker_->listLanguagesContainer->ActiveSelf(); }
  int Flags() const { return picker_->container->ChildCount(); }
  // Flags exist after the first opening of the list, so ShowListLanguages has to come before this.
  void Pick(int index) {
    picker_->container->GetChild(index)->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  }

  LanguageSettingPopupSmall* picker_ = nullptr;
  engine::UiText* title_ = nullptr;
};

TEST_F(LanguagePickerTest, TheListIsBuiltOnceAndTheCurrentFlagClosesIt) {
  ASSERT_NE(picker_, nullptr);
  EXPECT_EQ(picker_->selectedIndex, 1);
  EXPECT_EQ(picker_->currentLanguageImage->GetSprite(), picker_->languageImages[1].Get());
  EXPECT_FALSE(ListShown());
  // Three rounds of opening and closing would leave 33 flags if each opening built the row again.
  for (int i = 0; i < 3; ++i) {
    picker_->ShowListLanguages();
    EXPECT_TRUE(ListShown());
    EXPECT_TRUE(picker_->closeListLanguagesButton->ActiveSelf());
    picker_->ShowListLanguages();
    EXPECT_FALSE(ListShown()) << "the current-language button closes an open list";
    EXPECT_FALSE(picker_->closeListLanguagesButton->ActiveSelf());
  }
  EXPECT_EQ(Flags(), 11) << "made on the first opening only";
  EXPECT_EQ(picker_->container->GetChild(5)->GetGameObject()->GetComponent<engine::UiImage>()->GetSprite(),
            picker_->languageImages[5].Get());

  // Changed behind the picker's back: its flag in use must store nothing.
  SettingController::SetCurrentLanguage(4);
  picker_->ShowListLanguages();
  // The picker still holds index 1 while 4 is stored. Picking 1 matches its own index, so it just
  // closes the list; a write would have turned the 4 into 1.
  Pick(1);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(SettingController::CurrentLanguage(), 4);
  EXPECT_EQ(title_->Text(), "Settings") << "nothing re-translated";
}

TEST_F(LanguagePickerTest, APickStoresTheLanguageAndHiddenTextsFollowAtOnce) {
  // An inactive text could be missed when the scene is re-translated, so this one is hidden during
  // the pick.
  title_->GetGameObject()->SetActive(false);
  picker_->ShowListLanguages();
  Pick(3);
  EXPECT_EQ(SettingController::CurrentLanguage(), 3);
  EXPECT_EQ(picker_->currentLanguageImage->GetSprite(), picker_->languageImages[3].Get());
  EXPECT_FALSE(ListShown());
  title_->GetGameObject()->SetActive(true);
  // No frame runs between waking the caption and reading it, so the French text must already be in
  // place.
  EXPECT_EQ(title_->Text(), "Paramètres");
}

}  // namespace
}  // namespace tapline
