#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// The compact language picker: a button showing the current language's flag that opens a list of flag
// buttons, one per language of the table, in table order. A pick is stored and re-translates every text of
// the open scenes at once.
class LanguageSettingPopupSmall : public engine::Component {
 public:
  engine::Ref<engine::Button> languageButtonPrefab;  // its target graphic shows the flag
  engine::Ref<engine::GameObject> listLanguagesContainer;
  engine::Ref<engine::GameObject> closeListLanguagesButton;
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::UiImage> currentLanguageImage;
  // One flag per language, in the order of GameConfig::LANGUAGES_NAME.
  std::vector<engine::Ref<engine::Sprite>> languageImages;
  bool isListBuilt = false;
  int selectedIndex = 1;

  // Opens the list, or closes it when it is open. The flag buttons are made on the first opening.
  void ShowListLanguages();
  void HideListLanguages();
  void OnSelectLanguage(int index);
  // A flag button: the language in use only closes the list.
  void OnClickLanguage(int index);

  // Shows the stored language's flag.
  void Start() override;

  static void Describe(engine::TypeBuilder<LanguageSettingPopupSmall>& type);

 private:
  void ShowFlag(int index);
};

}  // namespace tapline
