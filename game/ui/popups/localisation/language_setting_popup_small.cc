/*
 * Shows the stored language as a flag and changes it through a drop-down list of flags.
 * ShowListLanguages toggles the list and fills it on the first opening; a flag click runs through
 * OnClickLanguage to OnSelectLanguage, which stores the index, swaps the flag, closes the list and
 * re-translates the loaded scenes. One index serves the setting, the language tables and
 * languageImages, so their orders must agree.
 */
#include "game/ui/popups/localisation/language_setting_popup_small.h"

#include "engine/core/instantiate.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {

void LanguageSettingPopupSmall::Start() {
  // Replaces the field's initial 1, so that OnClickLanguage compares a click with the language
  // really in use.
  selectedIndex = SettingsStore::CurrentLanguage();
  ShowFlag(selectedIndex);
}

void LanguageSettingPopupSmall::ShowListLanguages() {
  engine::GameObject* list = listLanguagesContainer.Get();
  if (!list) return;
  // The list object's own active flag is the open state, so hiding it by other means cannot leave
  // a stale flag here.
  if (list->ActiveSelf()) {
    HideListLanguages();
    return;
  }
  if (!isListBuilt) {
    isListBuilt = true;
    if (const engine::Button* source = languageButtonPrefab.Get())
      for (size_t i = 0; i < GameConfig::LANGUAGES_NAME.size(); ++i) {
        engine::Button* flag = engine::Instantiate(source, container.Get());
        flag->GetGameObject()->SetActive(true);
        // A target graphic that is not an image, or a language beyond the end of languageImages,
        // only leaves the button without its own flag; it still selects its language.
        if (auto* image = dynamic_cast<engine::UiImage*>(flag->TargetGraphic());
            image && i < languageImages.size())
          image->SetSprite(languageImages[i].Get());
        // Clears whatever listeners the copy holds, so a click runs just the one added below.
        flag->onClick.RemoveAllListeners();
        flag->onClick.AddListener([self = engine::Ref<LanguageSettingPopupSmall>(this), i] {
          if (LanguageSettingPopupSmall* picker = self.Get()) picker->OnClickLanguage(static_cast<int>(i));
        });
      }
  }
  list->SetActive(true);
  if (engine::GameObject* close = closeListLanguagesButton.Get()) close->SetActive(true);
}

void LanguageSettingPopupSmall::HideListLanguages() {
  if (engine::GameObject* list = listLanguagesContainer.Get()) list->SetActive(false);
  if (engine::GameObject* close = closeListLanguagesButton.Get()) close->SetActive(false);
}

void LanguageSettingPopupSmall::OnClickLanguage(int index) {
  if (index == selectedIndex) {
    HideListLanguages();
    return;
  }
  selectedIndex = index;
  OnSelectLanguage(index);
}

void LanguageSettingPopupSmall::OnSelectLanguage(int index) {
  // Stored before the sweep at the end, because each label reads the current language from
  // SettingsStore while it is updated.
  SettingsStore::SetCurrentLanguage(index);
  ShowFlag(index);
  HideListLanguages();
  TextTranslatorUI::UpdateAllInLoadedScenes();
}

void LanguageSettingPopupSmall::ShowFlag(int index) {
  engine::UiImage* image = currentLanguageImage.Get();
  // The sign is tested before the cast: -1 as size_t would be a huge number. An index without a
  // flag leaves the shown picture unchanged.
  if (image && index >= 0 && static_cast<size_t>(index) < languageImages.size())
    image->SetSprite(languageImages[static_cast<size_t>(index)].Get());
}

void LanguageSettingPopupSmall::Describe(engine::TypeBuilder<LanguageSettingPopupSmall>& type) {
  using P = LanguageSettingPopupSmall;
  type.Field("languageButtonPrefab", &P::languageButtonPrefab)
      .Field("listLanguagesContainer", &P::listLanguagesContainer)
      .Field("closeListLanguagesButton", &P::closeListLanguagesButton)
      .Field("container", &P::container)
      .Field("currentLanguageImage", &P::currentLanguageImage)
      .Field("languageImages", &P::languageImages)
      .Field("isListBuilt", &P::isListBuilt)
      .Field("selectedIndex", &P::selectedIndex)
      .Operation("ShowListLanguages", &P::ShowListLanguages)
      .Operation("HideListLanguages", &P::HideListLanguages)
      .Operation<int>("OnSelectLanguage", &P::OnSelectLanguage)
      .Operation<int>("OnClickLanguage", &P::OnClickLanguage);
}

}  // namespace tapline
