/*
 * Switches labels between languages from a remembered original. Capture stores the laid-out text,
 * font and language tag, and OnUpdateTextLandguage looks up that stored text, not what is on
 * screen, so one translation is never used as the key for the next. isInitialized_ keeps updates
 * idle until a label has been captured. The static sweeps run the update on the components they
 * find.
 */
#include "game/ui/popups/localisation/text_translator_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void TextTranslatorUI::Awake() {
  Capture();
}

void TextTranslatorUI::Capture() {
  // Leaves isInitialized_ false, so Start tries again once a label has been set.
  if (!textUI && !tmpUI) return;
  if (engine::UiText* text = textUI.Get()) {
    originFont_ = text->Font();
    originLanguage_ = text->Language();
    originText_ = text->Text();
  }
  if (engine::UiText* rich = tmpUI.Get()) {
    originFontAsset_ = rich->Font();
    originRichLanguage_ = rich->Language();
    originText_ = rich->Text();
  }
  isInitialized_ = true;
}

void TextTranslatorUI::Start() {
  // An earlier capture must stand: a sweep may have translated the label since, and capturing
  // again would take that translation as the key.
  if (!isInitialized_) Capture();
  OnUpdateTextLandguage();
}

void TextTranslatorUI::OnUpdateTextLandguage() {
  if (!isInitialized_ || GameConfig::SETTING_LANGUAGE_ENABLE <= 0) return;
  engine::UiText* text = textUI.Get();
  engine::UiText* rich = tmpUI.Get();

  // On a miss this is the original text, so a label without a French text goes back from its
  // previous translation to English when French is chosen.
  const std::string translated =
      TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(originText_);
  // An empty result does not blank the label, for instance when a script-driven label has not been
  // handed its text yet.
  if (!translated.empty()) {
    if (text) text->SetText(translated);
    if (rich) rich->SetText(translated);
  }

  // The fallback chain draws every language; the language tag picks the CJK forms its readers expect.
  const std::string code = SettingsStore::CurrentLanguageCode();
  const bool english = code == "en";
  if (text) {
    // English puts back the label's own font and tag, since an earlier language may have replaced
    // both.
    text->SetFont(english ? originFont_ : TextTranslator::kFallbackFont);
    text->SetLanguage(english ? originLanguage_ : code);
  }
  if (rich) {
    rich->SetFont(english ? originFontAsset_ : TextTranslator::kFallbackFont);
    rich->SetLanguage(english ? originRichLanguage_ : code);
  }

  if (text) {
    text->SetShadowDistance(text->ShadowDistance() * 0.5f);
    text->SetOutlineDistance(text->OutlineDistance() * 0.5f);
  }
}

void TextTranslatorUI::UpdateAllUnder(const engine::GameObject& root) {
  // Inactive objects are included because activating one later does not by itself run the update
  // again after its start.
  for (TextTranslatorUI* ui : root.GetComponentsInChildren<TextTranslatorUI>(true))
    ui->OnUpdateTextLandguage();
}

void TextTranslatorUI::UpdateAllInLoadedScenes() {
  for (TextTranslatorUI* ui : engine::FindObjectsOfType<TextTranslatorUI>(true)) ui->OnUpdateTextLandguage();
}

void TextTranslatorUI::Describe(engine::TypeBuilder<TextTranslatorUI>& type) {
  type.Field("textUI", &TextTranslatorUI::textUI)
      .Field("tmpUI", &TextTranslatorUI::tmpUI)
      .Field("id", &TextTranslatorUI::id_)
      .Operation("OnUpdateTextLandguage", &TextTranslatorUI::OnUpdateTextLandguage);
}

// Leaves originText_ alone, because the screen may have called SetOriginText before the capture
// runs.
void InScriptTextTranslatorUI::Capture() {
  engine::UiText* text = textUI.Get();
  if (!text) return;
  originFont_ = text->Font();
  originLanguage_ = text->Language();
  isInitialized_ = true;
}

void InScriptTextTranslatorUI::Describe(engine::TypeBuilder<InScriptTextTranslatorUI>& type) {
  type.Inherit<TextTranslatorUI>();
}

}  // namespace tapline
