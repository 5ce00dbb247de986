/*
 * Fills a container with one copy of a template entry per language and turns a click on an entry
 * into a stored language index. The click listener hands the entry's code to OnSelectLanguage,
 * which looks up its position in the code table and writes that to SettingsStore. Entries are
 * appended in table order, so OnEnable can use the stored index as a position in the list. Nothing
 * is re-translated here: that is left to the onClosed callback, run when the popup is disabled.
 */
#include "game/ui/popups/localisation/language_setting_popup.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"

namespace tapline {

void LanguageSettingPopup::OnSelectLanguage(const std::string& code) {
  const auto& codes = GameConfig::LANGUAGES_CODE;
  const auto found = std::find(codes.begin(), codes.end(), code);
  if (found == codes.end()) {
    engine::Log::Warning("Unknown language code '" + code + "'");
    return;
  }
  // The position in the code table is what is stored: a code in third place is stored as 2.
  SettingsStore::SetCurrentLanguage(static_cast<int>(found - codes.begin()));
}

void LanguageSettingPopup::Start() {
  BuildLanguageList();
}

void LanguageSettingPopup::BuildLanguageList() {
  if (isListBuilt_) return;
  // Set before the template is checked, so a second call never adds a second set of entries, even
  // when the first one built nothing.
  isListBuilt_ = true;
  const TabHeader* source = entryTemplate.Get();
  if (!source) return;
  const engine::Ref<LanguageSettingPopup> self(this);
  const int current = SettingsStore::CurrentLanguage();
  for (size_t i = 0; i < GameConfig::LANGUAGES_NAME.size(); ++i) {
    TabHeader* entry = engine::Instantiate(source, container.Get());
    entry->GetGameObject()->SetActive(true);
    if (engine::UiText* label = entry->text.Get()) {
      label->SetText(GameConfig::LANGUAGES_NAME[i]);
      label->SetLanguage(GameConfig::LANGUAGES_CODE[i]);  // each name in its own script's forms
    }
    if (auto* button = entry->GetComponent<engine::Button>()) {
      const engine::Ref<TabHeader> header(entry);
      // The index is copied, since the loop variable is gone by the time of a click. The popup and
      // the entry are looked up again through their Refs at each click.
      button->onClick.AddListener([self, header, i] {
        if (LanguageSettingPopup* popup = self.Get()) popup->OnSelectLanguage(GameConfig::LANGUAGES_CODE[i]);
        if (TabHeader* h = header.Get()) h->setActive(true);
      });
    }
    entry->setActive(static_cast<int>(i) == current);
    tabHeaders_.emplace_back(entry);
  }
  if (TabController* strip = tabController.Get()) strip->Init();
}

void LanguageSettingPopup::OnEnable() {
  const int current = SettingsStore::CurrentLanguage();
  // While the list is not built yet the size check fails and nothing is highlighted;
  // BuildLanguageList then sets the highlight itself.
  if (current >= 0 && static_cast<size_t>(current) < tabHeaders_.size())
    if (TabHeader* entry = tabHeaders_[static_cast<size_t>(current)].Get()) entry->setActive(true);
}

void LanguageSettingPopup::OnDisable() {
  // Calling an empty std::function throws, so the popup must test it to be closable without a
  // settings screen.
  if (onClosed) onClosed();
}

void LanguageSettingPopup::Describe(engine::TypeBuilder<LanguageSettingPopup>& type) {
  type.Field("entryTemplate", &LanguageSettingPopup::entryTemplate)
      .Field("container", &LanguageSettingPopup::container)
      .Field("tabController", &LanguageSettingPopup::tabController)
      .Field("tabHeaders", &LanguageSettingPopup::tabHeaders_)
      .Operation<const std::string&>("OnSelectLanguage", &LanguageSettingPopup::OnSelectLanguage);
}

}  // namespace tapline
