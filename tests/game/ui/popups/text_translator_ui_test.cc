/*
 * Checks how labels follow the chosen language. A plain translator component keeps its label's
 * original text and font, uses that text as the table key when it starts, and translates again
 * when a sweep by UpdateAllInLoadedScenes reaches it. The in-script kind waits for its owner to
 * give the key and for a sweep. The settings tests then show when the screen refreshes just its
 * own labels, when closing it sets off a sweep, and how the language index is stored and read.
 */
#include "game/ui/popups/localisation/text_translator_ui.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

// Has no Japanese, German or Chinese wordings, so in those languages the key itself stays on the
// label.
constexpr const char* kTable = R"({
  "Play": {"en": "Play", "fr": "Jouer", "ko": "플레이"},
  "Rich <b>Play</b>": {"en": "Rich <b>Play</b>", "fr": "Riche <b>Jouer</b>"}
})";

class TextTranslatorUITest : public testing::PopupTest {
 protected:
  // Done in the constructor, so the table is registered before a label can start and create the
  // translator.
  TextTranslatorUITest() { UseTable(kTable); }

  engine::UiText* Label(const std::string& name, const std::string& text,
                        engine::Transform* parent = nullptr) {
    auto* label = engine::CreateUiObject(name, parent)->AddComponent<engine::UiText>();
    label->SetText(text);
    label->SetFont("Origin.ttf");
    return label;
  }
  // A translated label made the way a scene composes one: fields set before the component wakes.
  TextTranslatorUI* Translated(const std::string& text, engine::Transform* parent = nullptr) {
    world_->BeginComposition();
    engine::UiText* label = Label("label", text, parent);
    auto* ui = label->GetGameObject()->AddComponent<TextTranslatorUI>();
    // Has to be set before EndComposition, when the component wakes and takes the label's text and
    // font as the original.
    ui->textUI = label;
    world_->EndComposition();
    return ui;
  }
};

TEST_F(TextTranslatorUITest, StartShowsTheTranslationInTheFallbackFontAndEnglishRestoresTheOrigin) {
  Choose("fr");
  TextTranslatorUI* ui = Translated("Play");
  engine::UiText* label = ui->textUI.Get();
  EXPECT_EQ(label->Text(), "Play") << "nothing before it starts";
  Step();
  EXPECT_EQ(label->Text(), "Jouer");
  EXPECT_EQ(label->Font(), "Arial.ttf");
  EXPECT_EQ(label->Language(), "fr");

  Choose("en");
  TextTranslatorUI::UpdateAllInLoadedScenes();
  EXPECT_EQ(label->Text(), "Play");
  EXPECT_EQ(label->Font(), "Origin.ttf");
  EXPECT_EQ(label->Language(), "") << "the label's own tag is back";

  Choose("ja");  // no Japanese text: the key stays, the font still switches
  ui->OnUpdateTextLandguage();
  EXPECT_EQ(label->Text(), "Play");
  EXPECT_EQ(label->Font(), "Arial.ttf");
}

TEST_F(TextTranslatorUITest, WithBothLabelsTheRichTextIsTheKeyAndBothReceiveTheTranslation) {
  Choose("fr");
  world_->BeginComposition();
  engine::UiText* plain = Label("plain", "Play");
  engine::UiText* rich = Label("rich", "Rich <b>Play</b>");
  auto* ui = plain->GetGameObject()->AddComponent<TextTranslatorUI>();
  ui->textUI = plain;
  ui->tmpUI = rich;
  world_->EndComposition();
  Step();
  // The plain label's own text Play is in the table as well and would give Jouer; the longer
  // result on both labels proves which text served as the key.
  EXPECT_EQ(ui->OriginText(), "Rich <b>Play</b>");
  EXPECT_EQ(plain->Text(), "Riche <b>Jouer</b>");
  EXPECT_EQ(rich->Text(), "Riche <b>Jouer</b>");
  EXPECT_EQ(rich->Font(), "Arial.ttf");
}

TEST_F(TextTranslatorUITest, EachTranslationHalvesTheShadowAndOutline) {
  Choose("fr");
  TextTranslatorUI* ui = Translated("Play");
  ui->textUI->SetShadowDistance(8);
  ui->textUI->SetOutlineDistance(4);
  Step();
  EXPECT_FLOAT_EQ(ui->textUI->ShadowDistance(), 4);
  EXPECT_FLOAT_EQ(ui->textUI->OutlineDistance(), 2);
  // The sweep runs with the language unchanged and still halves, because it works from the present
  // distance: 8 to 4 at the start, then 4 to 2.
  TextTranslatorUI::UpdateAllInLoadedScenes();
  EXPECT_FLOAT_EQ(ui->textUI->ShadowDistance(), 2);
  EXPECT_FLOAT_EQ(ui->textUI->OutlineDistance(), 1);
}

TEST_F(TextTranslatorUITest, WithLocalisationOffNothingChangesAtStartOrInASweep) {
  // Both values leave the component idle, though at -1 the translator itself still answers lookups
  // by content.
  for (int off : {0, -1}) {
    SCOPED_TRACE(off);
    GameConfig::SETTING_LANGUAGE_ENABLE = off;
    Choose("fr");
    TextTranslatorUI* ui = Translated("Play");
    ui->textUI->SetShadowDistance(8);
    Step();
    TextTranslatorUI::UpdateAllInLoadedScenes();
    EXPECT_EQ(ui->textUI->Text(), "Play");
    EXPECT_EQ(ui->textUI->Font(), "Origin.ttf");
    EXPECT_FLOAT_EQ(ui->textUI->ShadowDistance(), 8);
  }
}

TEST_F(TextTranslatorUITest, AComponentThatNeverWokeIsSkippedBySweepsAndTranslatesWhenItStarts) {
  Choose("fr");
  auto* hidden = engine::CreateUiObject("hidden");
  hidden->SetActive(false);
  // Its parent is inactive, so the component does not wake when the composition ends and has not
  // yet taken an original text to translate from.
  TextTranslatorUI* ui = Translated("Play", hidden->GetTransform());
  TextTranslatorUI::UpdateAllInLoadedScenes();
  EXPECT_EQ(ui->textUI->Text(), "Play");
  EXPECT_EQ(ui->textUI->Font(), "Origin.ttf");
  hidden->SetActive(true);
  Step();
  EXPECT_EQ(ui->textUI->Text(), "Jouer");
}

TEST_F(TextTranslatorUITest, AnInScriptLabelIsTranslatedOnlyBySweepsAfterItsOwnerGaveTheText) {
  Choose("fr");
  world_->BeginComposition();
  engine::UiText* label = Label("label", "set by code");
  auto* ui = label->GetGameObject()->AddComponent<InScriptTextTranslatorUI>();
  ui->textUI = label;
  world_->EndComposition();
  Step();
  EXPECT_EQ(label->Text(), "set by code") << "nothing at start";
  EXPECT_EQ(label->Font(), "Origin.ttf");

  TextTranslatorUI::UpdateAllInLoadedScenes();
  EXPECT_EQ(label->Text(), "set by code") << "the empty key misses";
  EXPECT_EQ(label->Font(), "Arial.ttf") << "but the font follows the language";

  // Stores the key without touching the label; the new wording appears with the next sweep.
  ui->SetOriginText("Play");
  EXPECT_EQ(label->Text(), "set by code");
  TextTranslatorUI::UpdateAllInLoadedScenes();
  EXPECT_EQ(label->Text(), "Jouer");
}

// The settings screen's three ways of passing a language change on.
class SettingLanguageTest : public TextTranslatorUITest {
 protected:
  SettingController* SettingsScreen() {
    // The name label is assigned inside the composition, so it is there when the controller wakes.
    world_->BeginComposition();
    auto* screen = engine::CreateUiObject("Settings")->AddComponent<SettingController>();
    screen->txtLanguageSetting = Label("LanguageName", "", screen->GetTransform());
    world_->EndComposition();
    return screen;
  }
};

TEST_F(SettingLanguageTest, StepsWrapAroundAndRetranslateTheScreenOnly) {
  // zh-CN is index 10, the last of the 11 languages, so the next step has to wrap to 0 and the
  // step back from 0 to 10.
  Choose("zh-CN");
  SettingController* screen = SettingsScreen();
  TextTranslatorUI* inside = Translated("Play", screen->GetTransform());
  TextTranslatorUI* outside = Translated("Play");
  Step();
  EXPECT_EQ(screen->txtLanguageSetting->Text(), "繁體中文");

  screen->OnNextLanguageIndex();
  EXPECT_EQ(SettingController::CurrentLanguage(), 0);
  EXPECT_EQ(screen->txtLanguageSetting->Text(), "Deutsch");
  screen->OnPreviousLanguageIndex();
  EXPECT_EQ(SettingController::CurrentLanguage(), 10);
  // Korean, unlike zh-CN and de, has a wording in the table, so a refreshed label can be told from
  // an untouched one.
  Choose("ko");
  screen->OnUpdateLanguageText();
  EXPECT_EQ(inside->textUI->Text(), "플레이");
  EXPECT_EQ(outside->textUI->Text(), "Play") << "the rest follows when the screen closes";
}

TEST_F(SettingLanguageTest, ClosingTheScreenAfterAChangeRetranslatesKeptAndInactiveLabelsToo) {
  SettingController* screen = SettingsScreen();
  TextTranslatorUI* kept = Translated("Play");
  engine::DontDestroyOnLoad(kept->GetGameObject());
  TextTranslatorUI* asleep = Translated("Play");
  Step();
  // It has woken already, unlike a label whose parent was inactive from the start, and therefore a
  // sweep reaches it even while it is inactive.
  asleep->GetGameObject()->SetActive(false);
  // This text is no translation of Play, so a sweep would show by overwriting it.
  kept->textUI->SetText("set by hand");

  screen->GetGameObject()->SetActive(false);
  EXPECT_EQ(kept->textUI->Text(), "set by hand") << "unchanged language: no sweep";

  // Opened again before the language changes, so that the close that follows finds a different
  // language from the one at opening.
  screen->GetGameObject()->SetActive(true);
  Choose("fr");
  screen->GetGameObject()->SetActive(false);
  EXPECT_EQ(kept->textUI->Text(), "Jouer");
  EXPECT_EQ(asleep->textUI->Text(), "Jouer");
}

TEST_F(SettingLanguageTest, TheFirstRunTakesTheSystemLanguageOnce) {
  struct Case {
    engine::SystemLanguage system;
    int stored;
  };
  // stored is the index in the language list: French 3, Vietnamese 9. A system language the list
  // lacks, such as Swedish, falls back to 1, English.
  const Case cases[] = {{engine::SystemLanguage::French, 3},
                        {engine::SystemLanguage::Swedish, 1},
                        {engine::SystemLanguage::Chinese, 10},
                        {engine::SystemLanguage::ChineseSimplified, 1},
                        {engine::SystemLanguage::ChineseTraditional, 1},
                        {engine::SystemLanguage::Vietnamese, 9}};
  auto device = std::make_shared<engine::FakeDevice>();
  engine::Services::SetDevice(device);
  for (const Case& c : cases) {
    // Clears the stored choice so that the round counts as a first run.
    engine::PlayerPrefs::DeleteAll();
    device->language = c.system;
    SettingController::SettingDefaultLanguage();
    EXPECT_EQ(SettingController::CurrentLanguage(), c.stored) << static_cast<int>(c.system);
  }
  // Nothing is deleted this time, so the 9 from the Vietnamese round stands and German, index 0,
  // is ignored.
  device->language = engine::SystemLanguage::German;
  SettingController::SettingDefaultLanguage();
  EXPECT_EQ(SettingController::CurrentLanguage(), 9) << "a stored choice is never changed";
  engine::Services::Reset();
}

TEST_F(SettingLanguageTest, AStoredIndexOutsideTheTableReadsAsEnglish) {
  // Valid indices run from 0 to 10, so -1 and 11 are the nearest values outside. Choose also
  // passes 11 for a code it cannot find, which therefore reads as English.
  for (int stored : {-1, 11, 1000}) {
    SettingController::SetCurrentLanguage(stored);
    EXPECT_EQ(SettingController::CurrentLanguage(), 1) << stored;
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "en");
    EXPECT_EQ(SettingController::CurrentLanguageName(), "English");
  }
}

}  // namespace
}  // namespace tapline
